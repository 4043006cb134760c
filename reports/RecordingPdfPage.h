#pragma once
// A PDF page that draws nothing and logs every call with the font in force,
// for tests of what a page shows. Text has simple, fixed metrics: every
// character is half the font size wide. The Letter page is 612 by 792 points.
// Calls the real library refuses (a rectangle inside a text object, text
// outside one, text before a font is set) are logged as errors.

#include <string>
#include <vector>

#include "reports/PdfPage.h"

struct PdfCall {
  std::string op;  // "TextOut", "TextRect", "Rectangle", "Stroke", "BeginText", "EndText", "LineWidth"
  PdfFont font = PdfFont::Regular;
  double size = 0;
  double x = 0, y = 0;           // TextOut: the baseline's left end; TextRect: left, top; Rectangle: x, y
  double right = 0, bottom = 0;  // TextRect: right, bottom; Rectangle: width, height; LineWidth: the width
  std::string text;
};

class RecordingPdfPage : public IPdfPage {
 public:
  double Width() const override { return 612; }
  double Height() const override { return 792; }
  void SetLineWidth(double width) override;
  void SetFont(PdfFont font, double size) override;
  void BeginText() override;
  void EndText() override;
  double TextWidth(std::string_view text) override;
  void TextOut(double x, double y, std::string_view text) override;
  void TextRectCentred(double left, double top, double right, double bottom, std::string_view text) override;
  std::size_t MeasureText(std::string_view text, double width, bool wordWrap) override;
  void Rectangle(double x, double y, double width, double height) override;
  void Stroke() override;

  const std::vector<PdfCall>& Calls() const { return calls_; }
  std::vector<PdfCall> CallsOf(std::string_view op) const;
  const std::vector<std::string>& Errors() const { return errors_; }
  // Width of one character in the current font size.
  double CharWidth() const { return size_ / 2; }

 private:
  PdfCall& Record(std::string op);
  void Require(bool inText, const char* what);

  PdfFont font_ = PdfFont::Regular;
  double size_ = 0;
  bool inText_ = false;
  std::vector<PdfCall> calls_;
  std::vector<std::string> errors_;
};
