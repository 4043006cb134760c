// The PDF design summary on the recording page, whose characters are half
// the font size wide. Positions are points from the page's bottom left; they
// follow the layout's fixed steps from the title's baseline at 704 (792 - 72
// - 16) down, the disclaimer from 112 and the time line at 72.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/CrtFormat.h"
#include "reports/PdfSummary.h"
#include "reports/RecordingPdfPage.h"
#include "reports/SummaryFixtures.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"

namespace {

using summarytest::Created;
using summarytest::Standard;

// A text as "<font><size> <x>,<y> <text>" for a line and
// "<font><size> <left>-<right>,<top> <text>" for a cell.
std::string Describe(const PdfCall& c) {
  // The enumerator's value is the index into the letters, so this holds as long as PdfFont numbers
  // its regular, bold and oblique faces 0, 1 and 2. A face added or moved in the enum needs the
  // letters changed in step.
  const char font = "RBO"[static_cast<int>(c.font)];
  // %g drops trailing zeros, so 704 and 523.5 both read as they are written in the expected lists.
  // A cell's bottom is left out of the text; EveryCellIsBoxedAtItsRowHeight compares it instead.
  if (c.op == "TextRect") return CrtFormat("%c%g %g-%g,%g %s", font, c.size, c.x, c.right, c.y, c.text);
  return CrtFormat("%c%g %g,%g %s", font, c.size, c.x, c.y, c.text);
}

// Keeps the order of the calls, so comparing the whole list also checks the drawing order. Cells
// drawn with an empty text are kept too: the last layer's height reads "R10 462-540,310.5 " with
// nothing after the blank.
std::vector<std::string> Texts(const RecordingPdfPage& page) {
  std::vector<std::string> texts;
  for (const PdfCall& c : page.Calls())
    if (c.op == "TextOut" || c.op == "TextRect") texts.push_back(Describe(c));
  return texts;
}

// The fixed creation time makes the time line at the foot of the page the same on each run.
RecordingPdfPage Drawn(const DesignSummaryData& data) {
  RecordingPdfPage page;
  DrawPdfDesignSummary(page, data, Created());
  return page;
}

TEST(PdfSummaryPage, StandardShowsEveryTextWhereItBelongs) {
  // The x values follow from the half-size characters and the margins at 72 and 540. The title has
  // 21 characters of 8 points, 168 in all, so it starts at (612 - 168) / 2 = 222. The 468 points
  // between the margins give four columns of 117 (72, 189, 306, 423) or three of 156 (72, 228,
  // 384); the layer table uses 78, 156, 156 and 78. A heading row of 10 points and its values lie
  // 13 apart, and the next pair in a section follows 19.5 below the values.
  const std::vector<std::string> expected = {
      "B16 222,704 Layrix Design Summary",
      "R12 72,688 Layrix 6.504 Simulation   Input File: Route 12.lrx",
      "R10 72,676 Confidence Level for Preliminary Life Estimate = 85%",
      "R10 72,666 Confidence and Reliability may not agree. Thickness and modulus are reduced when Confidence > 50%.",
      "R10 72,656 Monte Carlo Reliability randomly selects values for each layer.  Use Reliability for final design.",
      "B14 72-306,646 Preliminary Life Estimate",
      "B14 306-540,646 20-Year Reliability (5,000 cycles)",
      "R10 72-540,626 Fatigue model: Layrix   Rutting model: Layrix",
      "B12 72-189,613 Fatigue",
      "B12 189-306,613 Rutting",
      "B12 306-423,613 Fatigue",
      "B12 423-540,613 Rutting",
      "B12 72-189,597  37 years",
      "B12 189-306,597 >50 years",
      "B12 306-423,597 87.5%",
      "B12 423-540,597 90%",
      "B12 72,561 Project Information",
      "B10 72-228,556 District",
      "B10 228-384,556 County",
      "B10 384-540,556 City",
      "R10 72-228,543 District 3",
      "R10 228-384,543 Pinewood",
      "R10 384-540,543 Alder Falls",
      "B10 72-228,523.5 Project Number",
      "B10 228-384,523.5 Route",
      "B10 384-540,523.5 Reference Post",
      "R10 72-228,510.5 1234-56",
      "R10 228-384,510.5 TH 12",
      "R10 384-540,510.5 from 10+00 to 12+50",
      "B10 72-228,491 Letting Date",
      "B10 228-540,491 Construction Type",
      "R10 72-228,478 03/15/24",
      "R10 228-540,478 Reconstruction",
      "B10 72-306,458.5 Designer",
      "B10 306-540,458.5 Soils Engineer",
      "R10 72-306,445.5 A. Nordby",
      "R10 306-540,445.5 B. Strand",
      "B12 72,415.5 Climate Information",
      "B10 72-228,410.5 Seasons",
      "B10 228-540,410.5 Location",
      "R10 72-228,397.5 5",
      "R10 228-540,397.5 46\u00B0 14' Latitude, 94\u00B0 20' Longitude",
      "B12 72,367.5 Structural Information (Design Level:  Basic)",
      "B10 72-150,362.5 Layer",
      "B10 150-306,362.5 Type",
      "B10 306-462,362.5 Subtype",
      "B10 462-540,362.5 Height (in.)",
      "R10 72-150,349.5 1",
      "R10 150-306,349.5 Hot-Mix Asphalt (Pb = 5.4%)",
      "R10 306-462,349.5 PG 58-28 (2360C 1/2\")",
      "R10 462-540,349.5 5.00",
      "R10 72-150,336.5 2",
      "R10 150-306,336.5 Aggregate Base",
      "R10 306-462,336.5 Druvo Class 5",
      "R10 462-540,336.5 8.00",
      "R10 72-150,323.5 3",
      "R10 150-306,323.5 Engineered Soil",
      "R10 306-462,323.5 Silty Clay",
      "R10 462-540,323.5 12.00",
      "R10 72-150,310.5 4",
      "R10 150-306,310.5 Undisturbed Soil",
      "R10 306-462,310.5 Silty Clay",
      "R10 462-540,310.5 ",
      "B12 72,280.5 Traffic Information (Speed = 60 mph)",
      "B10 72-189,275.5 Load Type",
      "B10 189-306,275.5 First Year ESAL",
      "B10 306-423,275.5 Growth Rate",
      "B10 423-540,275.5 Axle Repetitions",
      "R10 72-189,262.5 ESAL",
      "R10 189-306,262.5 45,000",
      "R10 306-423,262.5 2.0% (simple)",
      "R10 423-540,262.5 1,000,000",
      "B10 72,236.5 Notes",
      "R10 72,226.5 Base from the north pit.",
      "R10 72,216.5 Check drainage at the bridge.",
      "O7 72,112 The Druvo makes no guarantee or warranty, either express or implied, with respect to the reuse of the data provided herewith, ",
      "O7 72,105 regardless of its format or means of its transmission. The user accepts the data \"as is\", and assumes all risks associated with its ",
      "O7 72,98 use. By accepting this data, the user agrees not to transmit this data or provide access to it or any part of it to another party ",
      "O7 72,91 unless the user shall include with the data a copy of this disclaimer. The Druvo assumes no responsibility, actual or consequential, ",
      "O7 72,84 for damage that results from any user's reliance on this data.   ",
      "R10 72,72 Printed Friday, March 15, 2024 at 13:30:00",
  };
  const RecordingPdfPage page = Drawn(Standard());
  EXPECT_EQ(Texts(page), expected);
  // The page keeps its own list of errors, so a wrong call is caught even where the texts come out
  // right.
  EXPECT_TRUE(page.Errors().empty());
}

// Each cell's text lies in a rectangle one font size high; after the row's
// text object is closed every cell gets a box of the row's height (20 for
// the 14-point row, 16 for 12-point rows, 13 for 10-point rows), and the row
// is stroked. Boxes are drawn with the thinnest line.
TEST(PdfSummaryPage, EveryCellIsBoxedAtItsRowHeight) {
  const RecordingPdfPage page = Drawn(Standard());
  ASSERT_EQ(page.Calls().front().op, "LineWidth");
  // For a LineWidth call the recorded width is in the field named right.
  EXPECT_EQ(page.Calls().front().right, 0);
  const std::map<double, double> rowHeight = {{14, 20}, {12, 16}, {10, 13}};
  // Cells wait here between their text and their box. Boxes must come in the same order as the
  // texts, since each box is compared with the oldest cell still waiting.
  std::vector<PdfCall> pending;
  int rows = 0;
  for (const PdfCall& c : page.Calls()) {
    if (c.op == "TextRect") {
      EXPECT_EQ(c.bottom, c.y - c.size) << c.text;
      pending.push_back(c);
    } else if (c.op == "Rectangle") {
      // Stops the test at a box without a cell, before front() is called on an empty vector.
      ASSERT_FALSE(pending.empty());
      const PdfCall cell = pending.front();
      pending.erase(pending.begin());
      // at() throws for a font size that has no row height in the map, so a cell in a new size
      // fails the test until its height is added.
      const double h = rowHeight.at(cell.size);
      // The two calls use the same fields differently: a cell has its left, top and right edges,
      // while a rectangle has its lower left corner, then its width in right and its height in
      // bottom. The first cell, 72-306 with its top at 646 in 14 points, needs the box {72, 626,
      // 234, 20}.
      EXPECT_EQ((std::vector<double>{c.x, c.y, c.right, c.bottom}),
                (std::vector<double>{cell.x, cell.y - h, cell.right - cell.x, h}))
          << cell.text;
    } else if (c.op == "Stroke") {
      // A cell still waiting at the stroke has no box. Cells with an empty text count as well, so
      // a blank height or reliability must be boxed like the others.
      EXPECT_TRUE(pending.empty());
      ++rows;
    }
  }
  // Heading rows are counted: the life table has its title, the models, the heads and the values;
  // the layers have one heading row and four layers.
  EXPECT_EQ(rows, 4 + 8 + 2 + 5 + 2);  // life estimate, project, climate, layers, traffic
}

// One change to the standard data and what it does to the page. The texts are whole strings in the
// form Describe gives, so font, size and position must match too. For the same reason a text in
// absent counts as gone when it has merely moved or changed its font.
struct Variant {
  const char* name;
  std::function<void(DesignSummaryData&)> change;
  std::vector<std::string> shown;   // texts that must appear
  std::vector<std::string> absent;  // texts of the standard page that must not
};

std::vector<Variant> Variants() {
  return {
      {"research mode",
       [](DesignSummaryData& d) {
         // The caption goes in front of the confidence line, joined by a full stop and a blank,
         // and the advice to use Reliability for final design is dropped from the Monte Carlo
         // line.
         d.researchMode = true;
         d.modeCaption = "RESEARCH MODE: NOT FOR DESIGN USE";
       },
       {"R10 72,676 RESEARCH MODE: NOT FOR DESIGN USE. Confidence Level for Preliminary Life Estimate = 85%",
        "R10 72,656 Monte Carlo Reliability randomly selects values for each layer."},
       {"R10 72,656 Monte Carlo Reliability randomly selects values for each layer.  Use Reliability for final "
        "design."}},
      {"mean values and whole percents",
       [](DesignSummaryData& d) {
         // Mean values win over the confidence that is set: the page says 50%, not 70%.
         d.meanValues = true;
         d.confidence = 70.4;
       },
       {"R10 72,676 Confidence Level for Preliminary Life Estimate = 50%"},
       {}},
      {"confidence as a whole percent",
       [](DesignSummaryData& d) { d.confidence = 70.4; },
       {"R10 72,676 Confidence Level for Preliminary Life Estimate = 70%"},
       {}},
      {"no Monte Carlo run and a failed life",
       [](DesignSummaryData& d) {
         // A life of -1 is shown as "Failed". A life of exactly 50 is still printed as a number,
         // padded to three characters, and not as ">50 years". Reliabilities of 0 leave their
         // cells in place but empty.
         d.fatigueLife = -1;
         d.rutLife = 50;
         d.fatigueReliability = d.rutReliability = 0;
       },
       {"B12 72-189,597 Failed", "B12 189-306,597  50 years", "B12 306-423,597 ", "B12 423-540,597 "},
       {}},
      {"SI units and a load spectrum",
       [](DesignSummaryData& d) {
         // Heights are converted to whole millimetres: 5 in is 127, 8 in is 203.2 and shows 203,
         // 12 in is 304.8 and shows 305. The speed of 60 mph is 96.6 km/h and shows 97, and the
         // traffic count of 12345.6 rounds up to 12,346.
         d.si = true;
         d.loadSpectrum = true;
         d.trafficType = 7;
         d.aadt = 12345.6;
         d.compoundGrowth = true;
       },
       {"B10 462-540,362.5 Height (mm)", "R10 462-540,349.5 127", "R10 462-540,336.5 203",
        "R10 462-540,323.5 305", "R10 306-462,349.5 PG 58-28 (2360C 12.5mm)",
        "B12 72,280.5 Traffic Information (Speed = 97 km/h)", "B10 72-189,275.5 Load Spectrum",
        "B10 189-306,275.5 Design Lane AADT", "R10 72-189,262.5 Druvo Heavy", "R10 189-306,262.5 12,346",
        "R10 306-423,262.5 2.0% (compound)"},
       {}},
      {"load spectrum in the rigid-comparison mode",
       [](DesignSummaryData& d) {
         // Compared with the variant before, the extra flag changes the heading of the traffic
         // count from AADT to HCADT.
         d.loadSpectrum = true;
         d.trtable = true;
       },
       {"B10 189-306,275.5 Design Lane HCADT"},
       {}},
      {"three lifts in five layers",
       [](DesignSummaryData& d) {
         // lastLayer is an index, so 4 means five layers. lifts holds the number of lifts beyond
         // the first: 2 gives the rows 1a, 1b and 1c. That makes seven rows where the standard
         // page has four, which moves the traffic heading down by 3 x 13 points, from 280.5 to
         // 241.5.
         d.lastLayer = 4;
         d.lifts[0] = 2;
         const int types[5] = {0, 2, 3, 4, 5};
         for (int i = 0; i < 5; ++i) d.layerType[i] = types[i];
         d.materialLongName[2] = "Druvo Class 3";
         d.materialLongName[4] = "Loam";
         d.h[3] = 24;
         const double pb[3] = {5.4, 5.6, 4.9};
         const double lift[3] = {1.5, 2, 2.5};
         const char* designation[3] = {"SP WE 440", "SP WB 340", "SP NW 330"};
         for (int k = 0; k < 3; ++k) {
           d.mix[k].pb = pb[k];
           d.liftH[k] = lift[k];
           // The designation is shown without its blanks: "SP WE 440" becomes "SPWE440".
           d.mix[k].designation = designation[k];
           d.mix[k].binderSpec = k;
           d.mix[k].nomMaxSize = k + 2;
         }
         // With this size and a user mix name, the brackets hold the name alone, where the first
         // two lifts show a binder specification and a size.
         d.mix[2].nomMaxSize = 5;
         d.mix[2].userMix = "Stone Matrix";
       },
       {"R10 72-150,349.5 1a", "R10 150-306,349.5 Hot-Mix Asphalt (Pb = 5.4%)",
        "R10 306-462,349.5 SPWE440 (2350 3/4\")", "R10 462-540,349.5 1.50", "R10 72-150,336.5 1b",
        "R10 150-306,336.5 Hot-Mix Asphalt (Pb = 5.6%)", "R10 306-462,336.5 SPWB340 (2360C 1/2\")",
        "R10 462-540,336.5 2.00", "R10 72-150,323.5 1c", "R10 306-462,323.5 SPNW330 (Stone Matrix)",
        "R10 462-540,323.5 2.50", "R10 72-150,310.5 2", "R10 150-306,297.5 Aggregate Subbase",
        "R10 462-540,284.5 24.00", "R10 72-150,271.5 5", "R10 306-462,271.5 Loam", "R10 462-540,271.5 ",
        "B12 72,241.5 Traffic Information (Speed = 60 mph)"},
       {"R10 72-150,349.5 1"}},
      {"aggregate sub-layers of layer 2",
       [](DesignSummaryData& d) {
         // As with lifts[0], 1 means two parts, here the rows 2a and 2b.
         d.lifts[1] = 1;
         // The value is a position in a list that runs from the base classes on into the subbase
         // classes, not the class number on the page: 1 is shown as base "Druvo Class 6" and 3 as
         // subbase "Druvo Class 4".
         d.subLayerClass[0][0] = 1;  // base class 1
         d.subLayerClass[0][1] = 3;  // subbase class 0
         // The sub-layers' own heights are shown, 4.00 and 6.00, in place of the 8.00 of the
         // undivided layer.
         d.subLayerH[0][0] = 4;
         d.subLayerH[0][1] = 6;
       },
       {"R10 72-150,336.5 2a", "R10 150-306,336.5 Aggregate Base", "R10 306-462,336.5 Druvo Class 6",
        "R10 462-540,336.5 4.00", "R10 72-150,323.5 2b", "R10 150-306,323.5 Aggregate Subbase",
        "R10 306-462,323.5 Druvo Class 4", "R10 462-540,323.5 6.00"},
       {}},
      {"empty notes", [](DesignSummaryData& d) { d.notes.clear(); }, {}, {"R10 72,226.5 Base from the north pit."}},
      {"climate data of the user's own",
       [](DesignSummaryData& d) { d.locationCounty = 87; },
       {"R10 228-540,397.5 User Defined"},
       {}},
      {"line ends in the notes",
       [](DesignSummaryData& d) { d.notes = "line one\r\nline two\r\n\r\nline four\n"; },
       {"R10 72,226.5 line one", "R10 72,216.5 line two", "R10 72,196.5 line four"},
       {}},
  };
}

TEST(PdfSummaryPage, VariantsShowTheirOwnTexts) {
  for (const Variant& v : Variants()) {
    // A fresh copy for each variant keeps the changes from adding up.
    DesignSummaryData d = Standard();
    v.change(d);
    const RecordingPdfPage page = Drawn(d);
    const std::vector<std::string> texts = Texts(page);
    for (const std::string& t : v.shown)
      EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << v.name << ": " << t;
    for (const std::string& t : v.absent)
      EXPECT_EQ(std::find(texts.begin(), texts.end(), t), texts.end()) << v.name << ": " << t;
    // The notes with "\r\n" put this to the test. Their blank line draws no text that is looked
    // for here but still takes its step of 10 points, so "line four" is at 196.5 and not at 206.5.
    for (const std::string& t : texts)
      EXPECT_EQ(t.find_first_of("\r\n"), std::string::npos) << v.name << ": a line end is drawn";
    EXPECT_TRUE(page.Errors().empty()) << v.name;
  }
}

TEST(PdfSummaryPage, EmptyNotesDrawNothingUnderTheirHeading) {
  DesignSummaryData d = Standard();
  d.notes.clear();
  const std::vector<std::string> texts = Texts(Drawn(d));
  const auto heading = std::find(texts.begin(), texts.end(), "B10 72,236.5 Notes");
  ASSERT_NE(heading, texts.end());
  // The text right after the heading is the first line of the disclaimer, so not even an empty
  // line is drawn for the notes.
  EXPECT_EQ(heading[1].substr(0, 10), "O7 72,112 ");
}

// A word wider than the line (468 points: 93 characters of 5 points) is
// broken between characters, a full line at a time.
TEST(PdfSummaryPage, WordWiderThanTheLineIsBrokenByCharacters) {
  DesignSummaryData d = Standard();
  d.notes = std::string(600, 'W');
  const std::vector<std::string> texts = Texts(Drawn(d));
  // The blank that Describe puts before the text makes " W" pick out the lines of the notes; no
  // other text on the standard page has a word starting with a capital W.
  std::vector<std::string> notes;
  for (const std::string& t : texts)
    if (t.find(" W") != std::string::npos) notes.push_back(t);
  // 600 = 6 x 93 + 42, so six full lines and a rest of 42. The count is asserted because the lines
  // are indexed below.
  ASSERT_EQ(notes.size(), 7u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(notes[i], CrtFormat("R10 72,%g ", 226.5 - 10 * i) + std::string(93, 'W')) << i;
  // Six steps of 10 below the first line at 226.5.
  EXPECT_EQ(notes[6], "R10 72,166.5 " + std::string(600 - 6 * 93, 'W'));
}

// ---- the file and the command

class PdfSummaryFile : public ::testing::Test {
 protected:
  std::vector<std::string> Entries() const { return folder_.Names(); }
  TempFolder folder_;
};

TEST_F(PdfSummaryFile, WritesAPdfFile) {
  const std::string path = (folder_ / "summary.pdf").string();
  std::string error;
  ASSERT_TRUE(WritePdfDesignSummary(Standard(), Created(), path, error)) << error;
  const std::string bytes = TempFolder::Read(path);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // The end marker shows that the file was written through to its end, not just begun.
  EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
  // Comparing the whole folder also catches a working file left beside the result.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"summary.pdf"}));
}

// A file that cannot be written gives a message and leaves nothing behind:
// no file where the folder is missing (or is a file), nothing in place of a
// folder; no partial file in a read-only folder, and an existing
// write-protected file as it was.
TEST_F(PdfSummaryFile, UnwritablePathGivesAMessageAndWritesNothing) {
  folder_.Put("plain.txt", "x");
  // A folder whose name looks like a PDF file, used below as the target itself.
  std::filesystem::create_directories(folder_ / "a folder.pdf");
  const std::vector<std::string> before = Entries();
  for (const std::filesystem::path& target :
       {folder_ / "missing" / "s.pdf", folder_ / "plain.txt" / "s.pdf", folder_ / "a folder.pdf"}) {
    std::string error;
    EXPECT_FALSE(WritePdfDesignSummary(Standard(), Created(), target.string(), error)) << target;
    // The message must name the full path as it was given, in quotes.
    EXPECT_NE(error.find("could not be saved as \"" + target.string() + "\""), std::string::npos) << error;
  }
  EXPECT_EQ(Entries(), before);
  // Looked at separately, so that a file written inside the folder is noticed as well.
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "a folder.pdf"));
}

TEST_F(PdfSummaryFile, WriteProtectionIsRespected) {
  const std::filesystem::path locked = folder_ / "locked";
  std::filesystem::create_directories(locked);
  // Without the write right no file can be created in the folder; the execute right stays so that
  // names in it can still be looked up.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Root may write in spite of the permissions, so the refusal cannot be seen then. The skip
  // leaves the whole test, including the part on the protected file.
  if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
  std::string error;
  EXPECT_FALSE(WritePdfDesignSummary(Standard(), Created(), (locked / "s.pdf").string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_empty(locked));

  // Here the folder is writable and only the file is protected. POSIX allows a rename over such a
  // file, so a writer that saves under another name and then renames has to respect the target's
  // own permission to pass.
  const std::filesystem::path kept = folder_ / "kept.pdf";
  folder_.Put("kept.pdf", "earlier summary");
  std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
  EXPECT_FALSE(WritePdfDesignSummary(Standard(), Created(), kept.string(), error));
  EXPECT_EQ(TempFolder::Read(kept), "earlier summary");
}

// Runs the whole command without a user: the dialog, the shell, the message boxes and the clock
// are replaced by fakes, and the files go to the folder of the base class.
class PdfSummaryCommand : public PdfSummaryFile {
 protected:
  ScriptedFileDialog dialog_;
  RecordingShell shell_;
  MessageRecorder boxes_;
  FixedClock clock_{Created()};
  // The scoped services come after the fakes they are given. Members are destroyed in reverse
  // order, so the fakes outlive them; moving a fake below its service would break that.
  platform::ScopedService<platform::IFileDialog> d_{dialog_};
  platform::ScopedService<platform::IShell> s_{shell_};
  platform::ScopedService<platform::IMessageBox> b_{boxes_};
  platform::ScopedService<platform::IClock> c_{clock_};
};

TEST_F(PdfSummaryCommand, AsksForTheFileWritesItAndOpensIt) {
  const std::string path = (folder_ / "Route 12.pdf").string();
  dialog_.Answer(path);
  const PdfSummaryOutcome outcome = CreatePdfDesignSummary(Standard());
  // Asserted, since the request is indexed in the lines that follow.
  ASSERT_EQ(dialog_.requests.size(), 1u);
  EXPECT_EQ(dialog_.requests[0].title, "Save As PDF");
  EXPECT_EQ(dialog_.requests[0].filters, "PDF (*.pdf)|*.pdf||");
  // The proposed name is that of the input file, "Route 12.lrx", without its extension.
  EXPECT_EQ(dialog_.requests[0].proposedName, "Route 12");
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.path, path);
  // The hour comes from the fixed clock, whose time is 13:30:00, and so agrees with the time line
  // on the page.
  EXPECT_EQ(outcome.created.hour, 13);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(shell_.opened, (std::vector<std::string>{path}));
  EXPECT_TRUE(boxes_.Satisfied());
}

// The dialog has been given no answer, which stands for the user's cancel. That is not an error:
// no message is expected.
TEST_F(PdfSummaryCommand, CancelWritesAndOpensNothing) {
  const PdfSummaryOutcome outcome = CreatePdfDesignSummary(Standard());
  EXPECT_FALSE(outcome.written);
  EXPECT_TRUE(Entries().empty());
  EXPECT_TRUE(shell_.opened.empty());
  EXPECT_TRUE(boxes_.Satisfied());
}

TEST_F(PdfSummaryCommand, FailedWriteIsToldAndNothingIsOpened) {
  // The folder is missing, so the dialog succeeds and the write is what fails.
  dialog_.Answer((folder_ / "missing" / "s.pdf").string());
  boxes_.Expect("could not be saved");
  const PdfSummaryOutcome outcome = CreatePdfDesignSummary(Standard());
  EXPECT_FALSE(outcome.written);
  EXPECT_TRUE(shell_.opened.empty());
  EXPECT_TRUE(boxes_.Satisfied());
}

TEST_F(PdfSummaryCommand, MissingReaderIsTold) {
  dialog_.Answer((folder_ / "s.pdf").string());
  // The shell reports that no program is associated with the file. The PDF is already on disk by
  // then, so the outcome still says written, and the user gets a message about the reader.
  shell_.result = platform::kShellNoAssociation;
  boxes_.Expect("Download Adobe Reader from ");
  EXPECT_TRUE(CreatePdfDesignSummary(Standard()).written);
  EXPECT_TRUE(boxes_.Satisfied());
  // Asserted before the first entry is read; it also shows that the user is told once.
  ASSERT_EQ(boxes_.Log().size(), 1u);
  EXPECT_EQ(boxes_.Log()[0].caption, "No PDF Reader Detected");
}

}  // namespace
