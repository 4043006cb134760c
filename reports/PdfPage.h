#pragma once
// A page of a PDF document, as small as the design summary needs: the three
// standard fonts, text at a point, text centred in a rectangle, the measure
// of how much text fits on a line, and stroked rectangles. Points, origin at
// the bottom left, y upward. Texts are the program's UTF-8; the back end
// converts them for its fonts.
//
// The back ends: HaruPdfDocument (reports/HaruPdf.h) writes a real file;
// RecordingPdfPage (reports/RecordingPdfPage.h) logs every call for tests.

#include <cstddef>
#include <string_view>

enum class PdfFont { Regular, Bold, Oblique };

class IPdfPage {
 public:
  virtual ~IPdfPage() = default;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual void SetLineWidth(double width) = 0;
  virtual void SetFont(PdfFont font, double size) = 0;
  // Text objects: text is placed between BeginText and EndText, shapes outside.
  virtual void BeginText() = 0;
  virtual void EndText() = 0;
  // Width of the text in the current font and size.
  virtual double TextWidth(std::string_view text) = 0;
  // The text with its baseline's left end at (x, y).
  virtual void TextOut(double x, double y, std::string_view text) = 0;
  // The text centred in the rectangle, its first line's top at `top`; text
  // that does not fit is cut.
  virtual void TextRectCentred(double left, double top, double right, double bottom, std::string_view text) = 0;
  // How many bytes of the text fit on a line `width` wide in the current font
  // and size. With word wrap the line breaks after a blank (0 when the first
  // word does not fit); without it, at the last character that fits. A line
  // feed ends a line and counts in it. The count always ends on a whole
  // character.
  virtual std::size_t MeasureText(std::string_view text, double width, bool wordWrap) = 0;
  virtual void Rectangle(double x, double y, double width, double height) = 0;
  virtual void Stroke() = 0;
};
