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
#include "structure/RefreshStructure.h"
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
// the reports read the same shares. A file with no share held opens with its
// shares as stored, even when they do not make a year; a held share of the
// climate the project does not use is held only.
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
    bool toTheYear;      // brought back to the year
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
      {"valid shares of a year and a half", true, kSeasonDays, {0.5, 0.5, 0.5, 0, 0}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData stored = DesignAsTheClimateViewLeavesIt(c.user);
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
      std::string error, held;
      HeldOnReading kinds;
      ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(stored), opened, error, &held, &kinds)) << error;
      RestoreUnstoredMembers(opened, kinds);
      lines = HeldLines(held);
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
      EXPECT_DOUBLE_EQ(std::accumulate(opened.userDur, opened.userDur + 5, 0.0), 1.0);
    if (!c.user) EXPECT_EQ(opened.m_LocDur, own);
  }
}

}  // namespace
