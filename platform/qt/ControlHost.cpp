/*
 * Maps control ids to the widgets built from a dialog template and gives windows id-based access
 * to them. CreateControls fills the map and hands the builder a callback that leads into
 * SendNotification, which searches the registered entries in order before trying
 * OnUnmappedNotification. Calls that read or change a control go through GetDlgItem, and a missing
 * id yields an empty result or no action. UpdateData runs the window's DoDataExchange in one
 * direction and turns a Failure into false.
 */
#include "platform/qt/ControlHost.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <cstdio>

#include "platform/qt/DataExchange.h"
#include "platform/qt/DialogBuilder.h"
#include "platform/qt/Look.h"

namespace platform {

ControlHost::ControlHost(QWidget* self) : self_(self), link_(std::make_shared<ControlHost*>(this)) {}

// A callback that has locked the link keeps the shared slot alive past link_, so the slot itself
// must be nulled for that callback to see that the host is gone.
ControlHost::~ControlHost() { *link_ = nullptr; }

QWidget* ControlHost::GetDlgItem(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

QRect ControlHost::ControlRect(int id) const {
  QWidget* control = GetDlgItem(id);
  if (!control) return {};
  // A direct child's geometry is already in self_ coordinates; a control nested deeper is relative
  // to its own parent and has to be mapped.
  if (control->parentWidget() == self_) return control->geometry();
  return QRect(control->mapTo(self_, QPoint(0, 0)), control->size());
}

QRect ControlHost::TemplateRect(int id) const {
  if (const DialogTemplate* form = Template())
    for (const DialogControl& c : form->controls)
      if (c.id == id) return DluToPixels(c.x, c.y, c.cx, c.cy);
  return {};
}

void ControlHost::ShowControl(int id, bool show) {
  if (QWidget* control = GetDlgItem(id)) control->setVisible(show);
}

void ControlHost::EnableControl(int id, bool enable) {
  if (QWidget* control = GetDlgItem(id)) control->setEnabled(enable);
}

void ControlHost::SetDlgItemText(int id, const std::string& text) {
  SetControlText(GetDlgItem(id), QString::fromStdString(text));
}

std::string ControlHost::GetDlgItemText(int id) const {
  return ControlText(GetDlgItem(id)).toStdString();
}

void ControlHost::KeepTypedText(int id) {
  if (auto* edit = Control<Edit>(id)) edit->SetKeepsTypedText(true);
}

void ControlHost::FocusControl(int id) {
  if (QWidget* control = GetDlgItem(id)) control->setFocus(Qt::OtherFocusReason);
}

int ControlHost::IsDlgButtonChecked(int id) const {
  // Check boxes are tested first because a QCheckBox is also a QAbstractButton, whose isChecked()
  // is true for a partial check: state 2 would come back as 1.
  if (auto* check = qobject_cast<QCheckBox*>(GetDlgItem(id))) {
    switch (check->checkState()) {
      case Qt::Unchecked: return 0;
      case Qt::Checked: return 1;
      case Qt::PartiallyChecked: return 2;
    }
  }
  auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
  return button && button->isChecked() ? 1 : 0;
}

void ControlHost::CheckDlgButton(int id, int state) {
  if (auto* check = qobject_cast<QCheckBox*>(GetDlgItem(id))) {
    check->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
  } else if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) {
    // Qt ignores setChecked on a button that is not checkable, so this comes first.
    button->setCheckable(true);
    button->setChecked(state != 0);
  }
}

void ControlHost::CheckRadioButton(int first, int last, int checkId) {
  for (int id = first; id <= last; ++id) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button) continue;
    // A checked radio of an exclusive group can only be cleared outside it.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    // With ids 10 to 12, 10 checked and checkId 11, 10 is cleared while the group is not
    // exclusive, then 11 is checked under the restored rule. A checkId outside the range leaves
    // the whole range clear.
    if (exclusive && id != checkId) group->setExclusive(false);
    button->setChecked(id == checkId);
    if (exclusive && id != checkId) group->setExclusive(true);
  }
}

bool ControlHost::UpdateData(bool saveAndValidate) {
  DataExchange dx(*this, saveAndValidate);
  try {
    DoDataExchange(dx);
  } catch (const DataExchange::Failure&) {
    // Members assigned before the exception are not restored here.
    return false;
  }
  return true;
}

void ControlHost::RememberShownNumber(int id, const std::string& text, double value) {
  shownNumbers_[id] = {text, value};
}

std::optional<double> ControlHost::ShownNumber(int id, const std::string& text) const {
  const auto it = shownNumbers_.find(id);
  // If 2.34567 was shown as "2.35", that text gives back 2.34567 without rounding loss, while an
  // edited "2.4" gives nullopt and must be parsed.
  if (it == shownNumbers_.end() || it->second.text != text) return std::nullopt;
  return it->second.value;
}

bool ControlHost::SendNotification(int id, Notification code, int param) {
  for (const Entry& entry : map_) {
    // Both ends are inclusive, and an earlier range hides a later entry for an id inside it.
    if (entry.code == code && id >= entry.first && id <= entry.last) {
      // Copy: the handler may change the map or end the window.
      auto handler = entry.handler;
      handler(id, param);
      return true;
    }
  }
  return OnUnmappedNotification(id, code, param);
}

bool ControlHost::CreateControls(int templateId) {
  std::string error;
  std::optional<DialogTemplate> dialog = LoadDialogTemplate(templateId, &error);
  if (!dialog) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  CreateControls(*dialog);
  return true;
}

void ControlHost::CreateControls(const DialogTemplate& dialog) {
  // The host keeps its own copy, so Template() and TemplateRect stay usable after the caller's
  // template is gone.
  template_ = dialog;
  std::weak_ptr<ControlHost*> link = link_;
  const Notifier notify = [link](int id, Notification code, int param) {
    if (auto host = link.lock(); host && *host) (*host)->SendNotification(id, code, param);
  };
  BuildDialogControls(*template_, self_, notify, controls_);
}

void ControlHost::OnNotify(int id, Notification code, std::function<void()> handler) {
  // A single id is stored as a range of one. The handler must not be empty, since calling an empty
  // std::function throws.
  map_.push_back({id, id, code, [h = std::move(handler)](int, int) { h(); }});
}

void ControlHost::OnNotifyRange(int first, int last, Notification code,
                                std::function<void(int)> handler) {
  map_.push_back({first, last, code, [h = std::move(handler)](int id, int) { h(id); }});
}

void ControlHost::OnDeltaPos(int id, std::function<void(int)> handler) {
  map_.push_back({id, id, Notification::DeltaPos, [h = std::move(handler)](int, int d) { h(d); }});
}

}  // namespace platform
