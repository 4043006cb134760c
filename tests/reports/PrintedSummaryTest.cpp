// The printed design summary laid out on a 600-pixel-per-inch recording
// printer, 8.5 in wide (so everything sits 0.25 in, 150 units, right of its
// inch position), with the recording context's fixed metrics (a character is
// half the font's height wide). 10 points are 83 units, 12 are 100, 14 are
// 117 and 16 are 133; table rows are 1.5 times their points high (10 points:
// 125 units).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/CrtFormat.h"
#include "reports/PrintedSummary.h"
#include "reports/PrinterFixture.h"
#include "reports/SummaryFixtures.h"

namespace {

using platform::DcCall;
using printtest::Printer;
using summarytest::Created;
using summarytest::Standard;

// A text as "<y> <x> <height>[B] <text>", B for bold.
std::string Describe(const DcCall& c) {
  return CrtFormat("%d %d %d%s %s", c.args[1], c.args[0], -c.font.height, c.font.weight == 700 ? "B" : "", c.text);
}

std::vector<std::string> Texts(const Printer& p) {
  std::vector<std::string> texts;
  for (const DcCall& c : p.Texts()) texts.push_back(Describe(c));
  return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The text of `what`, wherever it is drawn.
std::optional<DcCall> Find(const std::vector<DcCall>& calls, const std::string& what) {
  for (const DcCall& c : calls)
    if (c.text == what) return c;
  return std::nullopt;
}

struct Drawn : Printer {
  explicit Drawn(const DesignSummaryData& data, double widthIn = 8.5) : Printer(widthIn) {
    DrawDesignSummary(page, data, Created());
  }
};

// Checked by hand: the title 16 points bold at 0.5 in, centred on the usable
// 8.0 in: 150 + (4800 - 21 x 66) / 2 = 1857; the next line 0.1 in below its
// bottom, (300 + 133) / 600 + 0.1 in = 493; tables at 1.0 in (750) to 7.0 in;
// the notes region's content one unit in from 1.0 in; the disclaimer at
// 9.4 in + 1 = 5641 in 6 points (50 units); the time at 10.0 in.
TEST(PrintedSummary, StandardPlacesEveryText) {
  const std::vector<std::string> expected = {
      "300 1857 133B Layrix Design Summary",
      "493 750 100 Layrix 6.504 Simulation    Input File:  Route 12.lrx",
      "593 750 83   ",
      "676 750 83 Confidence and Reliability may not agree. Thickness and modulus are reduced when Confidence > 50%.",
      "758 750 83 Monte Carlo Reliability randomly selects values for each layer.",
      "930 1041 117B Life (85% Confidence)",
      "930 2899 117B 20-Year Reliability",
      "1076 1627 83 Fatigue model: Layrix   Rutting model: Layrix",
      "1184 1025 100B Fatigue",
      "1184 1925 100B Rutting",
      "1184 2825 100B Fatigue",
      "1184 3725 100B Rutting",
      "1325 910 117B   37 years",
      "1325 1810 117B > 50 years",
      "1325 2855 117B 87.5%",
      "1325 3813 117B 90%",
      "1519 750 117B Project Information",
      "1657 1186 83B District",
      "1657 2427 83B County",
      "1657 3668 83B City",
      "1782 1145 83 District 3",
      "1782 2386 83 Pinewood",
      "1782 3524 83 Alder Falls",
      "1967 1227 83B SP No.",
      "1967 2406 83B Highway",
      "1967 3463 83B Reference Post",
      "2092 1206 83 1234-56",
      "2092 2447 83 TH 12",
      "2092 3360 83 from 10+00 to 12+50",
      "2277 1104 83B Letting Date",
      "2277 2801 83B Construction Type",
      "2402 1186 83 03/15/24",
      "2402 2863 83 Reconstruction",
      "2587 1486 83B Designer",
      "2587 3163 83B Soils Engineer",
      "2712 1465 83 A. Nordby",
      "2712 3265 83 B. Strand",
      "2876 750 117B Climate Information",
      "3014 1124 83B Season Mode",
      "3014 2986 83B Location",
      "3139 1186 83 Seasonal",
      "3139 2473 83 46\u00B014' Latitude, 94\u00B020' Longitude",
      "3303 750 117B Structural Information (Design Level:  Basic)",
      "3441 947 83B Layer",
      "3441 1868 83B Type",
      "3441 3006 83B Subtype",
      "3441 3804 83B Height (in.)",
      "3566 1029 83 1",
      "3566 1642 83 Hot-Mix Asphalt",
      "3566 2986 83 PG 58-28",
      "3566 3968 83 5.00",
      "3691 1029 83 2",
      "3691 1663 83 Aggregate Base",
      "3691 2883 83 Druvo Class 5",
      "3691 3968 83 8.00",
      "3816 1029 83 3",
      "3816 1642 83 Engineered Soil",
      "3816 2945 83 Silty Clay",
      "3816 3947 83 12.00",
      "3941 1029 83 4",
      "3941 1622 83 Undisturbed Soil",
      "3941 2945 83 Silty Clay",
      "4104 750 117B Loading Information",
      "4242 1465 83B Load Type",
      "4242 3122 83B Axle Repetitions",
      "4367 1568 83 ESAL",
      "4367 3265 83 1,000,000",
      "4531 750 100B Notes",
      "4632 751 83 Base from the north pit.",
      "4715 751 83 Check drainage at the bridge.",
      "5641 751 50 The Druvo makes no guarantee or warranty, either express or implied, with respect to the reuse of the data provided herewith, regardless of its",
      "5691 751 50 format or means of its transmission. The user accepts the data \"as is\", and assumes all risks associated with its use. By accepting this data,",
      "5741 751 50 the user agrees not to transmit this data or provide access to it or any part of it to another party unless the user shall include with the",
      "5791 751 50 data a copy of this disclaimer. The Druvo assumes no responsibility, actual or consequential, for damage that results from any user's reliance",
      "5841 751 50 on this data.  ",
      "6000 750 83 Printed Friday, March 15, 2024 13:30:00",
  };
  Drawn p(Standard());
  EXPECT_EQ(Texts(p), expected);
  for (const DcCall& c : p.Texts()) EXPECT_EQ(c.font.face, "Times New Roman") << c.text;
}

// No lines between rows or columns: no cell is framed; only the tables of
// the SP number, the letting date and the designers have a border of their
// own.
TEST(PrintedSummary, NoCellIsFramedAndThreeTablesAreBordered) {
  Drawn p(Standard());
  int cells = 0;
  std::vector<int> borders;
  for (const DcCall& c : p.dc.CallsOf("Polygon")) {
    EXPECT_EQ(c.pen.width, 1);
    EXPECT_EQ(c.brush.style, platform::BrushStyle::Null);
    const bool wholeWidth = c.args[0] == 750 && c.args[2] == 4350;
    if (wholeWidth) borders.push_back(c.args[1]);
    else ++cells;
  }
  EXPECT_EQ(cells, 0);
  EXPECT_TRUE(p.dc.CallsOf("LineTo").empty()) << "no rules";
  const std::optional<DcCall> sp = Find(p.Texts(), "SP No.");
  const std::optional<DcCall> letting = Find(p.Texts(), "Letting Date");
  const std::optional<DcCall> designer = Find(p.Texts(), "Designer");
  ASSERT_TRUE(sp && letting && designer);
  // A border's top is its first cell's top, 2 units above the cell's text box.
  EXPECT_EQ(borders, (std::vector<int>{sp->clip.top - 2, letting->clip.top - 2, designer->clip.top - 2}));
}

// Centred texts: a cell's text box is the cell inset by 2 units, here moved
// right by 150; "Failed" (6 characters of 58 units at 14 points) in the
// first 1.5 in cell (752 to 1648) starts at 752 + (896 - 348) / 2 = 1026.
struct Variant {
  const char* name;
  std::function<void(DesignSummaryData&)> change;
  std::vector<std::string> shown;   // exact texts (as Describe gives them)
  std::vector<std::string> absent;  // texts that must not be drawn
};

TEST(PrintedSummary, VariantsShowTheirOwnTexts) {
  const Variant variants[] = {
      {"research mode: no empty line after the subtitle",
       [](DesignSummaryData& d) { d.researchMode = true; },
       {"593 750 83 Confidence and Reliability may not agree. Thickness and modulus are reduced when Confidence > "
        "50%."},
       {"593 750 83   "}},
      {"mean values", [](DesignSummaryData& d) { d.meanValues = true; }, {"930 1128 117B Life (Mean Values)"}, {}},
      {"a confidence with a decimal",
       [](DesignSummaryData& d) { d.confidence = 87.5; },
       {"930 983 117B Life (87.5% Confidence)"},
       {}},
      {"a failed life and no Monte Carlo run",
       [](DesignSummaryData& d) {
         d.fatigueLife = -1;
         d.rutLife = 50;
         d.fatigueReliability = d.rutReliability = 0;
       },
       {"1325 1026 117B Failed", "1325 1810 117B   50 years"},
       {"1325 2855 117B 87.5%"}},
      {"SI units",
       [](DesignSummaryData& d) { d.si = true; },
       {"3441 3824 83B Height (mm)", "3566 3988 83 127", "3691 3988 83 203", "3816 3988 83 305"},
       {}},
      {"climate data of the user's own",
       [](DesignSummaryData& d) { d.locationCounty = 87; },
       {"3139 2904 83 User Defined"},
       {}},
  };
  for (const Variant& v : variants) {
    DesignSummaryData d = Standard();
    v.change(d);
    const std::vector<std::string> texts = Texts(Drawn(d));
    for (const std::string& t : v.shown) EXPECT_TRUE(Shows(texts, t)) << v.name << ": " << t;
    for (const std::string& t : v.absent) EXPECT_FALSE(Shows(texts, t)) << v.name << ": " << t;
  }
}

// The characters of a drawn text that lie within its clip box: what the
// printer shows of it.
std::string Visible(const DcCall& c) {
  const int width = platform::RecordingDC::CharWidth(c.font);
  std::string shown;
  for (std::size_t i = 0; i < c.text.size(); ++i) {
    const int left = c.args[0] + static_cast<int>(i) * width;
    if (left >= c.clip.left && left + width <= c.clip.right) shown += c.text[i];
  }
  return shown;
}

// The life table keeps its heads "Fatigue" and "Rutting"; the models are
// named whole on the lines under its title, which wrap for long names and
// cut none.
TEST(PrintedSummary, LifeTableKeepsItsHeadsAndNamesItsModelsWhole) {
  for (const summarytest::ModelNames& names : summarytest::LongModelNames()) {
    SCOPED_TRACE(names.name);
    Drawn p(names.Summary());
    // What the printer shows between the table's title and the lives.
    std::vector<std::string> shown;
    bool below = false;
    for (const DcCall& c : p.Texts()) {
      if (c.text == "  37 years") break;
      if (below) {
        shown.push_back(Visible(c));
        EXPECT_EQ(shown.back(), c.text) << "cut";
      }
      below = below || c.text == "20-Year Reliability";
    }
    ASSERT_GE(shown.size(), 5u);
    const std::vector<std::string> heads(shown.end() - 4, shown.end());
    EXPECT_EQ(heads, (std::vector<std::string>{"Fatigue", "Rutting", "Fatigue", "Rutting"}));
    std::string lines;
    for (auto line = shown.begin(); line != shown.end() - 4; ++line) lines += *line + " ";
    EXPECT_NE(lines.find("Fatigue model: " + names.fatigue + " "), std::string::npos) << lines;
    EXPECT_NE(lines.find("Rutting model: " + names.rut + " "), std::string::npos) << lines;
  }
}

// Three lifts in five layers: eight rows, the lifts numbered 1_1 to 1_3 with
// their binders' names run together, then layers 2 to 5, the last without
// height. A structure of one layer shows no heights at all.
TEST(PrintedSummary, LayerRowsOfLiftsAndLayers) {
  DesignSummaryData d = Standard();
  d.lastLayer = 4;
  d.lifts[0] = 2;
  const int grades[3] = {0, 5, 28};
  const double lift[3] = {1.5, 2, 2.5};
  for (int k = 0; k < 3; ++k) {
    d.mix[k].binderGrade = grades[k];
    d.liftH[k] = lift[k];
  }
  d.layerType[4] = 5;
  d.materialLongName[4] = "Loam";
  d.h[3] = 24;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> tops;
  Drawn p(d);
  const std::optional<DcCall> header = Find(p.Texts(), "Layer");
  ASSERT_TRUE(header);
  for (const DcCall& c : p.Texts()) {
    if (c.clip.top <= header->clip.top || c.clip.top > header->clip.top + 8 * 125) continue;
    if (tops.empty() || tops.back() != c.clip.top) {
      tops.push_back(c.clip.top);
      rows.emplace_back();
    }
    rows.back().push_back(c.text);
  }
  const std::vector<std::vector<std::string>> expected = {
      {"1_1", "HMA", "AC2.5", "1.50"},
      {"1_2", "HMA", "40/50Pen.", "2.00"},
      {"1_3", "HMA", "PG58-34", "2.50"},
      {"2", "Aggregate Base", "Druvo Class 5", "8.00"},
      {"3", "Engineered Soil", "Silty Clay", "12.00"},
      {"4", "Undisturbed Soil", "Silty Clay", "24.00"},
      {"5", "Undisturbed Soil", "Loam"},
  };
  EXPECT_EQ(rows, expected);

  d.lastLayer = 0;
  Drawn one(d);
  EXPECT_TRUE(Find(one.Texts(), "1_3"));
  EXPECT_FALSE(Find(one.Texts(), "1.50"));
  d.lifts[0] = 0;
  Drawn single(d);
  EXPECT_TRUE(Find(single.Texts(), "1"));
  EXPECT_FALSE(Find(single.Texts(), "5.00"));
}

// The notes stay in their region down to 9.3 in; line ends break lines and
// are never drawn; empty notes draw nothing.
TEST(PrintedSummary, NotesStayInTheirRegion) {
  DesignSummaryData d = Standard();
  d.notes.clear();
  for (int i = 0; i < 40; ++i) d.notes += "Line " + std::to_string(i) + " of the notes.\r\n";
  Drawn p(d);
  ASSERT_TRUE(Find(p.Texts(), "Line 0 of the notes."));
  int notes = 0;
  for (const DcCall& c : p.Texts()) {
    EXPECT_EQ(c.text.find_first_of("\r\n"), std::string::npos);
    if (c.text.rfind("Line ", 0) != 0) continue;
    ++notes;
    EXPECT_EQ(c.clip.bottom, 5580) << c.text;  // 9.3 in
  }
  EXPECT_EQ(notes, 40);

  d.notes.clear();
  Drawn empty(d);
  const std::vector<DcCall> texts = empty.Texts();
  const auto heading = std::find_if(texts.begin(), texts.end(), [](const DcCall& c) { return c.text == "Notes"; });
  ASSERT_NE(heading, texts.end());
  EXPECT_EQ(heading[1].args[1], 5641);  // the disclaimer follows at once
}

// On paper narrower than the tables (7.0 in) no table is made; the page goes
// on below where each table would have started, never at an undefined place.
TEST(PrintedSummary, NarrowPaperKeepsTheLayoutInOrder) {
  Drawn p(Standard(), 6.5);
  std::vector<std::string> headings;
  std::vector<int> ys;
  for (const DcCall& c : p.Texts()) {
    headings.push_back(c.text);
    ys.push_back(c.args[1]);
  }
  EXPECT_TRUE(p.dc.CallsOf("Polygon").empty());
  EXPECT_EQ(std::find(headings.begin(), headings.end(), "District"), headings.end());
  EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
  EXPECT_LT(ys.back(), 6600);
  EXPECT_EQ(headings.back(), "Printed Friday, March 15, 2024 13:30:00");
}

}  // namespace
