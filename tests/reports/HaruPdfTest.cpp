// The libharu back end: a call the library refuses poisons the document, so
// the failure is kept, nothing more is drawn and the document gives no bytes
// to save.
#include <gtest/gtest.h>

#include <string>

#include "reports/HaruPdf.h"

namespace {

TEST(HaruPdf, LetterPageAndMeasuresInCharactersOfTheProgramsText) {
  HaruPdfDocument pdf;
  ASSERT_FALSE(pdf.Failed()) << pdf.Error();
  EXPECT_EQ(pdf.Width(), 612);
  EXPECT_EQ(pdf.Height(), 792);
  pdf.SetFont(PdfFont::Regular, 10);
  // "é" is two bytes of UTF-8 and one of the encoding: a count never splits it.
  const std::string text = "caf\u00E9 au lait";
  EXPECT_EQ(pdf.MeasureText(text, 468, true), text.size());
  // "café" is 18.9 points of 10-point Helvetica; the blank after it is taken
  // onto the line too: 5 characters, 6 bytes.
  EXPECT_EQ(pdf.MeasureText(text, 20, false), 6u);
  EXPECT_EQ(pdf.MeasureText("abc\r\ndef", 468, true), 5u);  // the line ends after its line feed
  EXPECT_EQ(pdf.MeasureText(std::string(200, 'M'), 468, true), 0u);  // a word wider than the line
  const std::optional<std::string> bytes = pdf.Save();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 8), "%PDF-1.3");
}

TEST(HaruPdf, RefusedCallPoisonsTheDocument) {
  HaruPdfDocument pdf;
  pdf.SetFont(PdfFont::Bold, 12);
  pdf.BeginText();
  pdf.Rectangle(72, 72, 100, 20);  // shapes belong outside a text object
  ASSERT_TRUE(pdf.Failed());
  EXPECT_NE(pdf.Error().find("Page_Rectangle"), std::string::npos) << pdf.Error();
  EXPECT_NE(pdf.Error().find("0x1051"), std::string::npos) << pdf.Error();
  const std::string first = pdf.Error();
  pdf.EndText();
  pdf.TextOut(72, 700, "later");
  EXPECT_EQ(pdf.Error(), first);  // the first failure is the one told
  EXPECT_FALSE(pdf.Save());
}

}  // namespace
