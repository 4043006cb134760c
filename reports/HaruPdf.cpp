/*
 * Draws text and rectangles on a single PDF page through libharu and hands back the finished file
 * as bytes. The constructor creates the document, page and fonts. Each drawing call first asks
 * Usable, then passes the library's result to Check, so one failure turns the later calls into
 * no-ops. Text output belongs between BeginText and EndText, and Rectangle followed by Stroke
 * outside that pair. SetFont must come before text is measured or written, and Save comes last.
 */
#include "reports/HaruPdf.h"

#include <hpdf.h>

#include "base/CrtFormat.h"
#include "base/TextEncoding.h"

// The library's handles, kept out of the header.
struct HaruPdfDocument::Library {
  HPDF_Doc doc = nullptr;
  HPDF_Page page = nullptr;
  HPDF_Font fonts[3] = {};
  // The first error the library raised, as its handler reports it.
  HPDF_STATUS raised = HPDF_OK;
  HPDF_STATUS detail = 0;

  static void OnError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    auto* lib = static_cast<Library*>(data);
    // One fault can raise further errors, so only the first is kept. It is never reset, which lets
    // Check find it after a later call too.
    if (lib->raised != HPDF_OK) return;
    lib->raised = error;
    lib->detail = detail;
  }
};

namespace {

// The bytes the fonts' encoding holds for a text of the program.
std::string Encoded(std::string_view utf8) { return Utf8ToWindows1252(utf8); }

}  // namespace

HaruPdfDocument::HaruPdfDocument() : lib_(new Library) {
  // The handler receives lib_ as its data, so the Library must exist before the document and
  // outlive it.
  lib_->doc = HPDF_New(Library::OnError, lib_);
  if (!lib_->doc) {
    error_ = "The PDF library could not create a document.";
    return;
  }
  if (!Check(HPDF_SetCompressionMode(lib_->doc, HPDF_COMP_NONE), "SetCompressionMode")) return;
  lib_->page = HPDF_AddPage(lib_->doc);
  // AddPage returns a handle, not a status, so a null page is turned into the document's own error
  // number. GetFont below is treated the same way.
  if (!Check(lib_->page ? HPDF_OK : HPDF_GetError(lib_->doc), "AddPage")) return;
  if (!Check(HPDF_Page_SetSize(lib_->page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT), "Page_SetSize")) return;
  // Read after SetSize, since a new page starts with the library's default size. Letter portrait
  // is 612 by 792 points.
  width_ = HPDF_Page_GetWidth(lib_->page);
  height_ = HPDF_Page_GetHeight(lib_->page);
  const char* names[3] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"};
  for (int i = 0; i < 3; ++i) {
    lib_->fonts[i] = HPDF_GetFont(lib_->doc, names[i], "WinAnsiEncoding");
    if (!Check(lib_->fonts[i] ? HPDF_OK : HPDF_GetError(lib_->doc), "GetFont")) return;
  }
}

HaruPdfDocument::~HaruPdfDocument() {
  // Freeing the document also frees its page and fonts. The document is null when HPDF_New failed.
  if (lib_->doc) HPDF_Free(lib_->doc);
  delete lib_;
}

bool HaruPdfDocument::Check(unsigned long status, const char* call) {
  if (Failed()) return false;
  // An error the library raised counts even where the call's own result does not show it.
  if (status == HPDF_OK && lib_->raised == HPDF_OK) return true;
  // The handler's number is preferred because it names the first cause, while the status may be OK
  // or a consequence of it.
  const unsigned long number = lib_->raised != HPDF_OK ? lib_->raised : status;
  error_ = CrtFormat("The PDF library failed in %s (error 0x%04X, detail %u).", call, number,
                     static_cast<unsigned long>(lib_->detail));
  return false;
}

void HaruPdfDocument::SetLineWidth(double width) {
  if (Usable()) Check(HPDF_Page_SetLineWidth(lib_->page, static_cast<HPDF_REAL>(width)), "Page_SetLineWidth");
}

void HaruPdfDocument::SetFont(PdfFont font, double size) {
  if (!Usable()) return;
  // Font and size are remembered here because MeasureText works on the font object, not on the
  // page's current state.
  font_ = static_cast<int>(font);
  fontSize_ = size;
  Check(HPDF_Page_SetFontAndSize(lib_->page, lib_->fonts[font_], static_cast<HPDF_REAL>(size)),
        "Page_SetFontAndSize");
}

void HaruPdfDocument::BeginText() {
  if (Usable()) Check(HPDF_Page_BeginText(lib_->page), "Page_BeginText");
}

void HaruPdfDocument::EndText() {
  if (Usable()) Check(HPDF_Page_EndText(lib_->page), "Page_EndText");
}

double HaruPdfDocument::TextWidth(std::string_view text) {
  if (!Usable()) return 0;
  const double width = HPDF_Page_TextWidth(lib_->page, Encoded(text).c_str());
  // The width carries no status, so OK is passed and Check looks only at what the handler
  // recorded.
  return Check(HPDF_OK, "Page_TextWidth") ? width : 0;
}

void HaruPdfDocument::TextOut(double x, double y, std::string_view text) {
  if (!Usable()) return;
  Check(HPDF_Page_TextOut(lib_->page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y), Encoded(text).c_str()),
        "Page_TextOut");
}

void HaruPdfDocument::TextRectCentred(double left, double top, double right, double bottom,
                                      std::string_view text) {
  if (!Usable()) return;
  const HPDF_STATUS status =
      HPDF_Page_TextRect(lib_->page, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(top),
                         static_cast<HPDF_REAL>(right), static_cast<HPDF_REAL>(bottom), Encoded(text).c_str(),
                         HPDF_TALIGN_CENTER, nullptr);
  // Text that does not fit is cut, as a cell's text should be; the document stays sound.
  Check(status == HPDF_PAGE_INSUFFICIENT_SPACE ? HPDF_OK : status, "Page_TextRect");
}

std::size_t HaruPdfDocument::MeasureText(std::string_view text, double width, bool wordWrap) {
  // A failed document reports that the whole text fits, so a caller that advances by the result
  // still reaches the end of its text.
  if (!Usable()) return text.size();
  const std::string bytes = Encoded(text);
  const HPDF_UINT fits = HPDF_Font_MeasureText(lib_->fonts[font_], reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                                               static_cast<HPDF_UINT>(bytes.size()), static_cast<HPDF_REAL>(width),
                                               static_cast<HPDF_REAL>(fontSize_), 0, 0,
                                               wordWrap ? HPDF_TRUE : HPDF_FALSE, nullptr);
  if (!Check(HPDF_OK, "Font_MeasureText")) return text.size();
  // One byte of the encoding is one character of the program's text.
  return Utf8PrefixBytes(text, fits);
}

void HaruPdfDocument::Rectangle(double x, double y, double width, double height) {
  if (!Usable()) return;
  Check(HPDF_Page_Rectangle(lib_->page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                            static_cast<HPDF_REAL>(width), static_cast<HPDF_REAL>(height)),
        "Page_Rectangle");
}

void HaruPdfDocument::Stroke() {
  if (Usable()) Check(HPDF_Page_Stroke(lib_->page), "Page_Stroke");
}

std::optional<std::string> HaruPdfDocument::Save() {
  if (!Usable() || !Check(HPDF_SaveToStream(lib_->doc), "SaveToStream")) return std::nullopt;
  std::string bytes;
  bytes.reserve(HPDF_GetStreamSize(lib_->doc));
  for (;;) {
    HPDF_BYTE chunk[4096];
    HPDF_UINT32 size = sizeof chunk;
    const HPDF_STATUS status = HPDF_ReadFromStream(lib_->doc, chunk, &size);
    // On return size holds the bytes actually read. The last, partial chunk arrives together with
    // the end-of-stream status, so it must be appended before that status is tested.
    bytes.append(reinterpret_cast<const char*>(chunk), size);
    if (status == HPDF_STREAM_EOF) break;
    if (!Check(status, "ReadFromStream")) return std::nullopt;
  }
  return bytes;
}
