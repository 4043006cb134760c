/*
 * Turns a dialog template into live Qt widgets on a host widget. BuildDialogControls walks the
 * controls in template order; MakeControl picks the maker for the kind, which sets the widget up
 * from the template's flags and ties the user's actions to the notifier under the control's id.
 * The loop then adds what depends on neighbours: place, focus, radio groups and spin buddies.
 * Mnemonics and stacking follow in later passes, since they need all widgets to exist. Custom
 * controls come from a shared table of factories, which must be registered before a dialog that
 * uses them is built.
 */
#include "platform/qt/DialogBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "platform/Resources.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Look.h"

namespace platform {

namespace {

// A static inside a function is built at its first use, so a factory can be registered from
// another file's static initialiser whatever the order in which they run.
std::map<std::string, CustomControlFactory>& CustomFactories() {
  static std::map<std::string, CustomControlFactory> factories;
  return factories;
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The closed height of a combo box; the template gives its dropped height.
constexpr int kComboClosedHeight = 21;
constexpr int kListItemHeight = 13;

// The caller's vertical alignment is only the fallback: "vcenter" or "centerimage" replaces it.
// With both "center" and "right" set, "center" wins.
Qt::Alignment TextAlignment(const DialogControl& c, Qt::Alignment vertical) {
  Qt::Alignment h = Qt::AlignLeft;
  if (c.Has("center")) h = Qt::AlignHCenter;
  else if (c.Has("right")) h = Qt::AlignRight;
  return h | (c.Has("vcenter") || c.Has("centerimage") ? Qt::AlignVCenter : vertical);
}

// A multi-line push button breaks its caption between words where a line
// would grow wider than the button (a Qt push button does not wrap). The
// template's own line breaks and leading blanks stay as they are.
QString WrappedCaption(const QString& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  QStringList lines;
  for (const QString& given : text.split('\n')) {
    QString line;
    // Tells the first word from a later one after an empty line. split() gives an empty word for
    // each leading blank, so "  a" comes as "", "", "a", and joining them with blanks restores
    // both.
    bool first = true;
    for (const QString& word : given.split(' ')) {
      const QString longer = first ? word : line + ' ' + word;
      first = false;
      // With room for "Save all" only, "Save all files" is too wide, so "Save all" is stored and
      // "files" starts the next line. A line still blank is not broken off: a single word wider
      // than the button stays whole, with no empty line before it.
      if (!line.trimmed().isEmpty() && metrics.horizontalAdvance(longer) > width) {
        lines << line;
        line = word;
      } else {
        line = longer;
      }
    }
    lines << line;
  }
  return lines.join('\n');
}

// The caption of a check box or radio button: a multiline one breaks between
// words, beside its box or circle.
QString MarkedCaption(const DialogControl& c, const QWidget* parent) {
  // Measured in the parent's font, so the host must have the dialog font before its controls are
  // made.
  return c.Has("multiline") ? WrappedCaption(Q(c.text), parent->font(), DluToPixelsX(c.cx) - 20) : Q(c.text);
}

QWidget* MakeButton(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  QAbstractButton* button = nullptr;
  if (c.Has("ownerdraw")) {
    button = new OwnerDrawButton(parent);
  } else {
    auto* push = new QPushButton(parent);
    push->setDefault(c.Has("default"));
    // Qt turns auto-default on for push buttons inside a dialog, and the one with the focus would
    // then become the default. Turning it off keeps the template's choice, which
    // Dialog::DefaultButton looks for.
    push->setAutoDefault(c.Has("default"));
    push->setFlat(c.Has("flat"));
    button = push;
  }
  const bool wraps = c.Has("multiline") && !c.Has("ownerdraw");
  button->setText(wraps ? WrappedCaption(Q(c.text), parent->font(), DluToPixelsX(c.cx) - 8) : Q(c.text));
  const int id = c.id;
  // The lambda holds its own copies of the notifier and the id, since both references may be gone
  // when the click comes. As the connection's context object, the button ends the connection when
  // it is destroyed.
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [notify, id] { notify(id, Notification::Clicked, 0); });
  return button;
}

QWidget* MakeCheck(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  QAbstractButton* button;
  if (c.Has("pushlike")) {
    auto* push = new QPushButton(Q(c.text), parent);
    push->setCheckable(true);
    push->setAutoDefault(false);
    button = push;
  } else {
    auto* check = new QCheckBox(MarkedCaption(c, parent), parent);
    check->setTristate(c.Has("3state"));
    button = check;
  }
  const int id = c.id;
  // clicked comes from the user's click, not from setChecked, so a program that sets the state
  // does not get a notification back.
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [notify, id] { notify(id, Notification::Clicked, 0); });
  return button;
}

QWidget* MakeRadio(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  auto* radio = new QRadioButton(MarkedCaption(c, parent), parent);
  // Left on, Qt would make all radios of one parent exclude each other, and every control here has
  // the host as parent.
  radio->setAutoExclusive(false);  // groups come from the template's group flags
  const int id = c.id;
  QObject::connect(radio, &QAbstractButton::clicked, radio,
                   [notify, id] { notify(id, Notification::Clicked, 0); });
  return radio;
}

QWidget* MakeStatic(const DialogControl& c, QWidget* parent) {
  struct FrameStyle {
    const char* flag;
    int shape;
    int shadow;
    QPalette::ColorRole fill;  // NoRole: not filled
  };
  static const FrameStyle kFrames[] = {
      {"blackframe", QFrame::Box, QFrame::Plain, QPalette::NoRole},
      {"grayframe", QFrame::Box, QFrame::Plain, QPalette::NoRole},
      {"whiteframe", QFrame::Box, QFrame::Plain, QPalette::NoRole},
      {"etchedframe", QFrame::Box, QFrame::Sunken, QPalette::NoRole},
      {"etchedhorz", QFrame::HLine, QFrame::Sunken, QPalette::NoRole},
      {"etchedvert", QFrame::VLine, QFrame::Sunken, QPalette::NoRole},
      {"blackrect", QFrame::NoFrame, QFrame::Plain, QPalette::WindowText},
      {"grayrect", QFrame::NoFrame, QFrame::Plain, QPalette::Mid},
      {"whiterect", QFrame::NoFrame, QFrame::Plain, QPalette::Light},
  };
  for (const FrameStyle& f : kFrames) {
    // The first flag in table order that the control has decides, and the function returns from
    // here: a frame or filled rectangle shows neither text nor picture.
    if (!c.Has(f.flag)) continue;
    auto* frame = new QFrame(parent);
    frame->setFrameShape(static_cast<QFrame::Shape>(f.shape));
    frame->setFrameShadow(static_cast<QFrame::Shadow>(f.shadow));
    QPalette palette = frame->palette();
    if (std::string_view(f.flag) == "blackframe") palette.setColor(QPalette::WindowText, Qt::black);
    if (std::string_view(f.flag) == "grayframe") palette.setColor(QPalette::WindowText, Qt::gray);
    if (std::string_view(f.flag) == "whiteframe") palette.setColor(QPalette::WindowText, Qt::white);
    if (f.fill != QPalette::NoRole) {
      // The automatic background fill paints with the Window role, so the colour of the wanted
      // role is copied there: "whiterect" takes the palette's Light.
      palette.setColor(QPalette::Window, palette.color(f.fill));
      frame->setAutoFillBackground(true);
    }
    frame->setPalette(palette);
    return frame;
  }

  auto* label = new StaticText(parent);
  label->setProperty("noprefix", c.Has("noprefix"));
  label->setAlignment(TextAlignment(c, Qt::AlignTop));
  label->setWordWrap(!c.Has("nowrap") && !c.Has("simple") && !c.Has("endellipsis") &&
                     !c.Has("pathellipsis"));
  if (c.Has("sunken")) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  if (c.bitmap && c.Has("icon")) {
    // An icon resource, shown at the system's icon size.
    const auto bytes = FindResource("icons/" + std::to_string(c.bitmap) + ".png");
    QImage image;
    // A resource that is not found or cannot be decoded leaves the image null; the label then
    // shows nothing and the dialog is still built.
    if (bytes) image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), bytes->size(), "PNG");
    if (!image.isNull()) image = image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(QPixmap::fromImage(image));
  } else if (c.bitmap) {
    const auto bytes = FindResource("bitmaps/" + std::to_string(c.bitmap) + ".bmp");
    QImage image;
    if (bytes) image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), bytes->size(), "BMP");
    label->setPixmap(QPixmap::fromImage(image));
  } else {
    SetControlText(label, Q(c.text));
  }
  return label;
}

QWidget* MakeEdit(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  if (c.Has("multiline")) {
    auto* edit = new MultiLineEdit(c.id, notify, parent);
    edit->setReadOnly(c.Has("readonly"));
    edit->setFrameShape(c.Has("border") || c.Has("clientedge") ? QFrame::StyledPanel : QFrame::NoFrame);
    edit->setLineWrapMode(c.Has("autohscroll") ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(c.Has("vscroll") ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(c.Has("hscroll") ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setTabStopDistance(DluToPixelsX(32));  // tab stops every 32 dialog units
    edit->setPlainText(Q(c.text));
    return edit;
  }
  auto* edit = new Edit(c.id, notify, parent);
  edit->setReadOnly(c.Has("readonly"));
  edit->setFrame(c.Has("border") || c.Has("clientedge"));
  // Only the horizontal part of the flags is used; a single-line edit centres its text vertically
  // whatever they say.
  edit->setAlignment((TextAlignment(c, Qt::AlignVCenter) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  if (c.Has("password")) edit->setEchoMode(QLineEdit::Password);
  if (c.Has("number"))
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  edit->setText(Q(c.text));
  return edit;
}

QWidget* MakeCombo(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(!c.Has("droplist"));
  combo->setProperty("sorted", c.Has("sort"));
  QStringList items;
  for (const std::string& item : c.items) items << Q(item);
  if (c.Has("sort")) items.sort(Qt::CaseInsensitive);
  combo->addItems(items);
  // Adding items to an empty combo box makes Qt select the first one; this puts it back to no
  // selection.
  combo->setCurrentIndex(-1);
  const int dropped = DluToPixelsY(c.cy);
  // The list shows as many rows as fit below the closed box: a dropped height of 100 pixels gives
  // (100 - 21) / 13 = 6. A template height no larger than the closed box still gives one row.
  combo->setMaxVisibleItems(std::max(1, (dropped - kComboClosedHeight) / kListItemHeight));
  const int id = c.id;
  // activated comes only when the user picks an item, so DataExchange::CBIndex can set the index
  // without a notification.
  QObject::connect(combo, &QComboBox::activated, combo,
                   [notify, id] { notify(id, Notification::SelChange, 0); });
  if (combo->isEditable())
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                     [notify, id] { notify(id, Notification::EditChange, 0); });
  return combo;
}

QWidget* MakeList(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  auto* list = new QListWidget(parent);
  for (const std::string& item : c.items) list->addItem(Q(item));
  list->setSortingEnabled(c.Has("sort"));
  if (c.Has("multiplesel")) list->setSelectionMode(QAbstractItemView::MultiSelection);
  else if (c.Has("extendedsel")) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  else if (c.Has("noselection")) list->setSelectionMode(QAbstractItemView::NoSelection);
  const int id = c.id;
  // Unlike the combo box's activated, this signal also comes when the program changes the
  // selection.
  QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                   [notify, id] { notify(id, Notification::SelChange, 0); });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                   [notify, id] { notify(id, Notification::DoubleClicked, 0); });
  return list;
}

QWidget* MakeListView(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  auto* view = new QTreeWidget(parent);
  view->setRootIsDecorated(false);
  // Lets Qt measure one row for all, which holds only as long as every row has the same height.
  view->setUniformRowHeights(true);
  view->setHeaderHidden(c.Has("noheader"));
  view->header()->setSectionsClickable(!c.Has("nosortheader"));
  view->setSelectionMode(c.Has("singlesel") ? QAbstractItemView::SingleSelection
                                            : QAbstractItemView::ExtendedSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  const int id = c.id;
  QObject::connect(view, &QTreeWidget::itemSelectionChanged, view,
                   [notify, id] { notify(id, Notification::SelChange, 0); });
  QObject::connect(view, &QTreeWidget::itemDoubleClicked, view,
                   [notify, id] { notify(id, Notification::DoubleClicked, 0); });
  return view;
}

QWidget* MakeProgress(const DialogControl& c, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setOrientation(c.Has("vertical") ? Qt::Vertical : Qt::Horizontal);
  return bar;
}

QWidget* MakeDate(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  auto* date = new QDateEdit(parent);
  date->setCalendarPopup(!c.Has("updown"));
  date->setDisplayFormat(c.Has("longdate") ? "dddd, MMMM d, yyyy" : "M/d/yyyy");
  const int id = c.id;
  QObject::connect(date, &QDateEdit::userDateChanged, date,
                   [notify, id] { notify(id, Notification::DateTimeChange, 0); });
  return date;
}

QWidget* MakeCustom(const DialogControl& c, QWidget* parent) {
  auto it = CustomFactories().find(c.className);
  // The factory must return a widget: BuildDialogControls sets its properties and geometry without
  // a null test. A class with no factory gets the framed placeholder below, so the rest of the
  // dialog is still built.
  if (it != CustomFactories().end()) return it->second(c, parent);
  auto* placeholder = new QFrame(parent);
  placeholder->setFrameStyle(QFrame::Box | QFrame::Plain);
  placeholder->setProperty("className", Q(c.className));
  return placeholder;
}

QWidget* MakeControl(const DialogControl& c, QWidget* parent, const Notifier& notify) {
  switch (c.kind) {
    case ControlKind::Button: return MakeButton(c, parent, notify);
    case ControlKind::Check: return MakeCheck(c, parent, notify);
    case ControlKind::Radio: return MakeRadio(c, parent, notify);
    case ControlKind::GroupBox: return new GroupFrame(Q(c.text), parent);
    case ControlKind::Static: return MakeStatic(c, parent);
    case ControlKind::Edit: return MakeEdit(c, parent, notify);
    case ControlKind::Combo: return MakeCombo(c, parent, notify);
    case ControlKind::List: return MakeList(c, parent, notify);
    case ControlKind::ListView: return MakeListView(c, parent, notify);
    case ControlKind::Progress: return MakeProgress(c, parent);
    case ControlKind::Spin: return new SpinButton(c.id, notify, parent);
    case ControlKind::Date: return MakeDate(c, parent, notify);
    case ControlKind::Custom: return MakeCustom(c, parent);
  }
  // Reached only for a kind with no case above; the caller needs a widget for every control, to
  // keep its list in step with the template.
  return new QWidget(parent);
}

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::Static && kind != ControlKind::GroupBox &&
         kind != ControlKind::Progress && kind != ControlKind::Spin;
}

// A spin's buddy: with "autobuddy" the control before it in template order.
// With "alignright" or "alignleft" the spin moves into the buddy's rectangle,
// which gives up the spin's width.
void AttachSpin(SpinButton* spin, const DialogControl& c, QWidget* buddy) {
  if (!buddy || !c.Has("autobuddy")) return;
  spin->SetBuddy(buddy);
  spin->SetWritesBuddy(c.Has("setbuddyint"));
  if (c.Has("arrowkeys")) buddy->installEventFilter(spin);
  // Both new rectangles come from this copy of the buddy's first one. With a buddy at x 10, 60
  // wide, and a spin 15 wide, "alignright" leaves the buddy 45 wide and puts the spin at x 55. The
  // spin's own geometry must be set before, as its width is read here.
  QRect b = buddy->geometry();
  const int w = spin->width();
  if (c.Has("alignright")) {
    buddy->setGeometry(b.x(), b.y(), b.width() - w, b.height());
    spin->setGeometry(b.x() + b.width() - w, b.y(), w, b.height());
  } else if (c.Has("alignleft")) {
    buddy->setGeometry(b.x() + w, b.y(), b.width() - w, b.height());
    spin->setGeometry(b.x(), b.y(), w, b.height());
  }
}

}  // namespace

void RegisterCustomControl(const std::string& className, CustomControlFactory factory) {
  // Registering a name again replaces its factory for dialogs built later.
  CustomFactories()[className] = std::move(factory);
}

int ControlId(const QWidget* control) {
  const QVariant id = control ? control->property("ctlId") : QVariant();
  // -1 stands for a null pointer and for a widget without the "ctlId" property that
  // BuildDialogControls sets; a template control may also have -1 as its id.
  return id.isValid() ? id.toInt() : -1;
}

void BuildDialogControls(const DialogTemplate& dialog, QWidget* host, const Notifier& notify,
                         std::map<int, QWidget*>& byId) {
  host->setFont(qt::DialogFont(dialog.fontFace, dialog.fontPoints));
  host->setFixedSize(DluToPixelsX(dialog.cx), DluToPixelsY(dialog.cy));

  // Runs parallel to dialog.controls: entry i is the widget of control i. The mnemonic pass relies
  // on that, so every control is added, with an id or without.
  std::vector<QWidget*> widgets;
  std::vector<GroupFrame*> frames;
  QButtonGroup* radios = nullptr;
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& c = dialog.controls[i];
    QWidget* w = MakeControl(c, host, notify);
    w->setProperty("ctlId", c.id);
    QRect r = DluToPixels(c.x, c.y, c.cx, c.cy);
    if (c.kind == ControlKind::Combo) r.setHeight(std::min(r.height(), kComboClosedHeight));
    w->setGeometry(r);
    if (TakesFocus(c.kind)) w->setFocusPolicy(c.Has("tabstop") ? Qt::StrongFocus : Qt::ClickFocus);
    if (c.Has("disabled")) w->setEnabled(false);
    // A child hidden explicitly stays hidden when the host is shown; the others appear with it.
    if (c.Has("hidden")) w->hide();

    // Radios from one "group" flag to the next are one group.
    if (c.Has("group")) radios = nullptr;
    if (c.kind == ControlKind::Radio) {
      // A group is made only when its first radio comes. DataExchange::Radio also ends a group at
      // the next control of any kind with the flag, so the two rules must change together.
      if (!radios) {
        radios = new QButtonGroup(host);
        radios->setExclusive(true);
      }
      radios->addButton(static_cast<QRadioButton*>(w));
    }
    // widgets.back() is still the control before the spin, because the spin itself is added only
    // at the end of the loop body.
    if (c.kind == ControlKind::Spin && i > 0)
      AttachSpin(static_cast<SpinButton*>(w), c, widgets.back());
    if (auto* frame = qobject_cast<GroupFrame*>(w)) frames.push_back(frame);
    // emplace keeps the first entry, so when an id occurs twice, look-ups find the earlier
    // control. Controls with id -1 cannot be looked up.
    if (c.id != -1) byId.emplace(c.id, w);
    widgets.push_back(w);
  }

  // A static's mnemonic moves the focus to the next control that takes it.
  for (size_t i = 0; i < widgets.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(widgets[i]);
    const std::string& text = dialog.controls[i].text;
    // Frames and filled rectangles are no QLabel and drop out here, as do texts without an '&'.
    if (!label || dialog.controls[i].Has("noprefix") || text.find('&') == std::string::npos) continue;
    for (size_t k = i + 1; k < widgets.size(); ++k) {
      if (TakesFocus(dialog.controls[k].kind)) {
        label->setBuddy(widgets[k]);
        // The text is set again after the buddy, because a QLabel treats '&' as a mnemonic only
        // while it has one.
        SetControlText(label, Q(text));
        break;
      }
    }
  }

  // The first control of the template is the topmost; group frames lie behind all.
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) (*it)->raise();
  // Has to follow the raising above, which would otherwise lift a frame over the controls that
  // come after it in the template, such as those it surrounds.
  for (GroupFrame* frame : frames) frame->lower();
}

}  // namespace platform
