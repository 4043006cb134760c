#pragma once
// What the material-tool dialogs share: they work on copies their opener
// hands in (no project of their own), show SI when the opener says so, save
// screen captures under the name the opener gives, and draw their equations
// over the client area below the controls.

#include <QPoint>
#include <initializer_list>
#include <map>
#include <string>

#include "app/ui/LayrixWindow.h"
#include "platform/DeviceContext.h"

namespace grid {
class CGridCtrl;
}

// The tools' tables: "Arial" 8.5 pt, every default cell centred, vertically
// centred and word-wrapped with a margin of 2 and `rowHeight`; no
// drag-and-drop, no selection of whole rows or columns, no row resizing.
void SetUpToolGrid(grid::CGridCtrl& grid, int rowHeight);

class ToolDialog : public LayrixDialog {
  Q_OBJECT
 public:
  // `captureSuffix` follows the capture name in the file a screen capture
  // proposes ("_HMA", "_Visc", ...).
  ToolDialog(int templateId, std::string captureSuffix, QWidget* parent = nullptr);

  bool ShowsSI() const override { return m_bSI; }

  bool m_bSI = false;  // show values in SI units
  // m_WindowName (LayrixDialog): the base name of a screen capture, the
  // project's title as the opener hands it in.

 protected:
  // Paints the client area; the controls are drawn over it.
  virtual void OnPaint(platform::DeviceContext& dc) {}
  // The mouse over the client area (not over a control), client coordinates.
  virtual void OnMouseMove(QPoint point) {}
  virtual void OnLButtonUp(QPoint point) {}
  // Paints the client area again.
  void InvalidateClient();
  // A control's rectangle as the device context takes it.
  platform::Rect ClientRect(int id) const;
  // A plain message box with `text`; Warn: with the exclamation icon, for a
  // refused OK.
  static void Tell(const std::string& text);
  static void Warn(const std::string& text);
  // A number as typed: blanks and thousands commas are ignored; false when
  // what is left is no number, or when a ',' cannot separate thousands
  // (HasNonThousandsComma).
  static bool ReadNumber(std::string text, double& value);
  static constexpr const char* kEnterNumber = "Please enter a number.";
  // The number typed in edit `id`, read as ReadNumber does; when there is
  // none the entry is refused (RefuseDecimalComma, else kEnterNumber).
  bool ReadEditNumber(int id, double& value);
  // When edit `id` holds a comma that cannot separate thousands: the entry
  // refused with a message naming the edit (NameEdits) and its text, and
  // true. The value behind the edit stays as it was, and the edit shows it
  // again (the text the dialog last wrote there), selected, with the focus.
  bool RefuseDecimalComma(int id);
  // An edit as a refusal names it ("Low air temperature"), and the member
  // that holds the text the dialog last wrote there.
  struct NamedEdit {
    int id;
    const char* name;
    const std::string* shown;
  };
  void NameEdits(std::initializer_list<NamedEdit> edits);
  // A refused entry: `text` as Warn shows it, and the focus back in edit `id`
  // with the text as typed.
  void RefuseEdit(int id, const std::string& text);
  // Whether the user changed the text of edit `id` from `shown`, the text the
  // dialog last wrote there. An edit left alone is not read: the value behind
  // it stays exact, not rounded as shown nor moved by a change of units.
  bool EditChanged(int id, const std::string& shown) const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<int, NamedEdit> namedEdits_;
};
