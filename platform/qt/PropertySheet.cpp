#include "platform/qt/PropertySheet.h"

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace platform {

PropertyPage::PropertyPage(int templateId, std::string title)
    : ControlHost(this), templateId_(templateId), title_(std::move(title)) {}

PropertyPage::PropertyPage(const DialogTemplate& dialog, std::string title)
    : ControlHost(this), dialog_(dialog), title_(std::move(title)) {
  if (title_.empty()) title_ = dialog.caption;
}

void PropertyPage::CreatePage() {
  if (created_) return;
  created_ = true;
  if (dialog_) CreateControls(*dialog_);
  else CreateControls(templateId_);
  OnInitDialog();
}

bool PropertyPage::OnInitDialog() {
  UpdateData(false);
  return true;
}

PropertySheet::PropertySheet() { setFocusPolicy(Qt::NoFocus); }

void PropertySheet::AddPage(PropertyPage* page) {
  if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
  pages_.push_back(page);
  if (tab_) tab_->addTab(page, QString::fromStdString(page->Title()));
}

PropertyPage* PropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

bool PropertySheet::Create(QWidget* parent) {
  if (!parent || pages_.empty() || tab_) return false;
  setParent(parent);
  tab_ = new QTabWidget(this);
  // Where the pane is larger than its page (the placeholder a view gives
  // the sheet), it shows the page's colour, not the pane's lighter one.
  if (auto* stack = tab_->findChild<QStackedWidget*>()) {
    stack->setBackgroundRole(QPalette::Window);
    stack->setAutoFillBackground(true);
  }
  // Clicking a tab moves the focus to the tab bar first: the edit that had it
  // gets its kill-focus check before the page changes.
  tab_->tabBar()->setFocusPolicy(Qt::StrongFocus);
  tab_->setFocusPolicy(Qt::TabFocus);
  {
    const QSignalBlocker block(tab_);
    for (PropertyPage* page : pages_) tab_->addTab(page, QString::fromStdString(page->Title()));
  }
  connect(tab_, &QTabWidget::currentChanged, this, &PropertySheet::OnTabChanged);
  pages_[0]->CreatePage();
  active_ = 0;
  {
    const QSignalBlocker block(tab_);
    tab_->setCurrentIndex(0);
  }
  pages_[0]->OnSetActive();
  // The sheet holds the largest page below the tabs.
  QSize page;
  for (PropertyPage* p : pages_) page = page.expandedTo(p->size());
  const int bar = tab_->tabBar()->sizeHint().height();
  tab_->setGeometry(0, 0, page.width() + 4, page.height() + bar + 4);
  resize(tab_->size());
  show();
  return true;
}

int PropertySheet::GetActiveIndex() const { return tab_ ? active_ : -1; }

bool PropertySheet::SetActivePage(int index) {
  if (!tab_ || index < 0 || index >= GetPageCount()) return false;
  if (index == active_) return true;
  if (PropertyPage* current = GetPage(active_); current && !current->OnKillActive()) return false;
  pages_[index]->CreatePage();
  active_ = index;
  {
    const QSignalBlocker block(tab_);
    tab_->setCurrentIndex(index);
  }
  pages_[index]->OnSetActive();
  return true;
}

// A tab chosen by the user: the page in front may refuse to leave.
void PropertySheet::OnTabChanged(int index) {
  if (switching_ || index == active_) return;
  switching_ = true;
  const int previous = active_;
  if (!SetActivePage(index)) {
    const QSignalBlocker block(tab_);
    tab_->setCurrentIndex(previous);
  }
  switching_ = false;
}

}  // namespace platform
