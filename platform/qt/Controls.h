#pragma once
// Widgets that stand in for the original's dialog controls where a plain Qt
// widget behaves differently: edits that report losing and gaining focus, the
// up-down arrows, owner-drawn buttons and group-box frames. Each reports to its
// window through a Notifier, the way controls notify their parent window.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <vector>

namespace platform {

// Control notifications, delivered to the window that holds the control.
enum class Notification {
  Clicked,         // button, check box, radio button
  DoubleClicked,   // list box
  Change,          // edit text changed (also by the program, as on the original)
  KillFocus,       // edit lost the focus (not to a menu or drop-down)
  SetFocus,        // edit gained the focus
  SelChange,       // combo or list selection changed by the user
  EditChange,      // text of an editable combo box changed by the user
  DeltaPos,        // up-down arrow pressed; the parameter is +1 (up) or -1 (down)
  DateTimeChange,  // date picker changed by the user
};

using Notifier = std::function<void(int id, Notification code, int param)>;

// Focus moves the program makes on its own are not the user leaving an edit:
// while a QuietFocusScope lives (a message box is up, or a refused value's
// edit takes the focus back), edits send no KillFocus. Without it a box that
// takes the focus from an edit would start that edit's check again, and a
// refused value would open box after box.
class QuietFocusScope {
 public:
  QuietFocusScope();
  ~QuietFocusScope();
  QuietFocusScope(const QuietFocusScope&) = delete;
  QuietFocusScope& operator=(const QuietFocusScope&) = delete;
  static bool Active();
};

// True while an edit's KillFocus notification runs because a mouse press
// moved the focus (the press is delivered after the notification).
bool LeavingEditByMouse();

// Drops the mouse press being delivered now, if one is: a refused value took
// the focus back from the control the user pressed, which must not act on
// that press as well (a click on OK would check the value a second time).
void DropPressInFlight();

// A static text. Tabs in it advance to the next stop, one every 32 dialog
// units (eight average characters), so that texts laid out in columns with
// tabs line up as the dialog's author placed them. A static that is one row of
// a table (AlignTabbedColumns) places its fields at the table's columns.
class StaticText : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  // Field n of the text (after its n-th run of tabs) starts `columns[n - 1]`
  // pixels from the left; empty: the 32-unit stops.
  void SetTabColumns(std::vector<int> columns);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<int> columns_;
};

// Lines statics up as the rows of one table, however wide the font draws
// their fields: each text splits into fields at its runs of tabs, and the
// n-th field of every row starts at the same x, `gap` pixels after the widest
// field of the column before it.
void AlignTabbedColumns(const std::vector<StaticText*>& rows, int gap = 8);

// The keypad's decimal key of a keyboard layout that gives it a comma: it
// comes with the keypad modifier and the text ",".
bool IsKeypadDecimalComma(const QKeyEvent& event);

// Hands a key press to `type`, the keypad's decimal key of a comma layout
// as the point key (same modifiers, repeat and count), any other key as it
// came; what `type` accepted is accepted. For the edits numbers are typed
// in; an edit whose text is kept as typed hands its keys on as they came.
void TypeWithDecimalPoint(QKeyEvent* event, const std::function<void(QKeyEvent*)>& type);

// A key that presses a dialog's default or focused button: Return with no
// modifier, or the keypad's Enter with any.
bool IsEnterKey(const QKeyEvent& event);

// A single-line edit.
class Edit : public QLineEdit {
  Q_OBJECT
 public:
  Edit(int id, Notifier notify, QWidget* parent = nullptr);
  // Sends the KillFocus that leaving the edit sends, while the focus stays
  // in it: Return in a dialog ends the typing as a click on a button would.
  void NotifyTypingEnded();
  // The edit's text is kept as typed (a name, a place), not read as a
  // number: the keypad's decimal key types what the layout gives it.
  void SetKeepsTypedText(bool keeps) { keepsTypedText_ = keeps; }

 protected:
  // Within an EditKeyScope: a dialog the key opens drops the keys typed on.
  // The keypad's decimal key types the point (TypeWithDecimalPoint), unless
  // the text is kept as typed.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int id_;
  Notifier notify_;
  bool keepsTypedText_ = false;
};

// A multi-line edit.
class MultiLineEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  MultiLineEdit(int id, Notifier notify, QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int id_;
  Notifier notify_;
};

// Up and down arrows. Each press sends DeltaPos with +1 (up) or -1 (down); with
// "setbuddyint" it also steps its position within its range and writes the
// position into the buddy control.
class SpinButton : public QWidget {
  Q_OBJECT
 public:
  SpinButton(int id, Notifier notify, QWidget* parent = nullptr);

  void SetBuddy(QWidget* buddy) { buddy_ = buddy; }
  QWidget* Buddy() const { return buddy_; }
  void SetWritesBuddy(bool on) { writesBuddy_ = on; }
  void SetRange(int low, int high) { low_ = low; high_ = high; }
  void SetPos(int pos);
  int Pos() const { return pos_; }
  // What a press on an arrow does; also called for the arrow keys of the buddy.
  void Step(int delta);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int id_;
  Notifier notify_;
  QWidget* buddy_ = nullptr;
  bool writesBuddy_ = false;
  int low_ = 0, high_ = 100, pos_ = 0;
  int pressed_ = 0;  // +1 up arrow held, -1 down arrow held
};

// A push button its window paints (through SetPainter). Return and the
// keypad's Enter press it, as Space does.
class OwnerDrawButton : public QAbstractButton {
  Q_OBJECT
 public:
  struct State {
    bool pressed, focused, enabled;
  };
  using Painter = std::function<void(QPainter&, const QRect&, const State&)>;

  explicit OwnerDrawButton(QWidget* parent = nullptr);
  void SetPainter(Painter painter);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Painter painter_;
};

// The frame and title of a group box: drawn behind the controls it surrounds,
// never taking the mouse or the focus from them. The frame's top line runs
// through the middle of the title, so that controls placed just under the
// title sit inside the frame, where the dialog's author put them.
class GroupFrame : public QGroupBox {
  Q_OBJECT
 public:
  explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Text of any control as the original's window text: edits, combos, labels,
// buttons. Empty for controls without text.
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);

}  // namespace platform
