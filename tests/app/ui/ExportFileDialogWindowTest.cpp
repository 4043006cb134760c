// The export file dialog in the real Qt file dialog: picking another file type
// rewrites the name field by the export rule, and the choice comes back with
// the type the user left selected.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/ExportFileDialog.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/QtServices.h"

namespace {

const char kReportTypes[] =
    "Tab-Delimited Text File (*.txt)|Comma-Delimited Text File (*.csv)|Excel Spreadsheet (*.xls)|";

// Chooses the file type `steps` entries below (above, when negative) the
// current one with the arrow keys, as a user does in the type box.
void StepFileType(QFileDialog& dialog, int steps) {
  auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(types, nullptr);
  for (int i = 0; i < std::abs(steps); ++i) QTest::keyClick(types, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

class QtExportDialog : public ::testing::Test {
 protected:
  platform::QtFileDialog qtDialog;
  platform::ScopedService<platform::IFileDialog> service{qtDialog};
  QTemporaryDir dir;
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(QtExportDialog, ChangingTheTypeRewritesTheNameField) {
  std::vector<std::string> fields;
  std::string openedOn;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    openedOn = dialog.selectedNameFilter().toStdString();
    StepFileType(dialog, 2);  // Excel
    fields.push_back(name->text().toStdString());
    name->setText("a.b.txt");
    StepFileType(dialog, -1);  // comma-delimited
    fields.push_back(name->text().toStdString());
    name->setText("");
    StepFileType(dialog, -1);  // tab-delimited
    fields.push_back(name->text().toStdString());
    name->setText("final");
    StepFileType(dialog, 1);  // comma-delimited
    fields.push_back(name->text().toStdString());
    QTest::keyClick(name, Qt::Key_Return);  // Save
  });
  const auto choice = AskExportFile("Save Report", kReportTypes, Path("design.txt"));
  EXPECT_EQ(openedOn, "Tab-Delimited Text File (*.txt)");
  EXPECT_EQ(fields, (std::vector<std::string>{"design.xls", "a.csv", "*.txt", "final.csv"}));
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->path, Path("final.csv"));
  EXPECT_EQ(choice->typeIndex, 2);
  EXPECT_EQ(choice->extension, "csv");
}

TEST_F(QtExportDialog, OpensOnTheTypeOfTheProposedNameAndCancelGivesNothing) {
  std::string openedOn, field;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    openedOn = dialog.selectedNameFilter().toStdString();
    field = dialog.findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
    dialog.reject();
  });
  EXPECT_FALSE(AskExportFile("Save Report", kReportTypes, Path("design.csv")).has_value());
  EXPECT_EQ(openedOn, "Comma-Delimited Text File (*.csv)");
  EXPECT_EQ(field, "design.csv");
}

TEST_F(QtExportDialog, ANameWithoutExtensionGetsTheChosenTypes) {
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
  });
  const auto choice = AskExportFile("Export", "layrix7 File (*.lr7)|", Path("road"));
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->path, Path("road.lr7"));
}

}  // namespace
