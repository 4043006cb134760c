/*
 * Stands in for a PDF page by keeping a list of drawing calls that can be read back. A drawing
 * method first checks that it is allowed inside or outside a text object, then appends its call,
 * stamped with the current font and size. Misplaced calls add an error text but are still
 * recorded, so one mistake doesn't hide later ones.
 */
#include "reports/RecordingPdfPage.h"

#include <algorithm>

#include "base/TextEncoding.h"

// The returned reference is to the newest entry; callers fill in their fields before recording
// again.
PdfCall& RecordingPdfPage::Record(std::string op) {
  PdfCall call;
  call.op = std::move(op);
  call.font = font_;
  call.size = size_;
  calls_.push_back(std::move(call));
  return calls_.back();
}

void RecordingPdfPage::Require(bool inText, const char* what) {
  if (inText_ != inText) errors_.push_back(std::string(what) + (inText ? " outside a text object" : " inside a text object"));
  // Size is checked only for text operations, so SetFont may come before or after BeginText.
  if (inText && size_ <= 0) errors_.push_back(std::string(what) + " before a font is set");
}

std::vector<PdfCall> RecordingPdfPage::CallsOf(std::string_view op) const {
  std::vector<PdfCall> out;
  for (const PdfCall& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

void RecordingPdfPage::SetLineWidth(double width) {
  Require(false, "SetLineWidth");
  // The line width travels in the call's right field.
  Record("LineWidth").right = width;
}

void RecordingPdfPage::SetFont(PdfFont font, double size) {
  font_ = font;
  size_ = size;
}

void RecordingPdfPage::BeginText() {
  Require(false, "BeginText");
  inText_ = true;
  Record("BeginText");
}

void RecordingPdfPage::EndText() {
  Require(true, "EndText");
  inText_ = false;
  Record("EndText");
}

double RecordingPdfPage::TextWidth(std::string_view text) {
  return CharWidth() * static_cast<double>(Utf8CharacterCount(text));
}

void RecordingPdfPage::TextOut(double x, double y, std::string_view text) {
  Require(true, "TextOut");
  PdfCall& call = Record("TextOut");
  call.x = x;
  call.y = y;
  call.text = std::string(text);
}

void RecordingPdfPage::TextRectCentred(double left, double top, double right, double bottom, std::string_view text) {
  Require(true, "TextRect");
  PdfCall& call = Record("TextRect");
  call.x = left;
  call.y = top;
  call.right = right;
  call.bottom = bottom;
  call.text = std::string(text);
}

// The rule the real library measures by: a blank (or a line feed) is always
// taken onto the line; without word wrap so is every character that still
// fits; the line ends at the first character past the width or at a line feed.
std::size_t RecordingPdfPage::MeasureText(std::string_view text, double width, bool wordWrap) {
  // With characters 5 wide and width 12, "ab cd" gives 3 with word wrap; "abcd" gives 2 without it
  // and 0 with it.
  std::size_t fits = 0;
  double used = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    // Advancing at least one byte keeps the loop moving if decoding yields length 0.
    const std::size_t length = std::max<std::size_t>(1, DecodeUtf8(text, i, c));
    const bool white = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (white) fits = i + length;
    else if (!wordWrap) fits = i;
    used += CharWidth();
    if (used > width || c == '\n') return fits;
    i += length;
  }
  return text.size();
}

void RecordingPdfPage::Rectangle(double x, double y, double width, double height) {
  Require(false, "Rectangle");
  PdfCall& call = Record("Rectangle");
  call.x = x;
  call.y = y;
  // Here right and bottom hold a size, whereas TextRect stores edges.
  call.right = width;
  call.bottom = height;
}

void RecordingPdfPage::Stroke() {
  Require(false, "Stroke");
  Record("Stroke");
}
