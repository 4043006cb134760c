// "Input Moisture Characteristics" over the project, and the structure view's
// request to run the aggregate base modulus iteration: cleared before it
// runs, its options and workbook name kept, its workbook saved.
#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <fstream>

#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "app/Sieves.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/LayeredElastic.h"
#include "platform/FileDialog.h"
#include "platform/qt/Dialog.h"
#include "structure/LayerTypes.h"
#include "structure/ui/SelectMaterialDialog.h"
#include "structure/ui/StrucPPage3.h"
#include "structure/ui/StrucView.h"
#include "support/ProjectFixture.h"
#include "support/Projects.h"
#include "support/TempFolder.h"
#include "tools/ui/AggPropertiesDialog.h"
#include "tools/ui/AggregateMoisture.h"
#include "tools/ui/ModulusOptionsDialog.h"
#include "tools/ui/SWCCDialog.h"

namespace {

using PropIds = dlg::AggProperties;

class AggregateMoistureTest : public ProjectAppTest {
 protected:
  void Design(const std::function<void(LayrixDocData&)>& change = {}) {
    static_cast<LayrixDocData&>(*doc) = fixture::FirstDesign();  // Class 5 base in layer 1
    if (change) change(*doc);
    doc->SetModifiedFlag(false);
  }
  std::vector<std::string> shown;  // the dialogs run, by title
};

TEST_F(AggregateMoistureTest, WithoutAnAggregateLayerOnlyTheLevelChanges) {
  Design([](LayrixDocData& d) { d.nMat[1] = LayerType::EngineeredSoil; });
  platform::ScopedModalHook hook([&](QDialog& d) {
    ADD_FAILURE() << d.windowTitle().toStdString();
    d.reject();
  });
  EXPECT_EQ(InputMoistureCharacteristics(*doc), -1);
  EXPECT_EQ(doc->StrucMode, 2);
  EXPECT_EQ(doc->AggSourceProperties().GetSize(), 0);
}

TEST_F(AggregateMoistureTest, ALayerWithoutAClassMaterialIsRefused) {
  Design([](LayrixDocData& d) { d.LayerMaterialCodes[1][LayerType::AggregateBase] = 59; });
  recorder.Expect("A material type must be selected");
  platform::ScopedModalHook hook([&](QDialog& d) {
    ADD_FAILURE() << d.windowTitle().toStdString();
    d.reject();
  });
  EXPECT_EQ(InputMoistureCharacteristics(*doc), -1);
  EXPECT_EQ(doc->AggSourceProperties().GetSize(), 0);
}

TEST_F(AggregateMoistureTest, TheOnlyAggregateLayerIsEditedAndStoredOnOk) {
  Design();
  platform::ScopedModalHook hook([&](QDialog& d) {
    shown.push_back(d.windowTitle().toStdString());
    UiDriver drive(dynamic_cast<CAggPropertiesDialog&>(d));
    EXPECT_TRUE(drive.Visible(PropIds::kSwccDetails));  // the Advanced level
    drive.Enter(PropIds::kMoisture, "7.5");
    drive.Click(cmd::kOk);
  });
  EXPECT_EQ(InputMoistureCharacteristics(*doc), 1);
  EXPECT_EQ(shown, std::vector<std::string>{"Layrix - Aggregate Properties"});
  ASSERT_EQ(doc->AggSourceProperties().GetSize(), 14 * kAggregateRecordClasses);
  EXPECT_EQ(doc->AggSourceProperties()[14 * 2 + 5], 7.5);  // Class 5: row 2
  EXPECT_EQ(doc->AggSourceProperties()[14 * 2 + 3], 8.653);
  EXPECT_EQ(doc->AggModCoefficients().GetSize(), 21);
  EXPECT_GT(doc->m_ExtraInt14[1][0], 0);  // the layer's entered set
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(AggregateMoistureTest, ACancelledLayerChoiceOpensNothingMore) {
  Design([](LayrixDocData& d) {
    d.nMat[2] = LayerType::AggregateSubbase;
    d.LayerMaterialCodes[2][LayerType::AggregateSubbase] = 1;
  });
  platform::ScopedModalHook hook([&](QDialog& d) {
    shown.push_back(d.windowTitle().toStdString());
    d.reject();
  });
  EXPECT_EQ(InputMoistureCharacteristics(*doc), -1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Layrix - Select Material");
  EXPECT_EQ(doc->AggSourceProperties().GetSize(), 0);
}

// With two aggregate layers the choice starts on the first: OK at once edits
// the base.
TEST_F(AggregateMoistureTest, TheLayerChoiceStartsOnTheFirstLayer) {
  Design([](LayrixDocData& d) {
    d.nMat[2] = LayerType::AggregateSubbase;
    d.LayerMaterialCodes[2][LayerType::AggregateSubbase] = 1;
  });
  platform::ScopedModalHook hook([&](QDialog& d) {
    shown.push_back(d.windowTitle().toStdString());
    if (shown.size() == 1) UiDriver(dynamic_cast<CSelectMaterialDialog&>(d)).Click(cmd::kOk);
    else d.reject();
  });
  EXPECT_EQ(InputMoistureCharacteristics(*doc), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Layrix - Select Material", "Layrix - Aggregate Properties"}));
}

class ModulusRequestTest : public AggregateMoistureTest {
 protected:
  CStrucView* OpenStructure() {
    Design();
    doc->SetPathName((folder / "road.v1.lrv").string());
    return OpenModule<CStrucView>(dlg::ControlPanel::kStructureButton, true, true);
  }
  TempFolder folder;
  ScriptedFileDialog& files = fileDialog;
};

TEST_F(ModulusRequestTest, TheRequestIsClearedBeforeItRunsSoAnUpdateMeanwhileRunsNothing) {
  CStrucView* view = OpenStructure();
  ASSERT_NE(view, nullptr);
  int options = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    shown.push_back(d.windowTitle().toStdString());
    if (dynamic_cast<CModulusOptionsDialog*>(&d)) {
      ++options;
      view->OnUpdate(nullptr, 0);  // an update of all views while the iteration asks
      doc->UpdateAllViews(nullptr);
    }
    d.reject();
  });
  view->RequestAggregateModulus(1);
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(options, 1);
  EXPECT_FALSE(view->m_bRunAggModulus);
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(options, 1);
  EXPECT_FALSE(doc->IsModified());  // cancelled options change nothing
}

TEST_F(ModulusRequestTest, ARunSavesItsWorkbookUnderTheProposedName) {
  CStrucView* view = OpenStructure();
  ASSERT_NE(view, nullptr);
  const std::string path = (folder / "road.v1AggMr.xls").string();
  files.Answer(path);
  recorder.Expect("File Saved as " + path);
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CModulusOptionsDialog&>(d));
    drive.Enter(dlg::ModulusOptions::kMaxCycles, "3");
    drive.Click(cmd::kOk);
  });
  view->RequestAggregateModulus(1);
  doc->UpdateAllViews(nullptr);
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_EQ(files.requests[0].title, "Save As Excel Workbook");
  EXPECT_EQ(files.requests[0].proposedName, path);  // the file name's last '.'
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(doc->m_strExportName(), path);
  EXPECT_EQ(doc->ModulusMaxCycles(), 3);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ModulusRequestTest, TheAdvancedPagesCommandRunsTheIterationAfterTheDialogWhateverClosedIt) {
  CStrucView* view = OpenStructure();
  ASSERT_NE(view, nullptr);
  recorder.Expect(kModulusUnderConstruction);
  platform::ScopedModalHook hook([&](QDialog& d) {
    shown.push_back(d.windowTitle().toStdString());
    d.reject();
  });
  InputMoistureCommand(*doc, view);
  EXPECT_EQ(shown, (std::vector<std::string>{"Layrix - Aggregate Properties", "Modulus Calculation Options"}));
  EXPECT_EQ(view->m_nAggModLayer, 1);
  EXPECT_FALSE(view->m_bRunAggModulus);
}

TEST_F(ModulusRequestTest, TheAdvancedPagesButtonRunsTheCommand) {
  Design([](LayrixDocData& d) { d.ResearchMode = 1; });
  CStrucView* view = OpenModule<CStrucView>(dlg::ControlPanel::kStructureButton, true, true);
  ASSERT_NE(view, nullptr);
  view->Sheet().SetActivePage(2);
  UiDriver::Flush();
  UiDriver page(view->Sheet().m_Page3);
  ASSERT_TRUE(page.Visible(dlg::AdvancedStructure::kInputMoisture));
  recorder.Expect(kModulusUnderConstruction);
  platform::ScopedModalHook hook([&](QDialog& d) {
    shown.push_back(d.windowTitle().toStdString());
    d.reject();
  });
  page.Click(dlg::AdvancedStructure::kInputMoisture);
  UiDriver::Flush();
  EXPECT_EQ(shown, (std::vector<std::string>{"Layrix - Aggregate Properties", "Modulus Calculation Options"}));
  EXPECT_EQ(doc->StrucMode, 2);
}

// ---- what the aggregate dialogs show again after a save and reopening

// A project whose aggregate base (layer 1) lies over an aggregate subbase
// (Class 3, layer 2) and an undisturbed soil (layer 3).
void WithSubbase(LayrixDocData& d) {
  d.HMALayers = 3;
  d.H[2] = 8;
  d.nMat[2] = LayerType::AggregateSubbase;
  d.LayerMaterialCodes[2][LayerType::AggregateSubbase] = 1;
  d.nMat[3] = d.nMat[4] = LayerType::UndisturbedSoil;
  d.LayerMaterialCodes[3][LayerType::UndisturbedSoil] = d.LayerMaterialCodes[4][LayerType::UndisturbedSoil] = 7;
  d.m_EvalLayer = 3;
}

class AggregateReopenTest : public ModulusRequestTest {
 protected:
  using PropertiesStep = std::function<void(CAggPropertiesDialog&)>;
  using SwccStep = std::function<void(CSWCCDialog&)>;
  // The first design, changed by `change`, saved as a file of `version` and
  // opened in a new window, on its structure view.
  CStrucView* Open(const std::function<void(LayrixDocData&)>& change, int version = kProjectFileVersion) {
    LayrixDocData d = fixture::FirstDesign();
    if (change) change(d);
    const std::string path = NextPath();
    std::ofstream(path, std::ios::binary) << WriteProjectBytesAsVersion(d, version);
    return OpenFile(path);
  }
  // Hands each properties dialog, and each SWCC dialog opened from it, to
  // the steps given; the modulus options that follow are cancelled.
  platform::ScopedModalHook Dialogs(PropertiesStep properties, SwccStep swcc = {}) {
    return platform::ScopedModalHook([properties, swcc](QDialog& d) {
      if (auto* p = dynamic_cast<CAggPropertiesDialog*>(&d))
        properties(*p);
      else if (auto* w = dynamic_cast<CSWCCDialog*>(&d); w && swcc)
        swcc(*w);
      else
        d.reject();
    });
  }
  // The Advanced page's "Input Moisture Characteristics".
  void InputMoisture(CStrucView* view) {
    recorder.Expect(kModulusUnderConstruction);
    InputMoistureCommand(*doc, view);
  }
  // Saves the project and opens the file in a new window, on its structure view.
  CStrucView* SaveAndReopen() {
    const std::string path = NextPath();
    std::string error;
    EXPECT_TRUE(doc->OnSaveDocument(path, error)) << error;
    return OpenFile(path);
  }
  CStrucView* OpenFile(const std::string& path) {
    app->OpenDocumentFile(path);
    UiDriver::Flush();
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    EXPECT_NE(doc, nullptr);
    return doc ? OpenModule<CStrucView>(dlg::ControlPanel::kStructureButton, true, true) : nullptr;
  }
  std::string NextPath() { return (folder / ("road" + std::to_string(++files_) + ".lrv")).string(); }
  int files_ = 0;
};

struct GradationShown {
  std::string row0;
  std::string gsb;
};
GradationShown Shown(CAggPropertiesDialog& dialog) {
  return {dialog.Control<QComboBox>(PropIds::kSieve0)->currentText().toStdString(),
          UiDriver(dialog).Text(PropIds::kGsb)};
}

// The layer's entered set is shown again whatever sieve its first row holds,
// and OK without an edit stores it unchanged; a layer without one shows its
// class's defaults.
TEST_F(AggregateReopenTest, AnEnteredGradationIsShownAgainAndKeptByAnOkWithoutEdits) {
  const std::string coarsest = SieveName(false, 0), second = SieveName(false, 1);
  const std::string classDefault = SieveName(false, 4), stored = SieveName(false, 2);
  // A set an earlier build stored (37.5 mm first), in a file of its version.
  auto storedSet = [](LayrixDocData& d) {
    d.StrucMode = 2;
    const int sieves[7] = {2, 4, 8, 11, 13, 17, 21};
    const double percents[7] = {100, 90, 62, 50, 36, 18, 6};
    for (int r = 0; r < kGradationRows; ++r) {
      d.m_ExtraInt14[1][r] = r < 7 ? sieves[r] : kNoSieve;
      d.m_ExtraValue9[1][r] = r < 7 ? percents[r] : 0;
    }
    d.m_ExtraValue6[1] = 2.6;
    d.m_ExtraValue7[1] = 2000;
    d.m_ExtraValue8[1] = 20;
  };
  const struct {
    const char* name;
    std::function<void(LayrixDocData&)> project;
    int version;
    int row0;         // the sieve chosen for row 0 at the first opening, -1 none
    const char* gsb;  // typed at the first opening, empty none
    GradationShown first, again;
  } cases[] = {
      {"row 0 at 62.5 mm", {}, kProjectFileVersion, 0, "2.55", {classDefault, "2.7"}, {coarsest, "2.55"}},
      {"row 0 at 50 mm", {}, kProjectFileVersion, 1, "2.55", {classDefault, "2.7"}, {second, "2.55"}},
      {"a new project", {}, kProjectFileVersion, -1, "", {classDefault, "2.7"}, {classDefault, "2.7"}},
      {"an older file's set", storedSet, 6300, -1, "", {stored, "2.6"}, {stored, "2.6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStrucView* view = Open(c.project, c.version);
    ASSERT_NE(view, nullptr);
    {
      auto hook = Dialogs([&](CAggPropertiesDialog& dialog) {
        const GradationShown shown = Shown(dialog);
        EXPECT_EQ(shown.row0, c.first.row0);
        EXPECT_EQ(shown.gsb, c.first.gsb);
        UiDriver drive(dialog);
        if (c.row0 >= 0) drive.Pick(PropIds::kSieve0, c.row0);
        if (*c.gsb) drive.Enter(PropIds::kGsb, c.gsb);
        drive.Click(cmd::kOk);
      });
      InputMoisture(view);
    }
    const LayrixDocData entered = *doc;
    view = SaveAndReopen();
    ASSERT_NE(view, nullptr);
    {
      auto hook = Dialogs([&](CAggPropertiesDialog& dialog) {
        const GradationShown shown = Shown(dialog);
        EXPECT_EQ(shown.row0, c.again.row0);
        EXPECT_EQ(shown.gsb, c.again.gsb);
        UiDriver(dialog).Click(cmd::kOk);
      });
      InputMoisture(view);
    }
    EXPECT_EQ(doc->AggSourceProperties(), entered.AggSourceProperties());
    for (int r = 0; r < kGradationRows; ++r) {
      EXPECT_EQ(doc->m_ExtraInt14[1][r], entered.m_ExtraInt14[1][r]) << r;
      EXPECT_EQ(doc->m_ExtraValue9[1][r], entered.m_ExtraValue9[1][r]) << r;
    }
    EXPECT_EQ(doc->m_ExtraValue6[1], entered.m_ExtraValue6[1]);
    EXPECT_EQ(doc->m_ExtraValue8[1], entered.m_ExtraValue8[1]);
  }
}

// The options set in the dialog come back into it after a save and reopening.
TEST_F(AggregateReopenTest, TheModulusOptionsAreShownAgainAfterASave) {
  using Ids = dlg::ModulusOptions;
  CStrucView* view = Open({});
  ASSERT_NE(view, nullptr);
  recorder.Expect("No export file selected.");
  {
    platform::ScopedModalHook hook([&](QDialog& d) {
      UiDriver drive(dynamic_cast<CModulusOptionsDialog&>(d));
      drive.Click(Ids::kDamping);
      drive.Enter(Ids::kDampingRatio, "0.3");
      drive.Click(Ids::kNodeModulus);
      drive.Enter(Ids::kAvgErrorLimit, "2");
      drive.Enter(Ids::kMaxErrorLimit, "6");
      drive.Enter(Ids::kMaxCycles, "50");
      drive.Click(cmd::kOk);
    });
    view->RequestAggregateModulus(1);
    doc->UpdateAllViews(nullptr);
  }
  view = SaveAndReopen();
  ASSERT_NE(view, nullptr);
  int shown = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CModulusOptionsDialog&>(d));
    ++shown;
    EXPECT_TRUE(drive.Checked(Ids::kDamping));
    EXPECT_TRUE(drive.Visible(Ids::kDampingRatio));
    EXPECT_EQ(drive.Text(Ids::kDampingRatio), "0.3");
    EXPECT_FALSE(drive.Checked(Ids::kAverageOfNodes));
    EXPECT_TRUE(drive.Checked(Ids::kNodeModulus));
    EXPECT_EQ(drive.Text(Ids::kAvgErrorLimit), "2");
    EXPECT_EQ(drive.Text(Ids::kMaxErrorLimit), "6");
    EXPECT_EQ(drive.Text(Ids::kMaxCycles), "50");
    d.reject();
  });
  view->RequestAggregateModulus(1);
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(shown, 1);
}

// Replaces the points the SWCC dialog shows by `points` (SI: suction in kPa),
// typed cell by cell, and closes it with OK.
void EnterSwccPoints(CSWCCDialog& dialog, const SwccPoints& points) {
  grid::CGridCtrl& grid = dialog.Grid();
  const int shown = grid.GetRowCount() - 2;  // less the header and the entry row
  if (shown > 0) {
    grid.SetSelectedRange(1, 0, shown, 1);
    EXPECT_TRUE(dialog.OnCmdMsg(cmd::kDeleteRows));
  }
  for (int k = 0; k < points.Count(); ++k) {
    grid.OnEndEditCell(k + 1, 0, DoubleToText(true, points.suction[k], 6, true, false));
    grid.OnEndEditCell(k + 1, 1, DoubleToText(true, points.water[k], 6, true, false));
  }
  UiDriver(dialog).Click(cmd::kOk);
}

// Every point the SWCC dialog took, an oven-dry one (water content 0) too,
// is listed again at the next opening after a save, with the points after it.
TEST_F(AggregateReopenTest, EverySwccPointTakenIsListedAgain) {
  const SwccPoints defaults = DefaultAggregateClassSet(0, 2).swcc;
  SwccPoints tenth = defaults;
  tenth.suction.push_back(1000000);
  tenth.water.push_back(0);
  const struct {
    const char* name;
    bool typed;  // false: the shown points are taken as they are
    SwccPoints points;
  } cases[] = {
      {"the nine defaults and 1,000,000 / 0", true, tenth},
      {"0 / 0.14, 100 / 0, 300 / 0.05", true, {{0, 100, 300}, {0.14, 0, 0.05}}},
      {"0 / 0, 10 / 0.1", true, {{0, 10}, {0, 0.1}}},
      {"the nine defaults", false, defaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStrucView* view = Open([](LayrixDocData& d) { d.SIUnits = 1; });
    ASSERT_NE(view, nullptr);
    {
      auto hook = Dialogs(
          [](CAggPropertiesDialog& dialog) {
            // A new project lists the material's defaults.
            EXPECT_EQ(dialog.m_Edit.swcc.suction, DefaultAggregateClassSet(0, 2).swcc.suction);
            UiDriver drive(dialog);
            drive.Click(PropIds::kSwccDetails);
            drive.Click(cmd::kOk);
          },
          [&](CSWCCDialog& dialog) {
            if (c.typed)
              EnterSwccPoints(dialog, c.points);
            else
              UiDriver(dialog).Click(cmd::kOk);
          });
      InputMoisture(view);
    }
    view = SaveAndReopen();
    ASSERT_NE(view, nullptr);
    int listed = -1;
    {
      auto hook = Dialogs(
          [](CAggPropertiesDialog& dialog) {
            UiDriver(dialog).Click(PropIds::kSwccDetails);
            static_cast<QDialog&>(dialog).reject();
          },
          [&](CSWCCDialog& dialog) {
            listed = dialog.Grid().GetRowCount() - 2;
            EXPECT_EQ(dialog.m_Edit.points.suction, c.points.suction);
            EXPECT_EQ(dialog.m_Edit.points.water, c.points.water);
            static_cast<QDialog&>(dialog).reject();
          });
      InputMoisture(view);
    }
    EXPECT_EQ(listed, c.points.Count());
  }
}

// Two aggregate layers keep their own lists: 3 points in the base, the nine
// defaults in the subbase.
TEST_F(AggregateReopenTest, EachAggregateLayerListsItsOwnSwccPointsAgain) {
  CStrucView* view = Open([](LayrixDocData& d) {
    WithSubbase(d);
    d.StrucMode = 2;
    d.SIUnits = 1;
  });
  ASSERT_NE(view, nullptr);
  const SwccPoints base{{0, 50, 500}, {0.2, 0, 0.05}};
  for (int layer : {1, 2}) {
    auto hook = Dialogs(
        [](CAggPropertiesDialog& dialog) {
          UiDriver drive(dialog);
          drive.Click(PropIds::kSwccDetails);
          drive.Click(cmd::kOk);
        },
        [&](CSWCCDialog& dialog) {
          if (layer == 1)
            EnterSwccPoints(dialog, base);
          else
            UiDriver(dialog).Click(cmd::kOk);
        });
    EXPECT_EQ(EditAggregateLayer(*doc, layer), cmd::kOk);
  }
  view = SaveAndReopen();
  ASSERT_NE(view, nullptr);
  for (auto [layer, want] : {std::pair{1, base}, {2, DefaultAggregateClassSet(1, 1).swcc}}) {
    SCOPED_TRACE(layer);
    int listed = -1;
    auto hook = Dialogs(
        [](CAggPropertiesDialog& dialog) {
          UiDriver(dialog).Click(PropIds::kSwccDetails);
          static_cast<QDialog&>(dialog).reject();
        },
        [&](CSWCCDialog& dialog) {
          listed = dialog.Grid().GetRowCount() - 2;
          EXPECT_EQ(dialog.m_Edit.points.water, want.water);
          static_cast<QDialog&>(dialog).reject();
        });
    EXPECT_EQ(EditAggregateLayer(*doc, layer), cmd::kCancel);
    EXPECT_EQ(listed, want.Count());
  }
}

// The modulus iteration at the Advanced level runs only when every other
// layer's modulus was entered on the Advanced page: the run through the
// structure view either says which layer is missing, with no workbook, or
// saves its workbook; the figure is the iteration's over the same inputs.
TEST_F(AggregateReopenTest, AtTheAdvancedLevelTheIterationNeedsTheOtherLayersModuli) {
  // Fall .. Summer moduli (psi) as the Advanced page took them.
  const double asphalt = 500000, base = 30000, subbase = 20000, soil = 8000;
  auto advanced = [](std::array<double, 4> e) {
    return [e](LayrixDocData& d) {
      WithSubbase(d);
      d.StrucMode = 2;
      for (int s = 0; s < 5; ++s)
        for (int j = 0; j < 5; ++j) {
          d.m_LevelProps[2][0][s][j] = e[std::min(j, 3)];
          d.m_LevelProps[2][1][s][j] = j == 0 ? 0.35 : 0.4;
          d.m_LevelProps[2][3][s][j] = 10;
        }
    };
  };
  auto intermediate = [](int binder) {
    return [binder](LayrixDocData& d) {
      WithSubbase(d);
      d.StrucMode = 1;
      d.LayerMaterialCodes[0][0] = binder;
    };
  };
  const std::string refused =
      "Enter the Advanced moduli of the other layers (or import them) before calculating the modulus: layer ";
  const struct {
    const char* name;
    std::function<void(LayrixDocData&)> project;
    std::string message;  // the run's message: a refusal, or empty for the saved workbook
    double modulusPsi;    // the iteration's result when it runs
  } cases[] = {
      {"nothing entered", advanced({1, 1, 1, 1}), refused + "1", 0},
      {"all but the subbase", advanced({asphalt, base, 1, soil}), refused + "3", 0},
      {"every layer", advanced({asphalt, base, subbase, soil}), "", 141045.75},
      {"all but the iterated base", advanced({asphalt, 1, subbase, soil}), "", 141484.79},
      {"the soil at its least, 525 psi", advanced({asphalt, base, subbase, 525}), "", 111650.76},
      {"the subbase at 10.34 MPa", advanced({asphalt, base, KPaToPsi(true, 10.34) * 1000, soil}), "", 63677.01},
      {"the subbase below its least", advanced({asphalt, base, 1499, soil}), refused + "3", 0},
      {"Intermediate without a binder", intermediate(59), "A layer modulus of 0 cannot be used", 0},
      // The asphalt's modulus at the temperature of its lift's top: a depth
      // fraction of 0 that no one typed as a constant depth.
      {"Intermediate with a binder", intermediate(28), "", 171285.99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStrucView* view = Open(c.project);
    ASSERT_NE(view, nullptr);
    const std::string path = AggregateWorkbookName(doc->GetPathName());
    files.Answer(path);
    recorder.Expect(c.message.empty() ? "File Saved as " + path : c.message);
    {
      platform::ScopedModalHook hook([&](QDialog& d) { UiDriver(dynamic_cast<CModulusOptionsDialog&>(d)).Click(cmd::kOk); });
      view->RequestAggregateModulus(1);
      doc->UpdateAllViews(nullptr);
    }
    EXPECT_EQ(std::filesystem::exists(path), c.message.empty());
    LayeredElasticEngine engine;
    const AggregateIterationResult r =
        IterateAggregateModulus(AggregateIterationInputsOf(*doc, 1), engine, [](const AggregateRunHistory&) {});
    EXPECT_EQ(r.ok, c.message.empty()) << r.message;
    if (r.ok) EXPECT_NEAR(r.finalModulusPsi, c.modulusPsi, 0.01);
  }
}

TEST_F(ModulusRequestTest, NoFileChosenRunsNoCycle) {
  CStrucView* view = OpenStructure();
  ASSERT_NE(view, nullptr);
  recorder.Expect("No export file selected.");
  platform::ScopedModalHook hook([&](QDialog& d) { UiDriver(dynamic_cast<CModulusOptionsDialog&>(d)).Click(cmd::kOk); });
  view->RequestAggregateModulus(1);
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(files.requests.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
