/*
 * Makes documents of one kind with their frames and views, and owns each document until
 * RemoveDocument. OpenDocumentFile fills a document, stores it in documents_, and only then lets
 * CreateNewFrame attach a frame and view. Callers get raw pointers, which stay good while
 * documents_ grows because the vector moves unique_ptrs, not documents.
 */
#include "platform/qt/DocTemplate.h"

#include <algorithm>
#include <filesystem>

#include "platform/CommandResources.h"
#include "platform/MessageBox.h"
#include "platform/qt/Application.h"
#include "platform/qt/ChildFrame.h"
#include "platform/qt/MdiFrame.h"
#include "platform/qt/View.h"

namespace platform {

// Cuts the text at each line feed. The resize pads a short text with empty strings and drops parts
// beyond the seventh, so indexing is in range: "A\nB" gives windowTitle "A", docName "B" and five
// empty fields.
DocStrings ParseDocStrings(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t lf = text.find('\n', start);
    parts.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  parts.resize(7);
  return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]};
}

DocTemplate::DocTemplate(int resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                         ViewFactory makeView)
    : resourceId_(resourceId),
      strings_(ParseDocStrings(LoadString(resourceId))),
      makeDocument_(std::move(makeDocument)),
      makeFrame_(std::move(makeFrame)),
      makeView_(std::move(makeView)) {}

DocTemplate::~DocTemplate() = default;

std::string DocTemplate::FilterList() const {
  std::string filters;
  // The extension carries its own dot, so ".lrv" after "|*" gives the pattern "*.lrv". Without a
  // name or an extension only the "All Files" entry remains.
  if (!strings_.filterName.empty() && !strings_.filterExt.empty())
    filters = strings_.filterName + "|*" + strings_.filterExt + "|";
  return filters + "All Files (*.*)|*.*||";
}

std::string DocTemplate::DefaultExtension() const {
  const std::string& ext = strings_.filterExt;
  return !ext.empty() && ext[0] == '.' ? ext.substr(1) : ext;
}

Document* DocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
  std::unique_ptr<Document> document = makeDocument_();
  if (path.empty()) {
    const std::string name = strings_.docName.empty() ? "Untitled" : strings_.docName;
    // The counter moves before OnNewDocument can refuse, so a refused "Untitled1" is followed by
    // "Untitled2".
    document->SetTitle(name + std::to_string(++untitledCount_));
    if (!document->OnNewDocument()) return nullptr;
  } else {
    std::string error;
    if (!document->OnOpenDocument(path, error)) {
      MessageBox(error.empty() ? "Failed to open document." : error, MbButtons::Ok, MbIcon::Exclamation);
      return nullptr;
    }
    document->SetPathName(path);
    document->SetTitle(std::filesystem::path(path).filename().string());
  }
  // Cleared after filling and naming, so the document starts unmodified whatever those steps did
  // to the flag.
  document->SetModifiedFlag(false);
  Document* opened = document.get();
  // Stored before the frame exists, so Owns already answers true while the view is being attached.
  documents_.push_back(std::move(document));
  ChildFrame* frame = CreateNewFrame(*opened);
  frame->InitialUpdateFrame(makeVisible);
  return opened;
}

ChildFrame* DocTemplate::CreateNewFrame(Document& document) {
  ChildFrame* frame = makeFrame_();
  if (Application* app = Application::Instance())
    if (MdiFrame* main = app->MainFrame()) main->AddChildFrame(frame);
  // The view is attached after the frame has joined the main frame; without an application or main
  // frame that joining is skipped.
  frame->SetView(makeView_(), &document);
  return frame;
}

bool DocTemplate::Owns(const Document* document) const {
  return std::any_of(documents_.begin(), documents_.end(),
                     [document](const auto& d) { return d.get() == document; });
}

std::vector<Document*> DocTemplate::Documents() const {
  std::vector<Document*> list;
  for (const auto& d : documents_) list.push_back(d.get());
  return list;
}

void DocTemplate::RemoveDocument(Document* document) {
  // Matches by address, and erasing the unique_ptr destroys the document. A pointer the template
  // does not hold changes nothing.
  documents_.erase(std::remove_if(documents_.begin(), documents_.end(),
                                  [document](const auto& d) { return d.get() == document; }),
                   documents_.end());
}

}  // namespace platform
