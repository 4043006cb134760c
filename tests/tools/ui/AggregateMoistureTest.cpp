// "Input Moisture Characteristics" over the project, and the structure view's
// request to run the aggregate base modulus iteration: cleared before it
// runs, its options and workbook name kept, its workbook saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LayrixDoc.h"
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
