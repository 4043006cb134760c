/*
 * Checks the way from a text of file types to the chosen export file. The text is split at its
 * bars and parsed into types, which supply the system's filter list and the name and type the
 * dialog opens with. A change of type in the dialog renames the file through a callback, and the
 * answer returns as path, name, extension and type number. The parsing steps are tested as plain
 * functions, the whole way against a scripted dialog that keeps its requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ExportFileDialog.h"
#include "platform/FileDialog.h"
#include "platform/Services.h"
#include "support/Fakes.h"

namespace {

// Type numbers are places in this list counted from 1: .txt is 1, .csv 2 and .xls 3.
const char kReportTypes[] =
    "Tab-Delimited Text File (*.txt)|Comma-Delimited Text File (*.csv)|Excel Spreadsheet (*.xls)|";

// The limit counts tokens: with 2, the second takes the rest uncut, as in "b|c". Empty tokens
// vanish, and quotes protect a bar and are themselves dropped.
TEST(SplitTokens, CutsAtTheDelimiterWithQuotesAndALimit) {
  struct Case {
    const char* text;
    int limit;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"a||b|", 20, {"a", "b"}},
      {"a|b|c", 2, {"a", "b|c"}},
      {"'x|y'|z", 20, {"x|y", "z"}},
      {"\"p|q\"", 20, {"p|q"}},
      {"|||", 20, {}},
      {"", 20, {}},
      {"only", 20, {"only"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTokens(c.text, c.limit, '|'), c.tokens) << c.text;
}

TEST(ExportFileTypes, EntriesPatternsAndTheSystemList) {
  const std::vector<ExportFileType> types = ParseExportFileTypes(kReportTypes);
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[1].description, "Comma-Delimited Text File (*.csv)");
  EXPECT_EQ(types[1].pattern, "*.csv");
  EXPECT_EQ(types[1].extension, ".csv");
  // Each type gives a description and a pattern, and one more bar closes the list.
  EXPECT_EQ(BuildExportFilterList(types),
            "Tab-Delimited Text File (*.txt)|*.txt|Comma-Delimited Text File (*.csv)|*.csv|"
            "Excel Spreadsheet (*.xls)|*.xls||");
  // The PDF entry comes without its closing bar.
  const std::vector<ExportFileType> pdf = ParseExportFileTypes("PDF (*.pdf)");
  ASSERT_EQ(pdf.size(), 1u);
  EXPECT_EQ(pdf[0].extension, ".pdf");
}

TEST(ExportFileTypes, InitialNameAndType) {
  const std::vector<ExportFileType> types = ParseExportFileTypes(kReportTypes);
  struct Case {
    const char* proposed;
    const char* name;
    int typeIndex;
  };
  const Case cases[] = {
      {"design.csv", "design.csv", 2},
      {"design.final.csv", "design.final.csv", 1},  // ".final.csv" matches no type
      {"design.xls", "design.xls", 3},
      {"design.CSV", "design.CSV", 1},              // case counts
      {"", "*.txt", 1},
      {"design", "design", 1},
      // Only the file name counts: a point in a folder name is no extension.
      {"/home/u/v1.csv/design", "/home/u/v1.csv/design", 1},
      {"/home/u/my.data/design.xls", "/home/u/my.data/design.xls", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialExportFileName(c.proposed, types), c.name) << c.proposed;
    EXPECT_EQ(InitialExportTypeIndex(c.proposed, types), c.typeIndex) << c.proposed;
  }
}

// The file name is cut at its first point, so "a.b.txt" keeps only "a", while points in folder
// names stay. An empty name becomes a wildcard, and a type text without a pattern only removes the
// extension.
TEST(ExportFileTypes, RenamingForAnotherType) {
  struct Case {
    const char* field;
    const char* typeText;
    const char* renamed;
  };
  const Case cases[] = {
      {"design", "Excel Spreadsheet (*.xls)", "design.xls"},
      {"a.b.txt", "Excel Spreadsheet (*.xls)", "a.xls"},
      {"report.final.txt", "Comma-Delimited Text File (*.csv)", "report.csv"},
      {"", "Comma-Delimited Text File (*.csv)", "*.csv"},
      {"*.txt", "Comma-Delimited Text File (*.csv)", "*.csv"},
      {"/data/v1.2/report", "Comma-Delimited Text File (*.csv)", "/data/v1.2/report.csv"},
      {"/data/v1.2/report.txt", "Comma-Delimited Text File (*.csv)", "/data/v1.2/report.csv"},
      {"design.txt", "No pattern", "design"},
      {"design.txt", "Broken (*.xl", "design.xl"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenameForFileType(c.field, ExtensionOfTypeText(c.typeText)), c.renamed) << c.field;
  // No fixed-size name buffer: a long name comes through whole.
  const std::string longName(400, 'n');
  EXPECT_EQ(RenameForFileType(longName + ".txt", ".csv"), longName + ".csv");
}

class AskExport : public ::testing::Test {
 protected:
  // Declared before the service that refers to it, so it is destroyed after that service.
  ScriptedFileDialog dialog_;
  platform::ScopedService<platform::IFileDialog> installed_{dialog_};
};

TEST_F(AskExport, OpensOnTheMatchingTypeAndRenamesOnTypeChange) {
  dialog_.Answer("/tmp/out/design.xls", 3);
  const std::optional<ExportFileChoice> choice =
      AskExportFile("Save As Text File", kReportTypes, "design.csv");
  ASSERT_EQ(dialog_.requests.size(), 1u);
  const platform::FileDialogRequest& request = dialog_.requests[0];
  EXPECT_EQ(request.title, "Save As Text File");
  EXPECT_EQ(request.proposedName, "design.csv");
  EXPECT_EQ(request.typeIndex, 2);
  ASSERT_TRUE(request.onTypeChange);
  // The callback takes the text of the name field and the new type number, here 3 for .xls.
  EXPECT_EQ(request.onTypeChange("design.csv", 3), "design.xls");
  EXPECT_EQ(request.onTypeChange("", 1), "*.txt");
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->path, "/tmp/out/design.xls");
  EXPECT_EQ(choice->fileName, "design.xls");
  // No leading point here, unlike the ".xls" in a parsed type.
  EXPECT_EQ(choice->extension, "xls");
  EXPECT_EQ(choice->typeIndex, 3);
}

TEST_F(AskExport, CancelGivesNothing) {
  // No answer was scripted, which counts as a cancel.
  EXPECT_FALSE(AskExportFile("t", kReportTypes, "x.txt"));
}

// The path is both proposal and result: a cancel must not touch it, an accepted name replaces it.
TEST_F(AskExport, ChooseExcelFileKeepsThePathOnCancel) {
  std::string path = "/w/AggMr.xls";
  EXPECT_FALSE(ChooseExcelFile(path));
  EXPECT_EQ(path, "/w/AggMr.xls");
  ASSERT_EQ(dialog_.requests.size(), 1u);
  const platform::FileDialogRequest& request = dialog_.requests[0];
  EXPECT_EQ(request.title, "Save As Excel Workbook");
  EXPECT_EQ(request.filters, "Excel Workbook (*.xls)|*.xls||");
  EXPECT_EQ(request.proposedName, "/w/AggMr.xls");
  EXPECT_EQ(request.typeIndex, 1);

  dialog_.Answer("/w/other.xls");
  EXPECT_TRUE(ChooseExcelFile(path));
  EXPECT_EQ(path, "/w/other.xls");
}

}  // namespace
