#pragma once
// A document template: how one kind of document is made, which frame and
// first view show it, and its strings (string resource `resourceId`:
// "window title\ndoc name\nnew-file name\nfilter name\n.ext\nfile type id\n
// file type name"). Its menu has the same id. The template keeps the open
// documents of its kind.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Document.h"

namespace platform {

class ChildFrame;
class View;

using DocumentFactory = std::function<std::unique_ptr<Document>()>;
using FrameFactory = std::function<ChildFrame*()>;
using ViewFactory = std::function<View*()>;

struct DocStrings {
  std::string windowTitle, docName, fileNewName, filterName, filterExt, fileTypeId, fileTypeName;
};
DocStrings ParseDocStrings(const std::string& text);

class DocTemplate {
 public:
  DocTemplate(int resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
              ViewFactory makeView);
  ~DocTemplate();

  int ResourceId() const { return resourceId_; }
  const DocStrings& Strings() const { return strings_; }
  // The file dialogs' filter list: "Layrix Files (*.lrv)|*.lrv|All Files (*.*)|*.*||".
  std::string FilterList() const;
  // The extension without its dot ("lrv").
  std::string DefaultExtension() const;

  // A new untitled document (empty path) or the document read from `path`,
  // shown in a new frame. Null when the document refuses: a failed read is
  // reported in a message box and nothing stays open.
  Document* OpenDocumentFile(const std::string& path, bool makeVisible = true);
  // Another frame with the first view on an open document.
  ChildFrame* CreateNewFrame(Document& document);

  bool Owns(const Document* document) const;
  std::vector<Document*> Documents() const;
  // Deletes an open document (its frames must be gone).
  void RemoveDocument(Document* document);

  ViewFactory FirstViewFactory() const { return makeView_; }

 private:
  int resourceId_;
  DocStrings strings_;
  DocumentFactory makeDocument_;
  FrameFactory makeFrame_;
  ViewFactory makeView_;
  int untitledCount_ = 0;
  std::vector<std::unique_ptr<Document>> documents_;
};

}  // namespace platform
