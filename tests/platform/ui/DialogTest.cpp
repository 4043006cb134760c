// Dialogs from templates: the builder's geometry and controls, data exchange
// (value tables included), edit focus notifications, the modal and pop-up
// hooks, centring on the owner, and the Qt message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <locale.h>

#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Bindings.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtServices.h"
#include "support/Fakes.h"
#include "support/DialogTemplates.h"
#include "support/UiDriver.h"

namespace {

const char* const kForm =
    "dialog 900 \"Layer Inputs\" 200 120 font \"MS Sans Serif\" 8 popup caption sysmenu\n"
    "  static   -1   \"&Thickness:\"   7  7  40  8\n"
    "  edit     1001 \"\"             50  6  40 12 border tabstop\n"
    "  spin     1002 \"\"              0  0  10 12 autobuddy alignright setbuddyint arrowkeys\n"
    "  edit     1003 \"\"             50 22  40 12 border tabstop\n"
    "  groupbox -1   \"Units\"          5 38  90 40\n"
    "  radio    1010 \"English\"       10 48  60 10 group tabstop\n"
    "  radio    1011 \"SI\"            10 60  60 10\n"
    "  radio    1020 \"Days\"         110 48  40 10 group tabstop\n"
    "  radio    1021 \"Weeks\"        110 60  40 10\n"
    "  check    1030 \"Weekly\"       110 74  40 10 group tabstop\n"
    "  combo    1040 \"\"             110  6  80 60 droplist tabstop items \"Fall|Winter|Summer\"\n"
    "  edit     1050 \"\"             110 22  80 12 border tabstop\n"
    "  button   1    \"OK\"           40 100  50 14 default tabstop\n"
    "  button   2    \"Cancel\"      100 100  50 14 tabstop\n";

// A dialog whose members travel through data exchange.
class LayerDialog : public platform::Dialog {
 public:
  LayerDialog() : platform::Dialog(ParsedTemplate(kForm)) {
    OnNotify(1001, platform::Notification::KillFocus, [this] { events.push_back("kill 1001"); });
    OnNotify(1001, platform::Notification::SetFocus, [this] { events.push_back("set 1001"); });
    OnDeltaPos(1002, [this](int delta) { events.push_back("spin " + std::to_string(delta)); });
    OnClicked(1010, [this] { events.push_back("click 1010"); });
  }
  void DoDataExchange(platform::DataExchange& dx) override {
    dx.Text(1001, thickness);
    dx.MinMax(thickness, 0.0, 40.0);
    dx.Text(1003, layers);
    dx.MinMax(layers, 1, 5);
    dx.Radio(1010, units);
    dx.Radio(1020, seasonUnit);
    dx.Check(1030, weekly);
    dx.CBIndex(1040, season);
    dx.Text(1050, name);
  }
  double thickness = 1.5;
  int layers = 3;
  int units = 1;
  int seasonUnit = 0;
  int weekly = 1;
  int season = 2;
  std::string name = "Base";
  std::vector<std::string> events;
};

class Dialogs : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  }
  MessageRecorder recorder;
  platform::ScopedService<platform::IMessageBox> boxes{recorder};
};

TEST_F(Dialogs, ControlsSitAtTheirDialogUnitsInPixels) {
  LayerDialog dialog;
  // 6 x 13 base units: x = dlu * 6 / 4, y = dlu * 13 / 8, each edge rounded.
  EXPECT_EQ(dialog.Client()->size(), QSize(300, 195));
  EXPECT_EQ(dialog.ControlRect(1003), QRect(75, 36, 60, 19));   // 50,22 .. 90,34
  EXPECT_EQ(dialog.ControlRect(1030), QRect(165, 120, 60, 17));  // 110,74 .. 150,84 (136.5 rounds up)
  EXPECT_EQ(dialog.ControlRect(1), QRect(60, 163, 75, 22));      // 40,100 .. 90,114
  // The spin moves into its buddy's right end and the buddy gives up the room.
  EXPECT_EQ(dialog.ControlRect(1001), QRect(75, 10, 45, 19));
  EXPECT_EQ(dialog.ControlRect(1002), QRect(120, 10, 15, 19));
  // A combo box's template height is its dropped height; closed it is one line.
  EXPECT_EQ(dialog.ControlRect(1040).height(), 21);
  EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);
  EXPECT_EQ(dialog.ControlRect(4242), QRect());
  EXPECT_EQ(dialog.windowTitle(), "Layer Inputs");
  EXPECT_EQ(dialog.Client()->font().family(), "Liberation Sans");
  EXPECT_EQ(dialog.Client()->font().pixelSize(), 10);
}

TEST_F(Dialogs, BuilderMakesEachKindWithItsStyle) {
  LayerDialog dialog;
  auto* label = dialog.Client()->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->buddy(), dialog.GetDlgItem(1001));  // the mnemonic leads to the next field
  EXPECT_EQ(platform::ControlText(label), "&Thickness:");
  EXPECT_TRUE(dialog.Control<QPushButton>(1)->isDefault());
  EXPECT_FALSE(dialog.Control<QPushButton>(2)->isDefault());
  EXPECT_FALSE(dialog.Control<QComboBox>(1040)->isEditable());
  EXPECT_EQ(dialog.Control<QComboBox>(1040)->count(), 3);
  // Radios form one group from a "group" flag to the next.
  auto* english = dialog.Control<QRadioButton>(1010);
  auto* days = dialog.Control<QRadioButton>(1020);
  ASSERT_TRUE(english && days && english->group() && days->group());
  EXPECT_NE(english->group(), days->group());
  EXPECT_EQ(english->group()->buttons().size(), 2);
  // The group frame lies behind the controls it surrounds and takes no clicks.
  auto* frame = dialog.Client()->findChild<QGroupBox*>();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(dialog.Client()->children().indexOf(frame), 0);
  EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
  dialog.show();
  QTest::mouseClick(english, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(english->isChecked());
  EXPECT_EQ(dialog.events, std::vector<std::string>{"click 1010"});
}

TEST_F(Dialogs, DataExchangeWritesMembersAndReadsThemBack) {
  LayerDialog dialog;
  dialog.UpdateData(false);
  UiDriver drive(dialog);
  EXPECT_EQ(drive.Text(1001), "1.5");
  EXPECT_EQ(drive.Text(1003), "3");
  EXPECT_TRUE(drive.Checked(1011) && !drive.Checked(1010));
  EXPECT_TRUE(drive.Checked(1020));
  EXPECT_TRUE(drive.Checked(1030));
  EXPECT_EQ(drive.Text(1040), "Summer");
  EXPECT_EQ(drive.Text(1050), "Base");

  drive.Enter(1001, " 12.25 ");
  drive.Enter(1003, "+4");
  drive.Click(1010);
  drive.Click(1021);
  drive.Click(1030);
  drive.Pick(1040, 0);
  drive.Enter(1050, "Subbase");
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.thickness, 12.25);
  EXPECT_EQ(dialog.layers, 4);
  EXPECT_EQ(dialog.units, 0);
  EXPECT_EQ(dialog.seasonUnit, 1);
  EXPECT_EQ(dialog.weekly, 0);
  EXPECT_EQ(dialog.season, 0);
  EXPECT_EQ(dialog.name, "Subbase");
}

TEST_F(Dialogs, ReadingStopsAtTheFirstBadFieldWhichGetsTheFocus) {
  struct Case {
    const char* thickness;
    const char* layers;
    const char* message;
    int focused;
  };
  const Case cases[] = {
      {"1,5", "2", "Please enter a number.", 1001},  // a comma is not a decimal point
      {"", "2", "Please enter a number.", 1001},
      {"1.5x", "2", "Please enter a number.", 1001},
      {"inf", "2", "Please enter a number.", 1001},
      {"41", "2", "Please enter a number between 0 and 40.", 1001},
      {"2", "2.5", "Please enter an integer.", 1003},
      {"2", "6", "Please enter an integer between 1 and 5.", 1003},
      {"2", "99999999999", "Please enter an integer.", 1003},
  };
  for (const Case& c : cases) {
    LayerDialog dialog;
    dialog.UpdateData(false);
    UiDriver drive(dialog);
    drive.Enter(1001, c.thickness);
    drive.Enter(1003, c.layers);
    drive.Enter(1050, "changed");
    recorder.Expect(c.message);
    EXPECT_FALSE(dialog.UpdateData(true)) << c.thickness << " " << c.layers;
    EXPECT_EQ(dialog.Client()->focusWidget(), dialog.GetDlgItem(c.focused)) << c.message;
    auto* edit = dialog.Control<QLineEdit>(c.focused);
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(dialog.name, "Base") << "fields after the bad one stay unread";
    EXPECT_EQ(recorder.Log().back().text, c.message);
    EXPECT_EQ(recorder.Log().back().icon, platform::MbIcon::Exclamation);
  }
}

TEST(NumberText, DoublesAreWrittenAsTheOriginalWroteThem) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0.1, "0.1"},       {1.0 / 3, "0.333333333333333"},
                        {1e20, "1e+020"},    {-2.5e-7, "-2.5e-007"},
                        {123456.0, "123456"}, {1e15, "1e+015"}};
  for (const Case& c : cases) EXPECT_EQ(platform::FormatDoubleText(c.value), c.text);
}

TEST_F(Dialogs, EditsReportLosingTheFocusExceptToAPopup) {
  LayerDialog dialog;
  UiDriver drive(dialog);
  drive.Type(1001, "7");
  drive.Leave(1001);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"set 1001", "kill 1001"}));

  dialog.events.clear();
  QWidget* edit = dialog.GetDlgItem(1001);
  edit->setFocus(Qt::OtherFocusReason);
  QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(edit, &popupOut);
  EXPECT_EQ(dialog.events, std::vector<std::string>{"set 1001"});
}

TEST_F(Dialogs, SpinArrowsSendTheirStepAndWriteTheBuddy) {
  LayerDialog dialog;
  UiDriver drive(dialog);
  drive.Spin(1002, +1);
  drive.Spin(1002, +1);
  drive.Spin(1002, -1);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"spin 1", "spin 1", "spin -1"}));
  EXPECT_EQ(drive.Text(1001), "1");
  // The buddy's arrow keys step too.
  dialog.events.clear();
  QTest::keyClick(dialog.GetDlgItem(1001), Qt::Key_Up);
  EXPECT_EQ(dialog.events, std::vector<std::string>{"spin 1"});
}

TEST_F(Dialogs, ModalHookDrivesTheDialogAndOkClosesOnlyOnValidInput) {
  QWidget owner;
  owner.setFocusPolicy(Qt::StrongFocus);
  owner.show();
  QApplication::setActiveWindow(&owner);
  owner.setFocus();

  LayerDialog dialog;
  platform::ScopedModalHook hook([this](QDialog& shown) {
    auto& d = dynamic_cast<LayerDialog&>(shown);
    EXPECT_TRUE(d.isVisible());
    UiDriver drive(d);
    EXPECT_EQ(drive.Text(1001), "1.5");  // OnInitDialog wrote the members
    drive.Enter(1001, "99");
    recorder.Expect("between 0 and 40");
    drive.Click(1);
    EXPECT_TRUE(d.isVisible());
    drive.Enter(1001, "20");
    drive.Click(1);
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.thickness, 20.0);
  EXPECT_EQ(QApplication::focusWidget(), &owner);

  // Cancel keeps the members; a hook that leaves the dialog open cancels it.
  platform::ScopedModalHook cancel([](QDialog& shown) {
    UiDriver drive(dynamic_cast<LayerDialog&>(shown));
    drive.Enter(1001, "30");
  });
  EXPECT_EQ(dialog.DoModal(), 2);
  EXPECT_EQ(dialog.thickness, 20.0);
}

TEST_F(Dialogs, PopupChooserPicksAnItemAfterTheRouteUpdatedIt) {
  class Owner : public platform::CmdTarget {
   public:
    Owner() {
      OnCommand(33052, [] {});
      OnUpdate(33034, [](platform::CmdUI& ui) { ui.Enable(false); });
    }
  } owner;
  QMenu menu;
  for (int id : {33052, 33034})
    menu.addAction(platform::MakeCommandAction(id, QString::number(id), &menu, true, [](int) {}));
  bool grayedSeen = false;
  platform::ScopedPopupChooser chooser([&grayedSeen](QMenu& shown) {
    grayedSeen = !shown.actions()[1]->isEnabled() && shown.actions()[0]->isEnabled();
    return platform::CommandId(shown.actions()[0]);
  });
  EXPECT_EQ(platform::TrackPopupMenu(menu, QPoint(0, 0), {&owner}), 33052);
  EXPECT_TRUE(grayedSeen);
}

TEST(QtMessageBox, AnswersWithTheButtonPressedAndGivesTheFocusBack) {
  QWidget owner;
  auto* field = new QLineEdit(&owner);
  owner.show();
  QApplication::setActiveWindow(&owner);
  field->setFocus();

  platform::QtMessageBox boxes;
  std::string title, text;
  int buttonCount = 0;
  platform::ScopedModalHook hook([&](QDialog& shown) {
    auto& box = dynamic_cast<QMessageBox&>(shown);
    title = box.windowTitle().toStdString();
    text = box.text().toStdString();
    buttonCount = int(box.buttons().size());
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    box.button(QMessageBox::No)->click();
  });
  platform::MessageRequest request;
  request.text = "Save changes to <b>Layrix1</b>?";
  request.buttons = platform::MbButtons::YesNoCancel;
  request.defaultButton = 1;
  EXPECT_EQ(boxes.Show(request), platform::MbAnswer::No);
  EXPECT_EQ(title, "Layrix");
  EXPECT_EQ(text, request.text);
  EXPECT_EQ(buttonCount, 3);
  EXPECT_EQ(QApplication::focusWidget(), field);
}

// The window below a box keeps painting: what changes there while the box is
// open is drawn at once, not when the box has gone.
TEST(QtMessageBox, TheWindowBelowKeepsPaintingWhileItIsOpen) {
  QWidget owner;
  auto* field = new QLineEdit(&owner);
  owner.show();
  QApplication::setActiveWindow(&owner);
  struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } count;
  field->installEventFilter(&count);
  bool painted = false;
  platform::ScopedModalHook hook([&](QDialog& box) {
    count.paints = 0;
    field->setText("8.0");
    QApplication::processEvents();
    painted = count.paints > 0;
    box.done(QMessageBox::Ok);
  });
  platform::QtMessageBox().Show({"Value must be at least zero.", ""});
  EXPECT_TRUE(painted);
}

// Boxes and dialogs open over the centre of the window they belong to, and
// stay there when that window is moved while they are open (the window
// system may place the main window only after a start-up box opened).
TEST(Centring, BoxesAndDialogsOpenOverTheCentreOfTheirOwner) {
  QWidget owner;
  owner.setGeometry(300, 200, 400, 300);
  owner.show();
  QApplication::setActiveWindow(&owner);
  // Centre over centre, to the pixel (an odd difference of sizes rounds).
  const auto centred = [&owner](const QWidget& dialog) {
    const QRect a = dialog.frameGeometry(), b = owner.frameGeometry();
    return std::abs(2 * a.x() + a.width() - 2 * b.x() - b.width()) <= 1 &&
           std::abs(2 * a.y() + a.height() - 2 * b.y() - b.height()) <= 1;
  };

  QRect boxAtFirst;
  bool boxFollowed = false;
  platform::ScopedModalHook hook([&](QDialog& box) {
    boxAtFirst = box.frameGeometry();
    EXPECT_TRUE(centred(box));
    owner.move(owner.pos() + QPoint(50, 30));
    boxFollowed = centred(box);
    box.done(QMessageBox::Ok);
  });
  platform::QtMessageBox().Show({"File not saved.", "Layrix Save Image"});
  EXPECT_FALSE(boxAtFirst.isEmpty());
  EXPECT_TRUE(boxFollowed);

  LayerDialog dialog;  // made without a parent, as the program's dialogs are
  bool dialogCentred = false;
  platform::ScopedModalHook dialogHook([&](QDialog& shown) {
    dialogCentred = centred(shown);
    shown.done(2);
  });
  dialog.DoModal();
  EXPECT_TRUE(dialogCentred);
}

// The window system frames a window only once it is shown: until then its
// frame is taken to be its owner's, so that a dialog placed before then
// (as it is, from its show event) lies wholly on the screen, title bar too.
TEST(Centring, AWindowNotYetFramedIsGivenItsOwnersFrame) {
  QWidget owner;
  owner.setGeometry(300, 200, 400, 300);
  owner.show();
  const QSize frame = owner.frameGeometry().size() - owner.size();
  ASSERT_FALSE(frame.isEmpty()) << "the platform frames no window";
  QDialog dialog;
  dialog.resize(200, 100);
  EXPECT_EQ(platform::FramedSize(dialog, &owner), QSize(200, 100) + frame);
  dialog.show();
  EXPECT_EQ(platform::FramedSize(dialog, &owner), dialog.frameGeometry().size());
  QDialog frameless(nullptr, Qt::FramelessWindowHint);
  frameless.resize(200, 100);
  EXPECT_EQ(platform::FramedSize(frameless, &owner), QSize(200, 100));
}

// A box is at least as wide as its caption as the window system draws it
// (bold, up to 13 pixels, beside its icon and three buttons), so a short
// message does not cut the caption to its first letter.
TEST(QtMessageBox, IsAtLeastAsWideAsItsCaption) {
  QFont caption = QApplication::font();
  caption.setBold(true);
  caption.setPixelSize(13);
  const QFontMetrics metrics(caption);
  const std::pair<const char*, const char*> boxes[] = {
      {"File not saved.", "Layrix Save Image"},
      {"Go to the image file location to view the image.", "No Default Image Viewer Detected"},
      {"Layrix must be in Research Mode to make this selection.", ""},
  };
  for (const auto& [text, title] : boxes) {
    int width = 0;
    QString shownTitle;
    platform::ScopedModalHook hook([&](QDialog& box) {
      width = box.width();
      shownTitle = box.windowTitle();
      box.done(QMessageBox::Ok);
    });
    platform::QtMessageBox().Show({text, title});
    EXPECT_GE(width, metrics.horizontalAdvance(shownTitle) + 100) << title;
  }
}

// A window's value table: members loaded from the source, shown in the
// window's units, checked against their range in stored units, read back
// exactly when the user left them alone, and stored with word of a change.
// The source the window edits (stored in US customary units).
struct Layer {
  double thickness = 4;      // in.
  double temperature = 100;  // °F
  int units = 1;
  std::string name = "Base";
};

platform::DialogTemplate LayerForm() {
  platform::DialogTemplate dialog;
  std::string error;
  EXPECT_TRUE(platform::ParseDialogTemplate(
      "dialog 902 \"Layer\" 200 100\n"
      "  edit   1001 \"\"        50  6 40 12 border tabstop\n"
      "  edit   1003 \"\"        50 22 40 12 border tabstop\n"
      "  radio  1010 \"English\" 10 48 60 10 group tabstop\n"
      "  radio  1011 \"SI\"      10 60 60 10\n"
      "  edit   1050 \"\"       110 22 80 12 border tabstop\n",
      dialog, error))
      << error;
  return dialog;
}

class LayerWindow : public platform::Dialog {
 public:
  LayerWindow() : platform::Dialog(LayerForm()) {}
  void DoDataExchange(platform::DataExchange& dx) override;
  bool ShowsSI() const override { return si; }

  bool si = true;
  double thickness = 0, temperature = 0;
  int units = 0;
  std::string name;
};

const platform::Binding<LayerWindow, Layer> kRows[] = {
    {.id = 1001, .member = &LayerWindow::thickness, .field = &Layer::thickness, .unit = kThicknessUnit,
     .low = 0, .high = 40},
    {.id = 1003, .member = &LayerWindow::temperature, .field = &Layer::temperature, .unit = kTemperatureUnit},
    {.id = 1010, .member = &LayerWindow::units, .field = &Layer::units, .shown = platform::Shown::Radio},
    {.id = 1050, .member = &LayerWindow::name, .field = &Layer::name},
};

void LayerWindow::DoDataExchange(platform::DataExchange& dx) { platform::ExchangeBindings(dx, *this, kRows); }

TEST_F(Dialogs, BoundValuesShowInTheWindowsUnitsAndAnUntouchedOneComesBackExactly) {
  Layer layer;
  LayerWindow window;
  platform::LoadBindings(layer, window, kRows);
  window.UpdateData(false);
  UiDriver drive(window);
  // 4 in. = 101.6 mm; 100 °F = (100 - 32) * 5/9 °C.
  EXPECT_EQ(drive.Text(1001), "101.6");
  EXPECT_EQ(drive.Text(1003), "37.7777777777778");
  EXPECT_TRUE(drive.Checked(1011));
  EXPECT_EQ(drive.Text(1050), "Base");

  // 101.6 mm converted back would be 3.9999999999999996 in.: an untouched
  // text must give the stored value itself, and no change.
  ASSERT_TRUE(window.UpdateData(true));
  EXPECT_EQ(window.thickness, 4.0);
  EXPECT_EQ(window.temperature, 100.0);
  EXPECT_FALSE(platform::StoreBindings(layer, window, kRows));

  drive.Enter(1001, "50.8");
  drive.Click(1010);
  ASSERT_TRUE(window.UpdateData(true));
  EXPECT_DOUBLE_EQ(window.thickness, 2.0);
  EXPECT_TRUE(platform::StoreBindings(layer, window, kRows));
  EXPECT_DOUBLE_EQ(layer.thickness, 2.0);
  EXPECT_EQ(layer.units, 0);
  EXPECT_EQ(layer.temperature, 100.0);
}

TEST_F(Dialogs, BoundRangeHoldsInStoredUnitsAndTheMessageGivesItAsShown) {
  struct Case {
    bool si;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {true, "1016.5", "Please enter a number between 0 and 1016."},  // 40 in. = 1016 mm
      {false, "40.5", "Please enter a number between 0 and 40."},
  };
  Layer layer;
  LayerWindow window;
  for (const Case& c : cases) {
    window.si = c.si;
    platform::LoadBindings(layer, window, kRows);
    window.UpdateData(false);
    UiDriver(window).Type(1001, c.typed);
    recorder.Expect(c.message);
    EXPECT_FALSE(window.UpdateData(true)) << c.typed;
    EXPECT_EQ(recorder.Log().back().text, c.message);
  }
}

TEST_F(Dialogs, BoundValueTheTextCannotHoldIsKeptWhileTheTextShowsIt) {
  Layer layer;
  LayerWindow window;
  window.si = false;
  layer.thickness = 0.1 + 0.2;  // 0.30000000000000004, shown as "0.3"
  platform::LoadBindings(layer, window, kRows);
  window.UpdateData(false);
  EXPECT_EQ(UiDriver(window).Text(1001), "0.3");
  ASSERT_TRUE(window.UpdateData(true));
  EXPECT_FALSE(platform::StoreBindings(layer, window, kRows)) << "nothing was edited";
  // Another text is the user's value.
  UiDriver(window).Enter(1001, "0.30");
  ASSERT_TRUE(window.UpdateData(true));
  EXPECT_EQ(window.thickness, 0.3);
}

// The test main runs under de_DE.UTF-8, as a German user would.
TEST(NumberLocale, CLibraryNumbersStayInTheCLocaleUnderAGermanUser) {
  locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  ASSERT_NE(german, static_cast<locale_t>(0)) << "the de_DE.UTF-8 locale is not installed";
  freelocale(german);
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "de_DE.UTF-8");  // the environment took effect
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 1.5);
  EXPECT_STREQ(text, "1.50");
  EXPECT_EQ(std::strtod("2.75", nullptr), 2.75);
  EXPECT_EQ(QLocale().toString(1.5), "1.5");
}

}  // namespace
