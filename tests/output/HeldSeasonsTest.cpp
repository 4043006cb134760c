// Season start weeks and shares of the year that a project file holds
// outside what the program takes, opened as the program opens them: what is
// held and said, and that the output's runs, the Advanced page's week
// controls and the climate view then read the same seasons.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "app/ProjectFile.h"
#include "inputs/Climate.h"
#include "inputs/ClimateSeasons.h"
#include "output/OutputLoad.h"
#include "output/RunInputs.h"
#include "structure/RefreshStructure.h"
#include "support/Files.h"
#include "support/OpeningProject.h"
#include "support/Projects.h"
#include "support/RealOutput.h"

namespace {

using Weeks = std::array<int, 5>;
using Lines = std::vector<std::string>;
using Shares = std::vector<double>;

class HeldSeasons : public fixture::OpeningProject {};

// The first design with its climate the designer's or the map point's, as
// the climate view leaves it.
LayrixDocData DesignAsTheClimateViewLeavesIt(bool user) {
  LayrixDocData d = fixture::FirstDesign();
  d.UserClimateData = user ? 1 : 0;
  ClimateViewState view;
  RefreshClimate(d, view);
  return d;
}

Weeks StartWeeks(const LayrixDocData& d) {
  Weeks weeks{};
  for (int s = 0; s < 5; ++s) weeks[s] = d.UserClimateData ? d.m_SeasonWeek[s] : d.m_LocSeasonWeek[s];
  return weeks;
}

// No window writes the designer's start weeks, and the climate view works
// the map point's out again; a file of another program may hold any. Opened
// with weekly asphalt moduli, the weeks are held so that every season keeps
// at least one week: the output's weekly run has each, and '>' on the
// Advanced page stops at the week the page shows last.
TEST_F(HeldSeasons, StartWeeksAreHeldSoThatEverySeasonKeepsAWeek) {
  struct Case {
    const char* name;
    bool user;
    Weeks stored;
    const char* said;  // the one line of the box; null: nothing is said
    Weeks opened;
  };
  LayrixDocData point = DesignAsTheClimateViewLeavesIt(false);
  const Weeks own = StartWeeks(point);
  ASSERT_NE(own, (Weeks{0, 30, 20, 40, 45}));
  const Weeks fresh = {22, 35, 49, 51, 8};
  const Case cases[] = {
      {"out of order", true, {0, 30, 20, 40, 45},
       "User-defined climate: season start weeks 0, 30, 20, 40, 45 held to 22, 35, 49, 51, 8", fresh},
      {"Summer past the year, then on Late Spring's week", true, {22, 35, 49, 51, 60},
       "User-defined climate: season start weeks 22, 35, 49, 51, 60 held to 22, 35, 49, 51, 8", fresh},
      {"Fall before the year", true, {-3, 10, 20, 30, 40}, "User-defined climate: Fall start week -3 held to 0",
       {0, 10, 20, 30, 40}},
      {"the map point's out of order", false, {0, 30, 20, 40, 45},
       "Map point's climate: season start weeks 0, 30, 20, 40, 45 worked out again from the map point", own},
      {"a new project's", true, fresh, nullptr, fresh},
      {"the map point's own", false, own, nullptr, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData stored = DesignAsTheClimateViewLeavesIt(c.user);
    stored.m_WeeklyHMA = 1;
    for (int s = 0; s < 5; ++s) (c.user ? stored.m_SeasonWeek[s] : stored.m_LocSeasonWeek[s]) = c.stored[s];
    if (c.said) boxes.Expect(c.said);
    const LayrixDocData opened = SaveAndOpen(stored);
    EXPECT_EQ(Boxes(), c.said ? 1u : 0u);
    if (c.said && !said.empty()) EXPECT_EQ(HeldLines(said[0]), Lines{c.said});
    EXPECT_EQ(StartWeeks(opened), c.opened);
    if (!c.user) EXPECT_EQ(opened.m_LocDur, point.m_LocDur) << "the rest of the point's climate is its own";

    LayrixDocData run = opened;
    OutputWork w;
    OutputViewData v;
    LoadOutputWork(run, w, v);
    ASSERT_EQ(w.m_nSeasonMode, 1);
    for (int s = 0; s < 5; ++s)
      EXPECT_GE(std::count(std::begin(w.m_nWeekSeason), std::end(w.m_nWeekSeason), s), 1) << "season " << s;

    for (int s = 0; s < 5; ++s) {
      LayrixDocData page = opened;
      const SeasonWeek last = SetSelectedWeek(page, s, 52);
      const StructureRefresh shown = RefreshStructure(page, {});
      EXPECT_EQ(shown.weekNumber[s], last.week) << "season " << s;
      EXPECT_FALSE(shown.weekCanAdvance[s]) << "season " << s;
    }
  }
}

// A share of the year outside 0 to 1 is held on its own; when the project's
// climate is the one held, its seasons are brought back to the year at once,
// as showing the climate view would: from opening on, the runs, the view and
// the reports read the same shares. The box says so once, in the reader's
// line. Shares of the climate in use that are each within the year but not
// the year together are brought back too, the after-read rule saying so for
// a finished climate (every row's); a held share of the climate the project
// does not use is held only.
TEST_F(HeldSeasons, HeldSharesOfTheClimateInUseAreBroughtBackToTheYear) {
  const LayrixDocData point = DesignAsTheClimateViewLeavesIt(false);
  const DoubleArray own = point.m_LocDur;
  const std::string broughtBack = "User-defined climate: season lengths brought back to a whole year, evened out on "
                                  "the longest seasons";
  struct Case {
    const char* name;
    bool user;
    int unit;
    std::array<double, 5> userDur;
    DoubleArray locDur;  // empty: the point's own
    Lines said;
    bool toTheYear;            // brought back to the year
    double sharesTotal = 1.0;  // of the designer's shares brought back, in years
  };
  const Case cases[] = {
      {"-3, 1, 1, 1, 1 years", true, kSeasonDays, {-3, 1, 1, 1, 1}, {},
       {"User-defined climate: Fall length -1,095 days held to 0 days", broughtBack}, true},
      {"100, 100, 100, 100, -35 days", true, kSeasonDays,
       {100 / 365.0, 100 / 365.0, 100 / 365.0, 100 / 365.0, -35 / 365.0}, {},
       {"User-defined climate: Summer length -35 days held to 0 days", broughtBack}, true},
      {"2.5 years in Fall", true, kSeasonDays, {2.5, 102 / 365.0, 28 / 365.0, 51 / 365.0, 93 / 365.0}, {},
       {"User-defined climate: Fall length 912.5 days held to 365 days", broughtBack}, true},
      {"-0.2, 0.3, 0.3, 0.3, 0.3 in weeks", true, kSeasonWeeks, {-0.2, 0.3, 0.3, 0.3, 0.3}, {},
       {"User-defined climate: Fall length -73 days held to 0 days", broughtBack}, true},
      {"the map point's -0.5 and 1.5", false, kSeasonDays, {0.6, 0, 0, 0, 0.4}, {-0.5, own[1], own[2], 1.5, own[4]},
       {"Map point's climate: Fall length -182.5 days held to 0 days",
        "Map point's climate: Late Spring length 547.5 days held to 365 days",
        "Map point's climate: season lengths brought back to a whole year, worked out again from the map point"},
       true},
      {"the designer's shares held, the map point's in use", false, kSeasonDays, {-3, 1, 1, 1, 1}, {},
       {"User-defined climate: Fall length -1,095 days held to 0 days"}, false},
      {"valid shares", true, kSeasonDays, {0.6, 0, 0, 0, 0.4}, {}, {}, false},
      // 183 days each as shown, evened out on Fall, then Winter; Early
      // Spring keeps its half day.
      {"valid shares of a year and a half", true, kSeasonDays, {0.5, 0.5, 0.5, 0, 0}, {},
       {"User-defined climate: season lengths of 549 days brought back to 365, evened out on the longest season"},
       true, 364.5 / 365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData stored = DesignAsTheClimateViewLeavesIt(c.user);
    stored.m_ClimateDone = 1;
    std::copy(c.userDur.begin(), c.userDur.end(), stored.userDur);
    if (c.locDur.GetSize()) stored.m_LocDur = c.locDur;

    // The file keeps no season unit: the program opens every project in
    // days. A project shown in weeks reads the file with the program's
    // reader and after-read rule into a document whose unit is weeks.
    LayrixDocData opened;
    Lines lines;
    if (c.unit == kSeasonDays) {
      if (!c.said.empty()) boxes.Expect(c.said.front());
      opened = SaveAndOpen(stored);
      EXPECT_EQ(Boxes(), c.said.empty() ? 0u : 1u);
      if (!said.empty()) lines = HeldLines(said[0]);
    } else {
      opened.m_SeasonUnit = kSeasonWeeks;
      std::string error;
      HeldOnReading held;
      ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(stored), opened, error, &held)) << error;
      RestoreUnstoredMembers(opened, held);
      lines = HeldLines(HeldValuesMessage(held.lines));
    }
    EXPECT_EQ(lines, c.said);

    const auto usedShares = [&](const LayrixDocData& d) {
      return c.user ? Shares(std::begin(d.userDur), std::end(d.userDur)) : Shares(d.m_LocDur.begin(), d.m_LocDur.end());
    };
    if (!c.toTheYear) {
      Shares kept;
      for (double share : c.userDur) kept.push_back(std::clamp(share, 0.0, 1.0));
      EXPECT_EQ(Shares(std::begin(opened.userDur), std::end(opened.userDur)), kept);
      EXPECT_EQ(opened.m_LocDur, stored.m_LocDur);
      continue;
    }
    // The climate view, shown with nothing typed, leaves the shares as they
    // opened, and the output damages the same.
    LayrixDocData viewed = opened;
    ClimateViewState view;
    RefreshClimate(viewed, view);
    EXPECT_EQ(usedShares(opened), usedShares(viewed));
    EXPECT_EQ(fixture::OutputDamages(opened), fixture::OutputDamages(viewed));
    double lengths[5];
    SeasonLengths(opened, c.unit, lengths);
    EXPECT_EQ(std::accumulate(lengths, lengths + 5, 0.0), SeasonLengthTarget(c.unit));
    if (c.user && c.unit == kSeasonDays)
      EXPECT_DOUBLE_EQ(std::accumulate(opened.userDur, opened.userDur + 5, 0.0), c.sharesTotal);
    if (!c.user) EXPECT_EQ(opened.m_LocDur, own);
  }
}

// `d` as the climate view leaves it when its climate is finished, with a
// Monte Carlo run's reliabilities stored (39.7 and 0.7 for the models shown).
LayrixDocData FinishedWithReliabilities(LayrixDocData d) {
  ClimateViewState view;
  const ClimateShown shown = RefreshClimate(d, view);
  EXPECT_TRUE(FinishClimate(d, shown.lengths).finished);
  d.FatMCRel[d.FatSel] = 39.7;
  d.RutMCRel[d.RutSel] = 0.7;
  return d;
}

// What the climate view's first look would change in what the runs read,
// opening changes at once, from the project alone: a map point's climate
// is worked out from the point, and a user-defined climate's shares that
// are not the year are evened out on the longest season, in days. For a
// finished climate with reliabilities stored, the box says what was brought
// back in one line, after any value held and before the reliabilities line,
// and the reliabilities are zeroed; the output then runs on the year the
// view would show, and showing it moves no run input.
TEST_F(HeldSeasons, OpeningWorksOutWhatTheClimateViewsFirstLookWould) {
  const std::string kEvenedOut = "User-defined climate: season lengths of ";
  const std::string kWorkedOut = "Map point's climate: worked out again from the map point";
  struct Case {
    const char* name;
    bool user;
    void (*edit)(LayrixDocData&);  // the file as saved, or edited by hand
    Lines said;
  } cases[] = {
      {"the designer's shares all 0", true, [](LayrixDocData& d) { std::fill_n(d.userDur, 5, 0.0); },
       {kEvenedOut + "0 days brought back to 365, evened out on the longest season", kHeldReliabilitiesLine}},
      {"the map point's shares all 0", false,
       [](LayrixDocData& d) { std::fill(d.m_LocDur.begin(), d.m_LocDur.end(), 0.0); },
       {kWorkedOut, kHeldReliabilitiesLine}},
      {"the map point's Summer start week -1", false, [](LayrixDocData& d) { d.m_LocSeasonWeek[4] = -1; },
       {"Map point's climate: Summer start week -1 held to 0", kWorkedOut, kHeldReliabilitiesLine}},
      {"saved right after Summer was typed 155 days beside Fall's 219", true,
       [](LayrixDocData& d) { d.userDur[4] = 155 / 365.0; },
       {kEvenedOut + "374 days brought back to 365, evened out on the longest season", kHeldReliabilitiesLine}},
      {"the map point's mean of 41.4 F where the point gives 42.9 F", false,
       [](LayrixDocData& d) { d.m_SetupValue1 = 41.4; }, {kWorkedOut, kHeldReliabilitiesLine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData stored = FinishedWithReliabilities(DesignAsTheClimateViewLeavesIt(c.user));
    c.edit(stored);
    boxes.Expect(c.said.front());
    const LayrixDocData opened = SaveAndOpen(stored);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(HeldLines(said[0]), c.said);
    EXPECT_FALSE(AnyStoredReliability(opened));
    double lengths[5];
    SeasonLengths(opened, kSeasonDays, lengths);
    EXPECT_EQ(std::accumulate(lengths, lengths + 5, 0.0), 365);

    LayrixDocData lookedAt = stored;
    ClimateViewState view;
    RefreshClimate(lookedAt, view);
    EXPECT_EQ(fixture::OutputDamages(opened), fixture::OutputDamages(lookedAt));
    LayrixDocData viewed = opened;
    RefreshClimate(viewed, view);
    EXPECT_TRUE(RunInputsOfProject(opened)->Same(*RunInputsOfProject(viewed)));
  }
}

// A project the program saved opens as it was saved, with no box, and saves
// again to the same bytes: its climate finished in days, in weeks (where a
// length typed in days leaves shares the finish brings back to the year), on
// a map point, and on a map point by the build before opening worked the
// climate out. A new project saved before its climate view was shown holds
// the new project's climate, not its point's: opening works it out quietly,
// as it does an unfinished climate longer than the year with no reliability
// stored.
TEST_F(HeldSeasons, ProjectsAsTheProgramSavesThemOpenWithNoBox) {
  const auto saved = [&](const char* name, const LayrixDocData& d) {
    const std::string path = (folder / name).string();
    std::string error;
    EXPECT_TRUE(SaveProjectFile(path, d, error)) << error;
    return path;
  };
  // Winter typed 10 days beside Fall's 91, 14, 65 and 93, then the weeks
  // radio: 27, 1, 2, 9 and 13 weeks.
  LayrixDocData inWeeks = DesignAsTheClimateViewLeavesIt(true);
  const double days[5] = {91, 10, 14, 65, 93};
  for (int s = 0; s < 5; ++s) {
    inWeeks.bSeason[s] = 1;
    inWeeks.userDur[s] = days[s] / 365;
  }
  inWeeks.m_SeasonUnit = kSeasonWeeks;
  LayrixDocData longer = DesignAsTheClimateViewLeavesIt(true);
  longer.userDur[4] = 155 / 365.0;
  const LayrixDocData point = DesignAsTheClimateViewLeavesIt(false);

  struct Case {
    const char* name;
    std::string path;
    bool sameBytes;  // saved again as read, else the climate is worked out
  } cases[] = {
      {"finished in days", saved("days.lrv", FinishedWithReliabilities(DesignAsTheClimateViewLeavesIt(true))), true},
      {"finished in weeks", saved("weeks.lrv", FinishedWithReliabilities(inWeeks)), true},
      {"finished on a map point", saved("point.lrv", FinishedWithReliabilities(point)), true},
      {"finished on a map point by an earlier build",
       std::string(LAYRIX_FIXTURES_DIR) + "/projects/map-point-finished-by-an-earlier-build.lrv", true},
      {"a new project, its climate view never shown", saved("new.lrv", LayrixDocData()), false},
      {"longer than the year, unfinished, no reliability", saved("longer.lrv", longer), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LayrixDocData opened = Open(c.path);
    EXPECT_EQ(Boxes(), 0u);
    if (c.sameBytes) {
      EXPECT_EQ(WriteProjectBytes(opened), ReadFile(c.path));
      continue;
    }
    // Worked out as the climate view would: the new project's point gives
    // 42.9 F, not the new project's 41.4, and other start weeks.
    LayrixDocData viewed = opened;
    ClimateViewState view;
    RefreshClimate(viewed, view);
    EXPECT_TRUE(RunInputsOfProject(opened)->Same(*RunInputsOfProject(viewed)));
    EXPECT_EQ(opened.m_SetupValue1, point.m_SetupValue1);
    EXPECT_EQ(opened.m_LocSeasonWeek, point.m_LocSeasonWeek);
  }
}

}  // namespace
