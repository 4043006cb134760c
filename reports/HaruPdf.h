#pragma once
// A one-page PDF document written with libharu: a US Letter page, portrait,
// with the standard Helvetica, Helvetica-Bold and Helvetica-Oblique fonts in
// WinAnsiEncoding (the program's UTF-8 text is converted to Windows-1252 at
// this boundary; a character the encoding lacks shows as '?'), uncompressed.
//
// Every library status is checked. The first failure is kept with the
// library's error numbers, and from then on the document does nothing: a
// failed document gives no bytes, so it can never be saved.

#include <optional>
#include <string>

#include "reports/PdfPage.h"

class HaruPdfDocument : public IPdfPage {
 public:
  HaruPdfDocument();
  ~HaruPdfDocument() override;
  HaruPdfDocument(const HaruPdfDocument&) = delete;
  HaruPdfDocument& operator=(const HaruPdfDocument&) = delete;

  bool Failed() const { return !error_.empty(); }
  // What failed first, with the library's numbers; empty while nothing failed.
  const std::string& Error() const { return error_; }
  // The whole file, or nothing when the document failed.
  std::optional<std::string> Save();

  double Width() const override { return width_; }
  double Height() const override { return height_; }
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

 private:
  struct Library;
  // Records a failure (the first one counts); false when the document has failed.
  bool Check(unsigned long status, const char* call);
  bool Usable() const { return !Failed(); }

  Library* lib_;
  double width_ = 612, height_ = 792;
  int font_ = 0;
  double fontSize_ = 0;
  std::string error_;
};
