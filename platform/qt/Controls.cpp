#include "platform/qt/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/qt/DialogBuilder.h"
#include "platform/qt/Look.h"
#include "platform/qt/TypeAhead.h"
#include "res/Ids.h"

namespace platform {

namespace {

int g_quietFocus = 0;
bool g_leavingByMouse = false;

bool SendsFocusNotification(const QFocusEvent* event) {
  // Menus and drop-down lists take no focus on the original: no notification.
  return event->reason() != Qt::PopupFocusReason;
}

// Cancel discards what the edits hold: the focus going to the window's Cancel
// button checks nothing, or text that is not a number would keep the user
// from cancelling. (The focus has already moved when the edit hears of it.)
bool FocusGoesToCancel(const QWidget* edit) {
  const QWidget* next = QApplication::focusWidget();
  return next && next != edit && next->window() == edit->window() && ControlId(next) == cmd::kCancel;
}

// The KillFocus of an edit that lost the focus, unless the program moved it,
// the edit's window is closing (a closed dialog checks nothing) or the user
// is on the way to Cancel. Left with Tab or Shift+Tab, the edit hears of it
// within an EditKeyScope: the key acts on it.
void NotifyKillFocus(const QWidget* edit, const Notifier& notify, int id, const QFocusEvent* event) {
  if (!SendsFocusNotification(event) || QuietFocusScope::Active() || !edit->isVisible() || FocusGoesToCancel(edit))
    return;
  const bool outer = std::exchange(g_leavingByMouse, event->reason() == Qt::MouseFocusReason);
  const EditKeyScope tab(event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
  notify(id, Notification::KillFocus, 0);
  g_leavingByMouse = outer;
}

// Swallows the next mouse press a widget would get, then goes; or goes when
// control is back in the event loop and no press came.
class PressEater : public QObject {
 public:
  PressEater() {
    qApp->installEventFilter(this);
    QTimer::singleShot(0, this, [this] { Done(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType() || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick))
      return false;
    Done();
    return true;
  }

 private:
  void Done() {
    qApp->removeEventFilter(this);
    deleteLater();
  }
};

// A static's text as shown: "&&" is one ampersand, a single '&' only marks
// the mnemonic letter (a QLabel shows it literally unless it has a buddy).
QString ShownLabelText(const QLabel* label, const QString& raw) {
  if (label->buddy() || label->property("noprefix").toBool()) return raw;
  QString shown;
  for (int i = 0; i < raw.size(); ++i) {
    if (raw[i] == '&' && i + 1 < raw.size()) ++i;
    shown += raw[i];
  }
  return shown;
}

// The fields of a static's text that stands for a table row: what lies
// between its runs of tabs, without the blanks around it (runs of tabs and
// blanks were the author's way of reaching a column in the old font).
QStringList TabbedFields(const QString& text) {
  static const QRegularExpression tabs("\t+");
  QStringList fields = text.split(tabs);
  for (QString& field : fields) field = field.trimmed();
  return fields;
}

}  // namespace

void AlignTabbedColumns(const std::vector<StaticText*>& rows, int gap) {
  std::vector<int> widest;
  for (const StaticText* row : rows) {
    if (!row) continue;
    const QFontMetrics metrics(row->font());
    const QStringList fields = TabbedFields(row->text());
    if (widest.size() < size_t(fields.size())) widest.resize(size_t(fields.size()), 0);
    for (qsizetype n = 0; n < fields.size(); ++n)
      widest[size_t(n)] = std::max(widest[size_t(n)], metrics.horizontalAdvance(fields[n]));
  }
  std::vector<int> columns;
  int x = 0;
  for (size_t n = 0; n + 1 < widest.size(); ++n) columns.push_back(x += widest[n] + gap);
  for (StaticText* row : rows)
    if (row) row->SetTabColumns(columns);
}

void StaticText::SetTabColumns(std::vector<int> columns) {
  columns_ = std::move(columns);
  update();
}

void StaticText::paintEvent(QPaintEvent* event) {
  if (!text().contains('\t') || textFormat() == Qt::RichText) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  if (!columns_.empty()) {
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QStringList fields = TabbedFields(text());
    const QRect area = contentsRect();
    for (qsizetype n = 0; n < fields.size() && n <= qsizetype(columns_.size()); ++n) {
      const int x = n == 0 ? 0 : columns_[size_t(n - 1)];
      painter.drawText(area.adjusted(x, 0, 0, 0), int(alignment() & Qt::AlignVertical_Mask) | Qt::AlignLeft,
                       fields[n]);
    }
    return;
  }
  QTextOption option(alignment());
  option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  option.setTabStopDistance(DluToPixelsX(32));
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  painter.drawText(QRectF(contentsRect()), text(), option);
}

QuietFocusScope::QuietFocusScope() { ++g_quietFocus; }
QuietFocusScope::~QuietFocusScope() { --g_quietFocus; }
bool QuietFocusScope::Active() { return g_quietFocus > 0; }

bool LeavingEditByMouse() { return g_leavingByMouse; }

void DropPressInFlight() {
  if (qApp) new PressEater;
}

Edit::Edit(int id, Notifier notify, QWidget* parent)
    : QLineEdit(parent), id_(id), notify_(std::move(notify)) {
  connect(this, &QLineEdit::textChanged, this,
          [this] { notify_(id_, Notification::Change, 0); });
}

void Edit::NotifyTypingEnded() {
  if (!QuietFocusScope::Active() && isVisible()) notify_(id_, Notification::KillFocus, 0);
}

// The framework's dialogs press the default button for the keypad's Enter
// whatever Shift, Ctrl or Alt is held with it, and left to them that key
// dropped the value being typed; a modified Return they leave alone, and so
// does this.
bool IsEnterKey(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Enter) return true;
  return event.key() == Qt::Key_Return && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsKeypadDecimalComma(const QKeyEvent& event) {
  return (event.modifiers() & Qt::KeypadModifier) && event.text() == QStringLiteral(",");
}

// The program's own rule: it reads numbers with a decimal point whatever the
// desktop's language (its number locale is the C one), and a keyboard layout
// whose keypad decimal key types a comma made every value typed from the
// keypad a refused one. That key types the point instead, where a number is
// read: an edit or a grid cell whose text is kept as typed (a city, a name,
// a comment) takes the layout's character, as the user of that layout means
// it there ("Route, A"). The main keyboard's comma stays a comma, and the
// readers' rules for a comma (taken between thousands, refused as a
// decimal) are unchanged.
void TypeWithDecimalPoint(QKeyEvent* event, const std::function<void(QKeyEvent*)>& type) {
  if (!IsKeypadDecimalComma(*event)) {
    type(event);
    return;
  }
  QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."), event->isAutoRepeat(),
                  event->count());
  type(&point);
  event->setAccepted(point.isAccepted());
}

void Edit::keyPressEvent(QKeyEvent* event) {
  const EditKeyScope key;
  if (keepsTypedText_) QLineEdit::keyPressEvent(event);
  else TypeWithDecimalPoint(event, [this](QKeyEvent* typed) { QLineEdit::keyPressEvent(typed); });
}

void Edit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (SendsFocusNotification(event)) notify_(id_, Notification::SetFocus, 0);
}

void Edit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  NotifyKillFocus(this, notify_, id_, event);
}

MultiLineEdit::MultiLineEdit(int id, Notifier notify, QWidget* parent)
    : QPlainTextEdit(parent), id_(id), notify_(std::move(notify)) {
  connect(this, &QPlainTextEdit::textChanged, this,
          [this] { notify_(id_, Notification::Change, 0); });
}

void MultiLineEdit::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  if (SendsFocusNotification(event)) notify_(id_, Notification::SetFocus, 0);
}

void MultiLineEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  NotifyKillFocus(this, notify_, id_, event);
}

SpinButton::SpinButton(int id, Notifier notify, QWidget* parent)
    : QWidget(parent), id_(id), notify_(std::move(notify)) {
  setFocusPolicy(Qt::NoFocus);
}

void SpinButton::SetPos(int pos) {
  pos_ = std::clamp(pos, std::min(low_, high_), std::max(low_, high_));
  if (writesBuddy_ && buddy_) SetControlText(buddy_, QString::number(pos_));
}

void SpinButton::Step(int delta) {
  notify_(id_, Notification::DeltaPos, delta);
  if (writesBuddy_) SetPos(pos_ + delta);
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int half = height() / 2;
  const QRect up(0, 0, width(), half), down(0, half, width(), height() - half);
  for (int part = 0; part < 2; ++part) {
    const QRect r = part == 0 ? up : down;
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = r;
    option.state |= (pressed_ == (part == 0 ? 1 : -1)) ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    const int cx = r.center().x() + 1, cy = r.center().y() + 1, s = std::max(2, std::min(r.width(), r.height()) / 4);
    QPolygon arrow;
    if (part == 0)
      arrow << QPoint(cx - s, cy + s / 2) << QPoint(cx + s, cy + s / 2) << QPoint(cx, cy - s / 2 - 1);
    else
      arrow << QPoint(cx - s, cy - s / 2) << QPoint(cx + s, cy - s / 2) << QPoint(cx, cy + s / 2 + 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? palette().color(QPalette::ButtonText)
                                 : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawPolygon(arrow);
  }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = event->position().y() < height() / 2 ? 1 : -1;
  update();
  const int delta = pressed_;
  pressed_ = 0;
  Step(delta);
  update();
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      const EditKeyScope arrow;  // the key acts on the buddy edit
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

OwnerDrawButton::OwnerDrawButton(QWidget* parent) : QAbstractButton(parent) {}

// The control panel leaves the keyboard focus on the module to do next, and
// a user who follows its frame presses Return: Return and the keypad's Enter
// press the button once, as Space and a click do (a key held down presses it
// once, not at each repeat).
void OwnerDrawButton::keyPressEvent(QKeyEvent* event) {
  if (!IsEnterKey(*event)) {
    QAbstractButton::keyPressEvent(event);
    return;
  }
  if (!event->isAutoRepeat()) click();
  event->accept();
}

void OwnerDrawButton::SetPainter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void OwnerDrawButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const State state{isDown(), hasFocus(), isEnabled()};
  if (painter_) {
    painter_(painter, rect(), state);
    return;
  }
  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  option.text = text();
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void GroupFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int top = metrics.height() / 2;
  // An etched frame: a dark line with a light one inside it.
  const QRect frame = rect().adjusted(0, top, -1, -1);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  if (title().isEmpty()) return;
  const int indent = metrics.averageCharWidth();
  const QRect text(indent, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  painter.fillRect(text, palette().color(QPalette::Window));
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}

QString ControlText(const QWidget* control) {
  if (!control) return {};
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (auto* label = qobject_cast<const QLabel*>(control)) {
    const QVariant raw = label->property("rawText");
    return raw.isValid() ? raw.toString() : label->text();
  }
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* date = qobject_cast<const QDateEdit*>(control)) return date->text();
  return control->windowTitle();
}

void SetControlText(QWidget* control, const QString& text) {
  if (!control) return;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    if (edit->text() != text) edit->setText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    // Multi-line texts end their lines with CR LF; the edit shows plain line feeds.
    QString shown = text;
    shown.replace("\r\n", "\n");
    if (plain->toPlainText() != shown) plain->setPlainText(shown);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (combo->isEditable()) combo->setEditText(text);
    else combo->setCurrentIndex(combo->findText(text));
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setProperty("rawText", text);
    label->setText(ShownLabelText(label, text));
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else {
    control->setWindowTitle(text);
  }
}

}  // namespace platform
