// A window's value table: members loaded from the source, shown in the
// window's units, checked against their range in stored units, read back
// exactly when the user left them alone, and stored with word of a change.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Bindings.h"
#include "platform/qt/Dialog.h"
#include "support/UiDriver.h"

namespace {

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
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
  // return the template.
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

// Values pass from Layer to these members with LoadBindings and to the controls with
// UpdateData(false); UpdateData(true) and StoreBindings take them back. The members stay in stored
// units, and only the text is converted.
class LayerWindow : public platform::Dialog {
 public:
  LayerWindow() : platform::Dialog(LayerForm()) {}
  void DoDataExchange(platform::DataExchange& dx) override;
  bool ShowsSI() const override { return si; }

  bool si = true;
  // These differ from Layer's starting numbers, so a load that did nothing would show.
  double thickness = 0, temperature = 0;
  int units = 0;
  std::string name;
};

// The limits are in stored units, here inches, whatever the window shows. A radio row names the
// first button of its group and holds the index of the chosen one, so 1 is SI.
const platform::Binding<LayerWindow, Layer> kRows[] = {
    {.id = 1001, .member = &LayerWindow::thickness, .field = &Layer::thickness, .unit = kThicknessUnit,
     .low = 0, .high = 40},
    {.id = 1003, .member = &LayerWindow::temperature, .field = &Layer::temperature, .unit = kTemperatureUnit},
    {.id = 1010, .member = &LayerWindow::units, .field = &Layer::units, .shown = platform::Shown::Radio},
    {.id = 1050, .member = &LayerWindow::name, .field = &Layer::name},
};

// Defined after the table, which itself needs the complete class for its member pointers.
void LayerWindow::DoDataExchange(platform::DataExchange& dx) { platform::ExchangeBindings(dx, *this, kRows); }

class Bindings : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  }
  platform::MessageRecorder recorder;
  // Declared after the recorder and so destroyed before it: the earlier service is back in place
  // while the recorder still exists.
  platform::ScopedService<platform::IMessageBox> boxes{recorder};
  Layer layer;
  LayerWindow window;
};

TEST_F(Bindings, ValuesShowInTheWindowsUnitsAndAnUntouchedOneComesBackExactly) {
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
  // This changes only the units member. ShowsSI follows si, which stays true, so 50.8 is still
  // read as millimetres: 50.8 / 25.4 = 2 in.
  drive.Click(1010);
  ASSERT_TRUE(window.UpdateData(true));
  EXPECT_DOUBLE_EQ(window.thickness, 2.0);
  EXPECT_TRUE(platform::StoreBindings(layer, window, kRows));
  EXPECT_DOUBLE_EQ(layer.thickness, 2.0);
  EXPECT_EQ(layer.units, 0);
  EXPECT_EQ(layer.temperature, 100.0);
}

TEST_F(Bindings, RangeHoldsInStoredUnitsAndTheMessageGivesItAsShown) {
  struct Case {
    bool si;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {true, "1016.5", "Please enter a number between 0 and 1016."},  // 40 in. = 1016 mm
      {false, "40.5", "Please enter a number between 0 and 40."},
  };
  for (const Case& c : cases) {
    // Set before the members are written to the controls, so that the text shown and the text read
    // back use the same units.
    window.si = c.si;
    platform::LoadBindings(layer, window, kRows);
    window.UpdateData(false);
    UiDriver(window).Type(1001, c.typed);
    // Scripted before UpdateData, which shows the box while it runs.
    recorder.Expect(c.message);
    EXPECT_FALSE(window.UpdateData(true)) << c.typed;
    EXPECT_EQ(recorder.Log().back().text, c.message);
  }
}

TEST_F(Bindings, AValueTheTextCannotHoldIsKeptWhileTheTextShowsIt) {
  window.si = false;
  layer.thickness = 0.1 + 0.2;  // 0.30000000000000004, shown as "0.3"
  platform::LoadBindings(layer, window, kRows);
  window.UpdateData(false);
  EXPECT_EQ(UiDriver(window).Text(1001), "0.3");
  // Parsing "0.3" would give a slightly smaller number than the stored one, and the store would
  // then report a change.
  ASSERT_TRUE(window.UpdateData(true));
  EXPECT_FALSE(platform::StoreBindings(layer, window, kRows)) << "nothing was edited";
  // Another text is the user's value.
  UiDriver(window).Enter(1001, "0.30");
  ASSERT_TRUE(window.UpdateData(true));
  EXPECT_EQ(window.thickness, 0.3);
}

}  // namespace
