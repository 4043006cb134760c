// A report describes the climate its run read. With the output open in
// window A and the climate changed in window B after "Finished Climate" (a
// season length typed, in days or in weeks; another place picked on the map,
// by coordinates or as the designer's own), Recalculate in A and the damage
// report written: its climate section is the one the report gives after
// "Finished Climate" of the same inputs, and so is that of the project saved
// right after the change and reopened. Where the run weighs seasons that no
// finish accepts (a year typed longer than 365 days), the report gives the
// lengths the run weighed. (The project lines' district and county are the
// project's description, which the finish and the project information write.)
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <ostream>
#include <string>

#include "inputs/ui/EnvirView.h"
#include "output/ui/OutputViewFixture.h"
#include "res/Ids.h"
#include "support/Files.h"

namespace {

using BasicIds = dlg::OutputBasic;
using Details = dlg::ClimateDetails;
using Map = dlg::ClimateMap;

constexpr int kNewWindow = 57648;

enum class From {
  MapPoint,   // the default point's climate (county 17)
  Designers,  // the designer's own climate of two seasons, as the Details page leaves it (county 87)
};

enum class Edit {
  LengthsTyped,         // Summer 155 and Fall 210 days typed: still the year
  OverLongYearLookedAt,  // Summer 155 days typed; the climate looked at again evens Fall out to 210
  OverLongYearAsTyped,   // Summer 155 days typed, no look since: the run weighs 374 days
  LengthsTypedOnTheMapPoint,  // Fall and Winter typed on the map point's climate: it becomes the designer's
  MapPointClicked,            // a point of another county clicked on the map
  CoordinatesTyped,           // the coordinates of a point in another county typed
  UserDefinedChecked,         // the map page's "User Defined" box
};

struct EditCase {
  const char* name;
  From from;
  Edit edit;
  bool weeks = false;   // finished, and typed, in weeks
  bool reopen = false;  // saved right after the change and reopened
  // The Length line, when no "Finished Climate" accepts the year the run
  // weighed; otherwise the report is compared with the one after the finish.
  const char* lengthLine = nullptr;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class ClimateEditedAfterFinish : public OutputViewTest, public testing::WithParamInterface<EditCase> {
 protected:
  // The first design in research mode, where the Details page takes typed
  // lengths.
  static LayrixDocData Design(From from) {
    LayrixDocData d = fixture::FirstDesignAsLeft(false);
    d.ResearchMode = 1;
    if (from == From::MapPoint) {
      d.UserClimateData = 0;
    } else {
      d.m_CountyIndex = 87;
      d.m_ExtraInt3 = 8;
    }
    return d;
  }

  // Another window on the active project, its climate view shown.
  CEnvirView* ClimateInNewWindow() {
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    return ClimateInThisWindow();
  }
  CEnvirView* ClimateInThisWindow() {
    Press(dlg::ControlPanel::kClimateButton);
    return dynamic_cast<CEnvirView*>(Active());
  }
  // Closes the active window; window A (the program's first window is
  // another project's) becomes the active one again.
  void CloseThisWindow() {
    app->CloseFrame(Frame()->ActiveChild());
    UiDriver::Flush();
    for (std::size_t turn = 0; turn < Frames().size() && Frame()->ActiveChild() != windowA; ++turn)
      Frame()->ActivateNextChild();
    ASSERT_EQ(Frame()->ActiveChild(), windowA);
  }
  // "Finished Climate", in weeks when asked: back at the control panel.
  void Finish(CEnvirView* climate, bool weeks) {
    ASSERT_NE(climate, nullptr);
    if (weeks) UiDriver(*climate).Click(dlg::EnvirView::kWeeks);
    UiDriver(*climate).Click(dlg::EnvirView::kFinishedClimate);
    UiDriver::Flush();
    ASSERT_EQ(doc->m_ClimateDone, 1);
    ASSERT_EQ(dynamic_cast<CEnvirView*>(Active()), nullptr) << "the finish returns to the control panel";
  }

  void TypeLengths(CEnvirView* climate, std::initializer_list<std::pair<int, const char*>> lengths) {
    climate->Sheet().SetActivePage(1);
    UiDriver::Flush();
    for (const auto& [id, text] : lengths) UiDriver(climate->Sheet().m_Page2).Enter(id, text);
    UiDriver::Flush();
  }
  // The change, made in the climate view of window B.
  void Change(CEnvirView* climate, const EditCase& c) {
    ASSERT_NE(climate, nullptr);
    UiDriver map(climate->Sheet().m_Page1);
    switch (c.edit) {
      case Edit::LengthsTyped:
        if (c.weeks)
          TypeLengths(climate, {{Details::kSummerLength, "22"}, {Details::kFallLength, "30"}});
        else
          TypeLengths(climate, {{Details::kSummerLength, "155"}, {Details::kFallLength, "210"}});
        break;
      case Edit::OverLongYearLookedAt:
      case Edit::OverLongYearAsTyped:
        TypeLengths(climate, {{Details::kSummerLength, "155"}});
        ASSERT_DOUBLE_EQ(doc->userDur[0] + doc->userDur[4], 374.0 / 365);
        break;
      case Edit::LengthsTypedOnTheMapPoint:
        TypeLengths(climate, {{Details::kFallLength, "100"}, {Details::kWinterLength, "95"}});
        ASSERT_EQ(doc->UserClimateData, 1);
        break;
      case Edit::MapPointClicked:
        QTest::mouseClick(climate->Sheet().m_Page1.GetDlgItem(Map::kMapPicture), Qt::LeftButton, Qt::NoModifier,
                          QPoint(150, 175));
        UiDriver::Flush();
        ASSERT_EQ(doc->m_CountyIndex, 0);
        break;
      case Edit::CoordinatesTyped:
        // 45 16' N, 93 14' W: a point of the Metro district.
        map.Enter(Map::kLatitudeDegrees, "45");
        map.Enter(Map::kLatitudeMinutes, "16");
        map.Enter(Map::kLongitudeDegrees, "93");
        map.Enter(Map::kLongitudeMinutes, "14");
        ASSERT_EQ(doc->m_CountyIndex, 1);
        break;
      case Edit::UserDefinedChecked:
        map.Click(Map::kUserDefined);
        ASSERT_EQ(doc->m_CountyIndex, 87);
        break;
    }
  }

  // The damage report of `output`, recalculated first when it offers it:
  // its climate section.
  std::string ClimateLines(COutputView* output, const std::string& name) {
    if (UiDriver(*output).Enabled(Ids::kRecalculate)) {
      output->Recalculate();
      UiDriver::Flush();
    }
    EXPECT_FALSE(UiDriver(*output).Enabled(Ids::kRecalculate));
    output->Sheet().SetActivePage(COutputPSheet::kBasic);
    UiDriver::Flush();
    UiDriver basic(output->Sheet().m_Page1);
    basic.Click(BasicIds::kDamageDetails);
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    fileDialog.Answer(path);
    basic.Click(BasicIds::kSaveTxt);
    UiDriver::Flush();
    EXPECT_TRUE(std::filesystem::exists(path)) << name;
    if (!std::filesystem::exists(path)) return {};
    const std::string report = ReadFile(path);
    const auto from = report.find("*** CLIMATE");
    const auto to = report.find("*** STRUCTURAL");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    return report.substr(from, to - from);
  }
  static std::string LengthLine(const std::string& lines) {
    const auto from = lines.find("\t\tLength\t");
    return from == std::string::npos ? std::string() : lines.substr(from, lines.find('\r', from) - from);
  }

  platform::ChildFrame* windowA = nullptr;
};

TEST_P(ClimateEditedAfterFinish, TheReportGivesTheClimateTheRunRead) {
  const EditCase& c = GetParam();
  OpenOutput(Design(c.from));
  windowA = Frame()->ActiveChild();
  Finish(ClimateInNewWindow(), c.weeks);
  Change(ClimateInThisWindow(), c);
  ASSERT_FALSE(HasFailure());
  CloseThisWindow();
  if (c.edit == Edit::OverLongYearLookedAt) {
    ASSERT_NE(ClimateInNewWindow(), nullptr);
    ASSERT_DOUBLE_EQ(doc->userDur[0], 210.0 / 365) << "Fall takes the difference";
    CloseThisWindow();
  }

  COutputView* output = view;
  if (c.reopen) {
    doc = dynamic_cast<CLayrixDoc*>(SaveAndReopen(*doc, "edited.lrv"));
    ASSERT_NE(doc, nullptr);
    Press(dlg::ControlPanel::kOutputButton);
    output = COutputView::GetOutputView();
    ASSERT_NE(output, nullptr);
  }
  const std::string edited = ClimateLines(output, "edited.txt");
  ASSERT_FALSE(edited.empty());
  if (c.lengthLine) {
    EXPECT_EQ(LengthLine(edited), c.lengthLine);
    return;
  }

  Finish(ClimateInNewWindow(), false);
  EXPECT_EQ(edited, ClimateLines(output, "finished.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ClimateEditedAfterFinish,
    testing::Values(
        EditCase{"LengthsTypedInDays", From::Designers, Edit::LengthsTyped},
        EditCase{"LengthsTypedInWeeks", From::Designers, Edit::LengthsTyped, true},
        EditCase{"LengthsTypedInDaysSavedAndReopened", From::Designers, Edit::LengthsTyped, false, true},
        // A reopened project shows its lengths in days.
        EditCase{"LengthsTypedInWeeksSavedAndReopened", From::Designers, Edit::LengthsTyped, true, true},
        EditCase{"OverLongYearLookedAt", From::Designers, Edit::OverLongYearLookedAt},
        EditCase{"OverLongYearAsTyped", From::Designers, Edit::OverLongYearAsTyped, false, false,
                 "\t\tLength\tDays\t219\t0\t0\t0\t155\t"},
        EditCase{"LengthsTypedOnTheMapPoint", From::MapPoint, Edit::LengthsTypedOnTheMapPoint},
        EditCase{"MapPointClicked", From::MapPoint, Edit::MapPointClicked},
        EditCase{"CoordinatesTyped", From::MapPoint, Edit::CoordinatesTyped},
        EditCase{"UserDefinedChecked", From::MapPoint, Edit::UserDefinedChecked}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
