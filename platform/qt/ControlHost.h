#pragma once
// The part of a dialog, form view or property page that holds the controls of
// its template: controls found by id, their text, state and focus by id, the
// window's ordered map of control notifications (the first matching entry
// runs), and data exchange between controls and members.

#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/qt/Controls.h"

namespace platform {

class DataExchange;

class ControlHost {
 public:
  // `self` is the widget the controls go into (it may be set later, before
  // CreateControls, with SetHostWidget).
  explicit ControlHost(QWidget* self = nullptr);
  virtual ~ControlHost();
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  QWidget* HostWidget() const { return self_; }
  const DialogTemplate* Template() const { return template_ ? &*template_ : nullptr; }

  // The control with this id, or null when the template has none.
  QWidget* GetDlgItem(int id) const;
  template <class W>
  W* Control(int id) const { return qobject_cast<W*>(GetDlgItem(id)); }
  // A control's rectangle in this window's client coordinates (empty if missing).
  QRect ControlRect(int id) const;
  // Where the template puts the control, in pixels (empty if it has none): a
  // window that moves a control for what it shows places it from there.
  QRect TemplateRect(int id) const;

  void ShowControl(int id, bool show);
  void EnableControl(int id, bool enable);
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  // Single-line edit `id` keeps its text as typed, not read as a number
  // (Edit::SetKeepsTypedText).
  void KeepTypedText(int id);
  // Gives the control the keyboard focus (form views: see FormView).
  virtual void FocusControl(int id);
  // Check boxes and radio buttons: 0 clear, 1 checked, 2 indeterminate.
  int IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, int state);
  // Checks `checkId` and clears the other radios with ids first..last.
  void CheckRadioButton(int first, int last, int checkId);

  // Reads the controls into the members (true) or writes the members into the
  // controls (false). Reading stops at the first invalid control: it has been
  // reported, it has the focus, and the result is false.
  bool UpdateData(bool saveAndValidate = true);
  virtual void DoDataExchange(DataExchange& dx) {}
  // Whether the window shows values in SI units (the data exchange converts
  // the values it is given a unit for).
  virtual bool ShowsSI() const { return false; }

  // The number last written into control `id` as `text`: the data exchange
  // reads it back unchanged while the control still shows that text.
  void RememberShownNumber(int id, const std::string& text, double value);
  std::optional<double> ShownNumber(int id, const std::string& text) const;

  // Delivers a control notification to the map. Returns true when an entry ran.
  bool SendNotification(int id, Notification code, int param = 0);

 protected:
  // Builds the controls of the embedded template `templateId` into this window.
  // Without a template (missing or malformed) the window stays empty and the
  // reason goes to stderr.
  bool CreateControls(int templateId);
  void CreateControls(const DialogTemplate& dialog);

  void SetHostWidget(QWidget* self) { self_ = self; }

  void OnNotify(int id, Notification code, std::function<void()> handler);
  void OnNotifyRange(int first, int last, Notification code, std::function<void(int id)> handler);
  void OnDeltaPos(int id, std::function<void(int delta)> handler);
  // Shorthand for buttons.
  void OnClicked(int id, std::function<void()> handler) {
    OnNotify(id, Notification::Clicked, std::move(handler));
  }

  // Called for a notification no map entry took.
  virtual bool OnUnmappedNotification(int id, Notification code, int param) { return false; }

 private:
  struct Entry {
    int first, last;
    Notification code;
    std::function<void(int id, int param)> handler;
  };
  QWidget* self_;
  std::optional<DialogTemplate> template_;
  std::map<int, QWidget*> controls_;
  std::vector<Entry> map_;
  struct ShownNumberEntry {
    std::string text;
    double value;
  };
  std::map<int, ShownNumberEntry> shownNumbers_;
  // Controls hold a weak reference, so that a notification sent while the
  // window is being torn down goes nowhere.
  std::shared_ptr<ControlHost*> link_;
};

}  // namespace platform
