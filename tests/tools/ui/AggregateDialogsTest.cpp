// The aggregate dialogs: the modulus equation opens on the set it uses and
// hands back only what was edited; the properties dialog keeps the record at
// full precision, checks the gradation and switches units and charts; the
// SWCC grid validates, sorts and drops blank rows; at the Basic and
// Intermediate levels it only shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QMenuBar>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/Sieves.h"
#include "base/Numbers.h"
#include "engine/FormulasMaterials.h"
#include "grid/GridWindow.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"
#include "support/Fakes.h"
#include "support/StrictMessages.h"
#include "support/TempFolder.h"
#include "support/UiDriver.h"
#include "tools/ui/AggModulusEquationDialog.h"
#include "tools/ui/AggModulusOutputDialog.h"
#include "tools/ui/AggPropertiesDialog.h"
#include "tools/ui/SWCCDialog.h"

namespace {

using EqIds = dlg::AggModulusEquation;
using PropIds = dlg::AggProperties;
using SwccIds = dlg::Swcc;

// The dialog as painted, saved for a person to look at when LAYRIX_SHOT_DIR
// names a folder.
void Look(QWidget& dialog, const char* name) {
  const QImage image = dialog.grab().toImage();
  if (const char* dir = std::getenv("LAYRIX_SHOT_DIR")) image.save(QString(dir) + "/" + name + ".png");
}

// Whether the SWCC curve's blue shows anywhere in the dialog.
bool ShowsCurveBlue(QWidget& dialog) {
  const QImage image = dialog.grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor(0, 0, 255)) return true;
  return false;
}

// Chooses the command in the dialog's menu bar, as the user does; false when
// the dialog has no menu or the menu does not offer it.
bool ChooseFromMenu(platform::Dialog& dialog, int command) {
  if (!dialog.DialogMenuBar()) return false;
  for (QAction* entry : dialog.DialogMenuBar()->actions()) {
    std::vector<QAction*> actions = entry->menu() ? platform::CommandActionsOf(entry->menu()) : std::vector{entry};
    for (QAction* action : actions)
      if (platform::CommandId(action) == command) {
        action->trigger();
        return true;
      }
  }
  return false;
}

class AggregateDialogsTest : public StrictMessagesTest {};

AggregateEquationEdit DefaultEquation(bool si = false) {
  AggregateEquationEdit e;
  e.materialClass = 2;
  e.si = si;
  e.captureName = "road";
  return e;  // all zero: the dialog loads the defaults
}

std::string KText(double k) { return DoubleToText(true, k, 4, true, false); }

// ---- the modulus equation

TEST_F(AggregateDialogsTest, EquationOpensOnTheUserSetComputesWithTheSetShownAndKeepsTheUsers) {
  AggregateEquationEdit e = DefaultEquation();
  DefaultAggregateModulusCoefficients(e.userCoefficients.data());
  DefaultAggregateProperties(2, e.properties.data());
  e.userCoefficients[0] = 0.2;  // c10
  const AggregateKResult used = ComputeAggregateKValues(e.userCoefficients.data(), e.properties.data());
  double defaults[21];
  DefaultAggregateModulusCoefficients(defaults);
  const AggregateKResult shipped = ComputeAggregateKValues(defaults, e.properties.data());
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CAggModulusEquationDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(d.windowTitle().toStdString(), "Layrix - Aggregate Resilient Modulus Equation");
    EXPECT_TRUE(drive.Checked(EqIds::kSourceUser));
    EXPECT_TRUE(drive.Enabled(EqIds::kC10));
    EXPECT_EQ(drive.Text(EqIds::kC10), "0.2");
    EXPECT_EQ(drive.Text(EqIds::kK1), KText(used.k[0]));
    Look(dialog, "equation-user");
    // "Layrix" shows the defaults, locked, and computes with them.
    drive.Click(EqIds::kSourceLayrix);
    EXPECT_FALSE(drive.Enabled(EqIds::kC10));
    EXPECT_EQ(drive.Text(EqIds::kC10), "0.132");
    EXPECT_EQ(drive.Text(EqIds::kK1), KText(shipped.k[0]));
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditAggregateEquation(e), cmd::kOk);
  EXPECT_EQ(e.userCoefficients[0], 0.2) << "OK under \"Layrix\" keeps the user's own set";
  EXPECT_NE(KText(used.k[0]), KText(shipped.k[0]));
}

TEST_F(AggregateDialogsTest, EquationKeepsUneditedPropertiesAtFullPrecision) {
  AggregateEquationEdit e = DefaultEquation(/*si=*/true);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CAggModulusEquationDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_TRUE(drive.Checked(EqIds::kSourceLayrix));
    EXPECT_EQ(drive.Text(EqIds::kGammaMax), "2057");  // 128.39 pcf x 16.01846
    EXPECT_EQ(drive.Text(EqIds::kK1), "1.547");
    EXPECT_EQ(drive.Text(EqIds::kK2), "0.797");
    EXPECT_EQ(drive.Text(EqIds::kK3), "2.887");
    Look(dialog, "equation-si");
    drive.Leave(EqIds::kWOpt);  // passing through an edit changes nothing
    drive.Leave(EqIds::kGammaD);
    drive.Enter(EqIds::kGammaMax, "2000");
    drive.Enter(EqIds::kW, "7.1666");
    EXPECT_EQ(drive.Text(EqIds::kW), "7.167");
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditAggregateEquation(e), cmd::kOk);
  EXPECT_EQ(e.properties[3], 8.653);
  EXPECT_EQ(e.properties[6], 128.39);
  EXPECT_EQ(e.properties[4], 124.9);  // 2000 kg/m3 in pcf, 4 significant digits
  EXPECT_EQ(e.properties[5], 7.167);
  EXPECT_EQ(e.properties[2], 424.809);
}

// A source property below 0 is refused and the value before comes back.
TEST_F(AggregateDialogsTest, EquationRefusesNegativeSourceProperties) {
  AggregateEquationEdit e = DefaultEquation();
  boxes.Expect("Flat and Elongation Ratio must be at least 0.");
  boxes.Expect("Percent passing No. 200 (0.075 mm) sieve must be at least 0.");
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CAggModulusEquationDialog&>(d));
    drive.Enter(EqIds::kFE, "-5");
    EXPECT_EQ(drive.Text(EqIds::kFE), "4.11");
    drive.Enter(EqIds::kP200, "-0.1");
    EXPECT_EQ(drive.Text(EqIds::kP200), "6.351");
    drive.Enter(EqIds::kST, "0");  // 0 is taken
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditAggregateEquation(e), cmd::kOk);
  EXPECT_EQ(e.properties[0], 4.11);
  EXPECT_EQ(e.properties[13], 6.351);
  EXPECT_EQ(e.properties[1], 0.0);
}

TEST_F(AggregateDialogsTest, EquationWithoutValuesShowsBlankKsAndSaysWhy) {
  AggregateEquationEdit e = DefaultEquation();
  DefaultAggregateProperties(2, e.properties.data());
  e.properties[12] = 0.0;  // P40
  boxes.Expect("No. 40");
  boxes.Expect("uniformity");
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CAggModulusEquationDialog&>(d));
    for (int id : {EqIds::kK1, EqIds::kK2, EqIds::kK3}) EXPECT_EQ(drive.Text(id), "");
    drive.Enter(EqIds::kP40, "18.3");
    drive.Enter(EqIds::kCU, "1");
    drive.Click(EqIds::kCalculate);
    EXPECT_EQ(drive.Text(EqIds::kK1), "");
    // Restore Defaults resets the properties only.
    drive.Click(EqIds::kRestoreDefaults);
    EXPECT_EQ(drive.Text(EqIds::kCU), "1.27");
    drive.Click(EqIds::kCalculate);
    EXPECT_EQ(drive.Text(EqIds::kK1), "1.547");
    drive.Click(cmd::kCancel);
  });
  EXPECT_EQ(EditAggregateEquation(e), cmd::kCancel);
  EXPECT_EQ(e.properties[12], 0.0);
}

// ---- the aggregate properties

AggregateEdit BaseLayer(int level) {
  AggregateEdit e;
  e.materialCaption = "Material: Druvo Class 5";
  e.captureName = "road";
  e.designLevel = level;
  e.materialClass = 2;
  e.combinedClass = 2;
  e.defaults = DefaultAggregateClassSet(0, 2);
  e.gradation = e.defaults.gradation;
  e.gsb = e.defaults.gsb;
  e.ksatMmH = e.defaults.ksatMmH;
  e.swcc = e.defaults.swcc;
  return e;  // record and coefficients empty: the dialog loads the defaults
}

TEST_F(AggregateDialogsTest, PropertiesCheckTheGradationAndKeepTheRecordAtFullPrecision) {
  AggregateEdit e = BaseLayer(1);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CAggPropertiesDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(d.windowTitle().toStdString(), "Layrix - Aggregate Properties");
    for (int id : {PropIds::kSwccDetails, PropIds::kGsb, PropIds::kKsat, PropIds::kViewSwcc, PropIds::kAlpha})
      EXPECT_FALSE(drive.Visible(id)) << id;
    EXPECT_EQ(drive.Text(PropIds::kOptimumMoisture), "8.65");  // shown to 3 significant digits
    EXPECT_EQ(drive.Text(PropIds::kMaxDryDensity), "128.4");
    drive.Enter(PropIds::kPercent0, "120");
    EXPECT_EQ(drive.Text(PropIds::kPercent0), "100");
    drive.Enter(PropIds::kPercent3, "80");  // above row 2's 68
    EXPECT_EQ(drive.Text(PropIds::kPercent3), "68");
    // The list of a row offers only sieves finer than the row above.
    auto* row1 = dialog.Control<QComboBox>(PropIds::kSieve1);
    EXPECT_EQ(row1->itemText(0).toStdString(), SieveName(false, 5));
    Look(dialog, "properties-gradation");
    drive.Enter(PropIds::kPercent3, "53");
    drive.Leave(PropIds::kOptimumMoisture);
    drive.Leave(PropIds::kMaxDryDensity);
    drive.Enter(PropIds::kMoisture, "7.5");
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditAggregateProperties(e), cmd::kOk);
  EXPECT_EQ(e.record[3], 8.653);   // not the 8.65 shown
  EXPECT_EQ(e.record[4], 128.39);  // not the 128.4 shown
  EXPECT_EQ(e.record[5], 7.5);
  EXPECT_EQ(e.record[0], 4.11);
  EXPECT_EQ(e.coefficients[0], 0.132);
  // 50 and 25.0 mm from the table through (62.5, 100), then 2.00, 0.425, 0.075 mm.
  EXPECT_EQ(e.record[9], 100.0);
  EXPECT_EQ(e.record[10], 100.0);
  EXPECT_EQ(e.record[11], 38.0);
  EXPECT_EQ(e.record[12], 20.0);
  EXPECT_EQ(e.record[13], 5.0);
}

TEST_F(AggregateDialogsTest, PropertiesSwitchUnitsAndShowTheSwccAtTheAdvancedLevel) {
  AggregateEdit e = BaseLayer(2);
  platform::ScopedModalHook hook([&](QDialog& d) {
    if (auto* swcc = dynamic_cast<CSWCCDialog*>(&d)) {
      UiDriver drive(*swcc);
      EXPECT_TRUE(drive.Checked(SwccIds::kSI));
      EXPECT_EQ(swcc->Grid().GetItemText(3, 0), "10");
      swcc->Grid().OnEndEditCell(3, 1, "0.12");
      drive.Click(cmd::kOk);
      return;
    }
    auto& dialog = dynamic_cast<CAggPropertiesDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_TRUE(drive.Visible(PropIds::kSwccDetails));
    EXPECT_EQ(drive.Text(PropIds::kKsat), "3");  // 38.1 mm/h in ft/day
    EXPECT_EQ(drive.Text(PropIds::kKsatUnit), "ft/day");
    drive.Click(PropIds::kSI);
    EXPECT_EQ(drive.Text(PropIds::kMaxDryDensity), "2057");
    EXPECT_EQ(drive.Text(PropIds::kKsat), "38.1");
    EXPECT_EQ(drive.Text(PropIds::kKsatUnit), "mm/h");
    drive.Click(PropIds::kSwccDetails);
    EXPECT_TRUE(drive.Checked(PropIds::kViewSwcc));
    Look(dialog, "properties-swcc");
    EXPECT_TRUE(ShowsCurveBlue(dialog));
    drive.Click(PropIds::kEnglish);
    EXPECT_EQ(drive.Text(PropIds::kMaxDryDensity), "128.4");
    drive.Click(PropIds::kViewGradation);
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditAggregateProperties(e), cmd::kOk);
  EXPECT_EQ(e.record[4], 128.39);  // the unit switches left it alone
  EXPECT_EQ(e.swcc.water[2], 0.12);
  EXPECT_EQ(e.units, 0);
}

TEST_F(AggregateDialogsTest, PropertiesDrawNoSwccCurveWithoutAReferenceWaterContent) {
  AggregateEdit e = BaseLayer(2);
  e.swcc.water[0] = 0.0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CAggPropertiesDialog&>(d);
    UiDriver drive(dialog);
    drive.Click(PropIds::kViewSwcc);
    Look(dialog, "properties-swcc-no-reference");
    EXPECT_FALSE(ShowsCurveBlue(dialog));
    drive.Click(cmd::kCancel);
  });
  EXPECT_EQ(EditAggregateProperties(e), cmd::kCancel);
}

// Screen Capture in the menus of the properties dialog and of the SWCC
// dialog it opens saves each dialog under the project's name.
TEST_F(AggregateDialogsTest, ScreenCaptureFromThePropertiesAndSwccMenusSavesEachDialog) {
  TempFolder folder;
  ScriptedFileDialog files;
  RecordingShell shell;
  platform::ScopedService<platform::IFileDialog> installedFiles{files};
  platform::ScopedService<platform::IShell> installedShell{shell};
  const std::string grad = (folder / "road_Grad.bmp").string(), swcc = (folder / "road_SWCC.bmp").string();
  files.Answer(grad);
  files.Answer(swcc);
  std::map<std::string, QSize> sizes;
  AggregateEdit e = BaseLayer(2);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<platform::Dialog&>(d);
    const bool isSwcc = dynamic_cast<CSWCCDialog*>(&d) != nullptr;
    sizes[isSwcc ? swcc : grad] = dialog.size();
    EXPECT_TRUE(ChooseFromMenu(dialog, cmd::kScreenCapture)) << d.windowTitle().toStdString();
    if (!isSwcc) UiDriver(dialog).Click(PropIds::kSwccDetails);
    UiDriver(dialog).Click(cmd::kCancel);
  });
  EXPECT_EQ(EditAggregateProperties(e), cmd::kCancel);
  ASSERT_EQ(files.requests.size(), 2u);
  EXPECT_EQ(files.requests[0].proposedName, "road_Grad.bmp");
  EXPECT_EQ(files.requests[1].proposedName, "road_SWCC.bmp");
  for (const std::string& file : {grad, swcc}) {
    QImageReader reader(QString::fromStdString(file));
    EXPECT_EQ(reader.size(), sizes[file]) << file;
  }
  EXPECT_EQ(shell.opened, (std::vector<std::string>{grad, swcc}));
}

TEST_F(AggregateDialogsTest, ModulusDetailsHandsTheRecordToTheEquationAndTakesItBack) {
  AggregateEdit e = BaseLayer(1);
  platform::ScopedModalHook hook([&](QDialog& d) {
    if (auto* equation = dynamic_cast<CAggModulusEquationDialog*>(&d)) {
      UiDriver drive(*equation);
      EXPECT_EQ(drive.Text(EqIds::kP200), "5");  // the stored gradation's 0.075 mm
      drive.Enter(EqIds::kFE, "3.5");
      drive.Click(cmd::kOk);
      return;
    }
    UiDriver drive(dynamic_cast<CAggPropertiesDialog&>(d));
    drive.Click(PropIds::kModulusDetails);
    drive.Click(cmd::kCancel);
  });
  EXPECT_EQ(EditAggregateProperties(e), cmd::kCancel);
  EXPECT_EQ(e.record[0], 0.0);  // Cancel: nothing back
}

// ---- the SWCC points

SwccEdit SwccOf(int level, SwccPoints points) {
  SwccEdit s;
  s.materialCaption = "Material: Druvo Class 5";
  s.designLevel = level;
  s.units = 1;
  s.points = std::move(points);
  s.defaults = DefaultAggregateClassSet(0, 2).swcc;
  return s;
}

TEST_F(AggregateDialogsTest, SwccOkDropsConsecutiveBlankRowsAndSorts) {
  SwccEdit s = SwccOf(2, {{50, -1, -1, 0, 10}, {0.05, -1, -1, 0.2, 0.1}});
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CSWCCDialog&>(d);
    EXPECT_EQ(dialog.Grid().GetRowCount(), 7);  // header, five points, entry row
    EXPECT_EQ(dialog.Grid().GetItemText(2, 0), "");
    Look(dialog, "swcc-advanced");
    UiDriver(dialog).Click(cmd::kOk);
  });
  ASSERT_EQ(EditSwcc(s), cmd::kOk);
  EXPECT_EQ(s.points.suction, (std::vector<double>{0, 10, 50}));
  EXPECT_EQ(s.points.water, (std::vector<double>{0.2, 0.1, 0.05}));
}

TEST_F(AggregateDialogsTest, SwccRefusesAHalfBlankRowAndOffersTheZeroSuctionPoint) {
  SwccEdit s = SwccOf(2, {{10, 30}, {0.1, -1}});
  s.units = 0;
  boxes.Expect("Enter data in blank cell(s) or delete the row(s).");
  boxes.Expect("There is no moisture content for Zero Pressure.", platform::MbAnswer::Yes);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CSWCCDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(dialog.Grid().GetItemText(0, 0), "\nPressure (psi)");
    drive.Click(cmd::kOk);
    ASSERT_TRUE(dialog.isVisible());
    dialog.Grid().OnEndEditCell(2, 1, "0.05");
    // 10 psi typed in the entry row is held in kPa.
    dialog.Grid().OnEndEditCell(3, 0, "10");
    dialog.Grid().OnEndEditCell(3, 1, "0.04");
    EXPECT_EQ(dialog.Grid().GetRowCount(), 5);
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditSwcc(s), cmd::kOk);
  ASSERT_EQ(s.points.Count(), 4);
  EXPECT_EQ(s.points.suction[0], 0.0);
  EXPECT_EQ(s.points.water[0], 0.1);
  EXPECT_EQ(s.points.suction[2], 30.0);  // the points came in kPa
  EXPECT_DOUBLE_EQ(s.points.suction[3], 68.94757);  // 10 psi
  EXPECT_EQ(s.points.water[3], 0.04);
}

// A cell whose text is no number, or a value below 0 (the mark of a blank
// cell), is refused; the cell shows its value before.
TEST_F(AggregateDialogsTest, SwccRefusesTextThatIsNoNumberAndValuesBelowZero) {
  SwccEdit s = SwccOf(2, {{0, 10}, {0.2, 0.1}});
  boxes.Expect("Please enter a number.");
  boxes.Expect("Suction must be at least 0.");
  boxes.Expect("Water content must be at least 0.");
  boxes.Expect("Please enter a number.");
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CSWCCDialog&>(d);
    dialog.Grid().OnEndEditCell(2, 0, "abc");
    EXPECT_EQ(dialog.Grid().GetItemText(2, 0), "10");
    dialog.Grid().OnEndEditCell(2, 0, "-5");
    EXPECT_EQ(dialog.Grid().GetItemText(2, 0), "10");
    dialog.Grid().OnEndEditCell(1, 1, "-0.2");
    EXPECT_EQ(dialog.Grid().GetItemText(1, 1), "0.2000");
    // Nothing typed into the entry row grows the grid.
    dialog.Grid().OnEndEditCell(3, 0, "x");
    EXPECT_EQ(dialog.Grid().GetItemText(3, 0), "");
    EXPECT_EQ(dialog.Grid().GetRowCount(), 4);
    dialog.Grid().OnEndEditCell(2, 0, "1,010");  // thousands commas are taken
    UiDriver(dialog).Click(cmd::kOk);
  });
  ASSERT_EQ(EditSwcc(s), cmd::kOk);
  EXPECT_EQ(s.points.suction, (std::vector<double>{0, 1010}));
  EXPECT_EQ(s.points.water, (std::vector<double>{0.2, 0.1}));
}

TEST_F(AggregateDialogsTest, SwccPastedLinesPastTheEndGrowTheGrid) {
  SwccEdit s = SwccOf(2, {});
  MemoryClipboard clipboard;
  clipboard.text = "0\t0.2\n10\t0.1\n100\t0.05";
  platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CSWCCDialog&>(d);
    EXPECT_EQ(dialog.Grid().GetRowCount(), 2);  // header and entry row
    dialog.Grid().SetFocusCell(1, 0);
    dialog.Grid().SetSelectedRange(1, 0, 1, 0);
    EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
    EXPECT_EQ(dialog.Grid().GetRowCount(), 5);  // three points and a new entry row
    UiDriver(dialog).Click(cmd::kOk);
  });
  ASSERT_EQ(EditSwcc(s), cmd::kOk);
  EXPECT_EQ(s.points.suction, (std::vector<double>{0, 10, 100}));
  EXPECT_EQ(s.points.water, (std::vector<double>{0.2, 0.1, 0.05}));
}

// The clipboard pasted into the entry row (row 3) of a grid of two points,
// by Ctrl+V or by Edit > Paste.
void PasteAtEntryRow(CSWCCDialog& dialog, bool ctrlV) {
  grid::CGridCtrl& grid = dialog.Grid();
  grid.SetFocusCell(3, 0);
  grid.SetSelectedRange(3, 0, 3, 0);
  if (ctrlV) grid.OnKeyDown('V', grid::MK_CONTROL);
  else EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
}

// Points copied from a spreadsheet that writes decimal commas are refused
// whole, by Edit > Paste and by Ctrl+V alike, before the grid makes room for
// them: the first such cell is named, no cell changes and no row is added
// ("0,25" was 25). A cell typed with one is refused and keeps its value.
TEST_F(AggregateDialogsTest, SwccRefusesDecimalCommasWhole) {
  for (bool ctrlV : {false, true}) {
    SCOPED_TRACE(ctrlV ? "Ctrl+V" : "Edit > Paste");
    SwccEdit s = SwccOf(2, {{0, 10}, {0.2, 0.1}});
    MemoryClipboard clipboard;
    clipboard.text = "20\t0.09\n50\t0,08\n100\t0,05\n";
    platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
    boxes.Expect("Nothing was pasted.\nRow 4, water content \"0,08\" is not taken");
    boxes.Expect("Row 1, suction \"0,5\" is not taken");
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CSWCCDialog&>(d);
      grid::CGridCtrl& grid = dialog.Grid();
      PasteAtEntryRow(dialog, ctrlV);
      EXPECT_EQ(grid.GetRowCount(), 4);
      EXPECT_EQ(grid.GetItemText(3, 0), "");
      grid.OnEndEditCell(1, 0, "0,5");
      EXPECT_EQ(grid.GetItemText(1, 0), "0");
      UiDriver(dialog).Click(cmd::kOk);
    });
    ASSERT_EQ(EditSwcc(s), cmd::kOk);
    EXPECT_EQ(s.points.suction, (std::vector<double>{0, 10}));
    EXPECT_EQ(s.points.water, (std::vector<double>{0.2, 0.1}));
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
  }
}

// A pasted line whose cells are refused leaves its row blank, and OK takes
// only what the user entered: a wholly refused line is dropped, a half
// refused one keeps OK from closing until its blank cell is filled.
TEST_F(AggregateDialogsTest, SwccPastedCellsThatAreRefusedLeaveTheirCellsBlank) {
  struct Case {
    const char* text;
    std::vector<const char*> refusals;
    bool taken;
    std::vector<double> suction, water;
  };
  const Case cases[] = {
      {"0\t0.2\n-5\t-0.1\n10\t0.1",
       {"Suction must be at least 0.\nWater content must be at least 0."},
       true,
       {0, 10},
       {0.2, 0.1}},
      {"0\t0.2\n-5\t0.1\n10\t0.1",
       {"Suction must be at least 0.", "Enter data in blank cell(s) or delete the row(s)."},
       false,
       {},
       {}},
      {"0\t0.2\n10\t0.1", {}, true, {0, 10}, {0.2, 0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SwccEdit s = SwccOf(2, {});
    MemoryClipboard clipboard;
    clipboard.text = c.text;
    platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
    for (const char* refusal : c.refusals) boxes.Expect(refusal);
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CSWCCDialog&>(d);
      dialog.Grid().SetSelectedRange(1, 0, 1, 0);
      EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
      UiDriver(dialog).Click(cmd::kOk);
      if (dialog.isVisible()) UiDriver(dialog).Click(cmd::kCancel);
    });
    ASSERT_EQ(EditSwcc(s), c.taken ? cmd::kOk : cmd::kCancel);
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
    if (!c.taken) continue;
    EXPECT_EQ(s.points.suction, c.suction);
    EXPECT_EQ(s.points.water, c.water);
  }
}

// The refusals of a paste's cells come in one box when the paste ends, each
// once, by Edit > Paste and by Ctrl+V alike; the refused cells stay blank. A
// refused cell typed says so at once.
TEST_F(AggregateDialogsTest, SwccPasteSaysItsRefusalsOnceWhenItEnds) {
  for (bool ctrlV : {false, true}) {
    SCOPED_TRACE(ctrlV ? "Ctrl+V" : "Edit > Paste");
    SwccEdit s = SwccOf(2, {{0, 10}, {0.2, 0.1}});
    MemoryClipboard clipboard;
    clipboard.text = "-5\t0.3\n30\t-0.1\nabc\t0.05";
    platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
    std::vector<std::vector<std::string>> rows;
    boxes.Expect("Suction must be at least 0.\nWater content must be at least 0.\nPlease enter a number.");
    boxes.Expect("Suction must be at least 0.");
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CSWCCDialog&>(d);
      grid::CGridCtrl& grid = dialog.Grid();
      PasteAtEntryRow(dialog, ctrlV);
      for (int row = 1; row < grid.GetRowCount(); ++row)
        rows.push_back({grid.GetItemText(row, 0), grid.GetItemText(row, 1)});
      grid.OnEndEditCell(1, 0, "-1");
      EXPECT_EQ(grid.GetItemText(1, 0), "0");
      UiDriver(dialog).Click(cmd::kCancel);
    });
    EXPECT_EQ(EditSwcc(s), cmd::kCancel);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                        {"0", "0.2000"}, {"10", "0.1000"}, {"", "0.3000"}, {"30", ""}, {"", "0.0500"}, {"", ""}}));
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
  }
}

// A clipboard whose lines would add more than 1,000 rows is refused whole;
// one that ends in empty lines adds rows for its filled lines only.
TEST_F(AggregateDialogsTest, SwccPasteAddsRowsForFilledLinesUpToALimit) {
  SwccEdit s = SwccOf(2, {});
  MemoryClipboard clipboard;
  for (int line = 0; line < 1002; ++line) clipboard.text += std::to_string(line) + "\t0.1\n";
  platform::ScopedService<platform::IClipboard> installedClipboard{clipboard};
  boxes.Expect("A paste can add at most 1,000 rows.");
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CSWCCDialog&>(d);
    dialog.Grid().SetSelectedRange(1, 0, 1, 0);
    EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
    EXPECT_EQ(dialog.Grid().GetRowCount(), 2);  // nothing pasted
    EXPECT_EQ(dialog.Grid().GetItemText(1, 0), "");
    clipboard.text = "0\t0.2\n10\t0.1\n" + std::string(100000, '\n');
    dialog.Grid().SetSelectedRange(1, 0, 1, 0);
    EXPECT_TRUE(dialog.OnCmdMsg(cmd::kEditPaste));
    EXPECT_EQ(dialog.Grid().GetRowCount(), 4);  // two points and a new entry row
    UiDriver(dialog).Click(cmd::kOk);
  });
  ASSERT_EQ(EditSwcc(s), cmd::kOk);
  EXPECT_TRUE(boxes.Satisfied());
  EXPECT_EQ(s.points.suction, (std::vector<double>{0, 10}));
}

TEST_F(AggregateDialogsTest, SwccRowsAreInsertedAndDeletedAboveTheEntryRow) {
  SwccEdit s = SwccOf(2, {{0, 10, 50}, {0.2, 0.1, 0.05}});
  boxes.Expect("Delete selected row(s)?", platform::MbAnswer::Yes);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CSWCCDialog&>(d);
    UiDriver drive(dialog);
    dialog.Grid().SetSelectedRange(2, 0, 2, 1);
    drive.Click(SwccIds::kInsertRows);  // a blank point before 10
    EXPECT_EQ(dialog.Grid().GetRowCount(), 6);
    EXPECT_EQ(dialog.Grid().GetItemText(2, 0), "");
    EXPECT_EQ(dialog.Grid().GetItemText(3, 0), "10");
    dialog.Grid().SetSelectedRange(4, 0, 5, 1);  // 50 and the entry row
    drive.Click(SwccIds::kDeleteRows);
    EXPECT_EQ(dialog.Grid().GetRowCount(), 5);
    drive.Click(cmd::kOk);  // the blank point goes
  });
  ASSERT_EQ(EditSwcc(s), cmd::kOk);
  EXPECT_EQ(s.points.suction, (std::vector<double>{0, 10}));
}

TEST_F(AggregateDialogsTest, SwccBelowTheAdvancedLevelOnlyShows) {
  SwccEdit s = SwccOf(1, DefaultAggregateClassSet(0, 2).swcc);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CSWCCDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(dialog.Grid().GetRowCount(), 10);  // no entry row
    for (int id : {int(cmd::kCancel), SwccIds::kSortRows, SwccIds::kInsertRows, SwccIds::kRestoreDefaults,
                   SwccIds::kVanGenuchten})
      EXPECT_FALSE(drive.Visible(id)) << id;
    Look(dialog, "swcc-viewer");
    drive.Click(SwccIds::kEnglish);
    drive.Click(cmd::kOk);
  });
  EXPECT_EQ(EditSwcc(s), cmd::kCancel);
  EXPECT_EQ(s.units, 1);
}

TEST_F(AggregateDialogsTest, TheOutputDialogsTemplateHoldsItsGrid) {
  CAggModulusOutputDialog dialog;
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CAggModulusOutputDialog&>(d));
    EXPECT_EQ(d.windowTitle().toStdString(), "Layrix - Aggregate Modulus Output");
    EXPECT_NE(drive.Control(dlg::AggModulusOutput::kGrid), nullptr);
    drive.Click(cmd::kCancel);
  });
  EXPECT_EQ(dialog.DoModal(), cmd::kCancel);
}

}  // namespace
