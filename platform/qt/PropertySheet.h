#pragma once
// Property sheets: a tab control whose pages are built from dialog templates.
// A page's controls are created the first time the page is activated, once;
// leaving a page reads its controls (OnKillActive) and a failed read keeps the
// page in front. The tab bar takes the focus when clicked, so an edit's
// pending kill-focus check runs before the page changes.

#include <QWidget>
#include <optional>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/qt/ControlHost.h"

class QTabWidget;

namespace platform {

class PropertySheet;

class PropertyPage : public QWidget, public ControlHost {
  Q_OBJECT
 public:
  PropertyPage(int templateId, std::string title);
  PropertyPage(const DialogTemplate& dialog, std::string title);

  const std::string& Title() const { return title_; }
  // True once the page's controls exist.
  bool IsCreated() const { return created_; }
  // Builds the controls and runs OnInitDialog; does nothing the second time.
  void CreatePage();

  // Runs once, right after the controls were built: writes the members in.
  virtual bool OnInitDialog();
  // The page comes to the front.
  virtual bool OnSetActive() { return true; }
  // The page is about to leave the front: false keeps it there.
  virtual bool OnKillActive() { return UpdateData(true); }

 private:
  int templateId_ = 0;
  std::optional<DialogTemplate> dialog_;
  std::string title_;
  bool created_ = false;
};

class PropertySheet : public QWidget {
  Q_OBJECT
 public:
  PropertySheet();

  // Pages are added before Create; the sheet does not own them until then.
  void AddPage(PropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  PropertyPage* GetPage(int index) const;

  // Makes the sheet a child of `parent` with the tab control and the first
  // page. Fails (false, nothing changed) without a parent, without pages, or
  // when the sheet already exists.
  bool Create(QWidget* parent);
  bool IsCreated() const { return tab_ != nullptr; }

  QTabWidget* GetTabControl() const { return tab_; }
  int GetActiveIndex() const;
  PropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
  // Brings page `index` to the front, creating it on its first activation.
  // False when the page now in front refuses to leave, or the index is wrong.
  bool SetActivePage(int index);

 private:
  void OnTabChanged(int index);

  std::vector<PropertyPage*> pages_;
  QTabWidget* tab_ = nullptr;
  int active_ = -1;
  bool switching_ = false;
};

}  // namespace platform
