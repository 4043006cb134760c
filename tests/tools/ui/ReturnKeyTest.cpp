// Return in a dialog ends the typing in the focused edit as a click on the
// button does: the edit's own check runs first (the focus staying in the
// edit), then the button that is default acts. A value typed and confirmed
// with Return is taken as one left with Tab before OK; a check that says
// something keeps the dialog open on what the edit holds now, with one box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>

#include "app/LayrixDoc.h"
#include "models/ui/TransferFunctionsDialog.h"
#include "platform/qt/Dialog.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "support/HmaFixtures.h"
#include "support/Projects.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "tools/ui/HMAMixDialog.h"
#include "tools/ui/RValueDesignDialog.h"

namespace {

// How the user leaves the edit and confirms.
enum class Confirm { TabThenOk, Return };

// Types `text` into edit `id` of the dialog shown and confirms as `how` says.
void TypeAndConfirm(platform::Dialog& dialog, int id, const char* text, Confirm how) {
  UiDriver drive(dialog);
  drive.Type(id, text);
  if (how == Confirm::Return) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  } else {
    drive.Leave(id);
    drive.Click(cmd::kOk);
  }
  UiDriver::Flush();
}

void PressReturn() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  UiDriver::Flush();
}

LayrixDocData TwoLifts(bool si) {
  CLayrixDoc doc;
  SetTwoLiftProject(doc);
  doc.BinderWarning = 0;
  doc.SIUnits = si;
  return doc;
}

LayrixDocData BaseOfTwoSubLayers() {
  LayrixDocData d = fixture::FirstDesign();
  fixture::SplitBaseIntoTwoSubLayers(d);
  return d;
}

int OpenHmaMix(CLayrixDoc& doc) { return EditHMAMix(doc, 0); }
int OpenSubLayers(CLayrixDoc& doc) { return EditSubLayers(doc, 1) ? cmd::kOk : cmd::kCancel; }

class ReturnKeyTest : public StrictMessagesTest {
 protected:
  // The project after `open` ran on `start` with its dialog driven by `drive`.
  static LayrixDocData After(const LayrixDocData& start, int (*open)(CLayrixDoc&),
                             const std::function<void(platform::Dialog&)>& drive, int& result) {
    CLayrixDoc doc;
    static_cast<LayrixDocData&>(doc) = start;
    platform::ScopedModalHook hook([&](QDialog& d) { drive(dynamic_cast<platform::Dialog&>(d)); });
    result = open(doc);
    return doc;
  }
};

// Each edit that stores its value only when it is left, in English units and
// SI: typed and confirmed with Return, the project is the one Tab and OK
// leave, to the bit, and differs from the project before.
TEST_F(ReturnKeyTest, AValueConfirmedWithReturnIsStoredAsWithTab) {
  using Hma = dlg::HmaMix;
  using Sub = dlg::MultiAggLayers;
  struct Case {
    const char* name;
    LayrixDocData start;
    int (*open)(CLayrixDoc&);
    int edit;
    const char* typed;
  };
  const Case cases[] = {
      {"HMA speed, mph", TwoLifts(false), OpenHmaMix, Hma::kSpeed, "45"},
      {"HMA lift 1, in.", TwoLifts(false), OpenHmaMix, Hma::kThickness1, "2.5"},
      {"HMA lift 2, in.", TwoLifts(false), OpenHmaMix, Hma::kThickness2, "4"},
      {"HMA speed, km/h", TwoLifts(true), OpenHmaMix, Hma::kSpeed, "80"},
      {"HMA lift 1, mm", TwoLifts(true), OpenHmaMix, Hma::kThickness1, "60"},
      {"HMA lift 2, mm", TwoLifts(true), OpenHmaMix, Hma::kThickness2, "90"},
      {"sub-layer 2, in.", BaseOfTwoSubLayers(), OpenSubLayers, Sub::kThickness2, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int tabbedResult = 0, returnedResult = 0;
    const LayrixDocData tabbed = After(
        c.start, c.open, [&](platform::Dialog& d) { TypeAndConfirm(d, c.edit, c.typed, Confirm::TabThenOk); },
        tabbedResult);
    const LayrixDocData returned = After(
        c.start, c.open, [&](platform::Dialog& d) { TypeAndConfirm(d, c.edit, c.typed, Confirm::Return); },
        returnedResult);
    EXPECT_EQ(tabbedResult, cmd::kOk);
    EXPECT_EQ(returnedResult, cmd::kOk);
    EXPECT_FALSE(tabbed == c.start) << "the typed value is stored";
    EXPECT_TRUE(returned == tabbed);
  }
  // The values themselves, for one row of each dialog.
  int result = 0;
  const LayrixDocData speed = After(
      TwoLifts(false), OpenHmaMix, [](platform::Dialog& d) { TypeAndConfirm(d, Hma::kSpeed, "45", Confirm::Return); },
      result);
  EXPECT_EQ(speed.mph, 45);
  const LayrixDocData sub = After(
      BaseOfTwoSubLayers(), OpenSubLayers,
      [](platform::Dialog& d) { TypeAndConfirm(d, Sub::kThickness2, "5", Confirm::Return); }, result);
  EXPECT_EQ(sub.m_SubLayerThickness(1, 1), 5);
  EXPECT_EQ(sub.H[1], 11);
}

// A speed out of range with Return: its box, the value held at the limit and
// the dialog still open with the focus in the edit; Return again closes it
// with the value held, and no second box.
TEST_F(ReturnKeyTest, AHeldValueKeepsTheDialogOpenOnItsBox) {
  using Hma = dlg::HmaMix;
  int result = 0;
  boxes.Expect("Traffic Speed must be no greater than 100 mph");
  const LayrixDocData after = After(
      TwoLifts(false), OpenHmaMix,
      [&](platform::Dialog& d) {
        TypeAndConfirm(d, Hma::kSpeed, "120", Confirm::Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(UiDriver(d).Text(Hma::kSpeed), "100");
        EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(Hma::kSpeed));
        EXPECT_EQ(boxes.Log().size(), 1u);
        PressReturn();
      },
      result);
  EXPECT_EQ(result, cmd::kOk);
  EXPECT_EQ(after.mph, 100);
  EXPECT_EQ(boxes.Log().size(), 1u);
}

// The R-value dialog's OK takes the field being typed in itself: with Return
// the field's check runs once before OK and again, as a no-op, in OK. A
// value refused with a box keeps the dialog open; the next Return closes it
// with no second box.
TEST_F(ReturnKeyTest, TheRValueDialogTakesTheFieldOnceWithoutASecondBox) {
  using Ids = dlg::RValueDesign;
  CLayrixDoc doc;
  doc.H[0] = 4;
  doc.m_LifetimeESALs = 1000000;
  doc.BinderWarning = 0;
  const auto run = [&](const std::function<void(platform::Dialog&)>& drive, bool& ok) {
    RValueDesignExchange design = RValueDesignExchangeOf(doc, "road.lyx");
    platform::ScopedModalHook hook([&](QDialog& d) { drive(dynamic_cast<platform::Dialog&>(d)); });
    ok = RunRValueDesignDialog(doc, design);
    return design;
  };
  bool tabbedOk = false, returnedOk = false;
  const RValueDesignExchange tabbed =
      run([](platform::Dialog& d) { TypeAndConfirm(d, Ids::kDesignEsals, "2.5", Confirm::TabThenOk); }, tabbedOk);
  const RValueDesignExchange returned =
      run([](platform::Dialog& d) { TypeAndConfirm(d, Ids::kDesignEsals, "2.5", Confirm::Return); }, returnedOk);
  EXPECT_TRUE(tabbedOk);
  EXPECT_TRUE(returnedOk);
  EXPECT_EQ(returned.esals, 2500000);
  EXPECT_EQ(returned.esals, tabbed.esals);
  EXPECT_TRUE(boxes.Log().empty());

  boxes.Expect("Average R-Value must be at least 0.");
  bool ok = false;
  const RValueDesignExchange held = run(
      [&](platform::Dialog& d) {
        TypeAndConfirm(d, Ids::kRValue, "-5", Confirm::Return);
        EXPECT_TRUE(d.isVisible()) << "the box is read before the dialog closes";
        EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(Ids::kRValue));
        PressReturn();
      },
      ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(held.rValueText, "0");
  EXPECT_EQ(boxes.Log().size(), 1u);
}

// Return presses the button that is default when the key comes: "Add" while
// a model name is typed. The model is added, the dialog stays open and the
// focus stays in the name.
TEST_F(ReturnKeyTest, ReturnPressesTheButtonThatIsDefaultThen) {
  using Tf = dlg::TransferFunctions;
  CLayrixDoc doc;
  doc.ResearchMode = 1;
  std::vector<std::string> models;
  bool stayedOpen = false, focusStayed = false;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CTransferFunctionsDialog&>(d);
    auto* name = dialog.Control<QComboBox>(Tf::kFatigueModel);
    ASSERT_NE(name, nullptr);
    name->setFocus(Qt::TabFocusReason);
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), "Mine");
    boxes.Expect(kAddModelMessage);
    PressReturn();
    stayedOpen = dialog.isVisible();
    focusStayed = QApplication::focusWidget() == name || QApplication::focusWidget() == name->lineEdit();
    for (const auto& model : dialog.Editor().models.fatigue) models.push_back(model.name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(EditTransferFunctions(doc, KimSite{}).dialogResult, cmd::kCancel);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(focusStayed);
  ASSERT_FALSE(models.empty());
  EXPECT_EQ(models.back(), "Mine");
}

}  // namespace
