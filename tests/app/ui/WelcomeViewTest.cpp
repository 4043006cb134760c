// The control panel's file commands that work on the project: the version-7
// export through the export file dialog.
#include <gtest/gtest.h>


#include "support/AppFixture.h"
#include "app/LayrixDoc.h"
#include "app/Lr7Export.h"
#include "support/Files.h"

namespace {

TEST_F(LayrixAppTest, ControlPanelExportsTheProjectAsAVersion7File) {
  Start({}, /*realDocument=*/true);
  auto* doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
  ASSERT_NE(doc, nullptr);
  doc->SetPathName(dir.filePath("road.lrv").toStdString());
  const std::string target = dir.filePath("road.lr7").toStdString();
  fileDialog.Answer(target);
  recorder.Expect("File saved as " + target);

  ASSERT_TRUE(Frame()->ExecuteCommand(33095));

  ASSERT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_EQ(fileDialog.requests[0].title, "Export as a layrix7 File (Version 7 has a new file format)");
  EXPECT_EQ(fileDialog.requests[0].filters, "layrix7 File (*.lr7)|*.lr7||");
  EXPECT_EQ(fileDialog.requests[0].proposedName, dir.filePath("road").toStdString());
  EXPECT_EQ(ReadFile(target), Lr7FileBytes(BuildLr7Lists(*doc)));
  EXPECT_FALSE(doc->IsModified());  // an export is not a save

  // Cancelled: nothing more is written.
  recorder.Expect("File not saved.");
  ASSERT_TRUE(Frame()->ExecuteCommand(33095));
  EXPECT_EQ(fileDialog.requests.size(), 2u);
}

TEST_F(LayrixAppTest, Version7ExportNeedsAProjectDocument) {
  Start();  // documents are a stand-in here, not projects
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->ExecuteCommand(33095));
  EXPECT_TRUE(fileDialog.requests.empty());
}

}  // namespace
