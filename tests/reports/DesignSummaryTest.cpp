// What the design summary takes from the project and the output's last run,
// and the one wording of a design life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "base/TextEncoding.h"
#include "engine/OutputWork.h"
#include "reports/DesignSummary.h"
#include "reports/LifeText.h"
#include "results/OutputTexts.h"
#include "reports/PdfSummary.h"
#include "reports/PrintedSummary.h"
#include "reports/PrinterFixture.h"
#include "reports/RecordingPdfPage.h"
#include "reports/SummaryFixtures.h"

namespace {

TEST(LifeText, OneWordingForEveryLife) {
  struct Case {
    double years;
    const char* pdf;      // no gap after the mark
    const char* printed;  // a blank after the mark
    const char* shown;    // the output view
  } cases[] = {
      {-1, "Failed", "Failed", "Failed"},  // the allowed traffic floors to 0: fails at once
      {0, " 0 years", "  0 years", " 0 years"},
      {1, " 1 years", "  1 years", " 1 year"},  // the files keep their plural
      {1.9, " 1 years", "  1 years", " 1 year"},
      {37, " 37 years", "  37 years", " 37 years"},
      {37.9, " 37 years", "  37 years", " 37 years"},  // whole years, fraction dropped
      {50, " 50 years", "  50 years", " 50 years"},
      {51, ">50 years", "> 50 years", ">50 years"},  // no failure within 50 years
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LifeText(c.years, ""), c.pdf) << c.years;
    EXPECT_EQ(LifeText(c.years, " "), c.printed) << c.years;
    EXPECT_EQ(ShownLifeText(c.years), c.shown) << c.years;
  }
  EXPECT_TRUE(WordLife(std::nan("")).failed);
}

TEST(OutputTexts, VersionSpectrumAndAxleNames) {
  EXPECT_EQ(OutputVersionText(), "6.504");
  EXPECT_EQ(SpectrumName(0), "Urban Interstate");
  EXPECT_EQ(SpectrumName(8), "MEPDG Default");
  EXPECT_EQ(SpectrumName(12), "");
  EXPECT_EQ(AxleName(5), "Single Tandem");
  EXPECT_EQ(AxleName(-1), "");
  EXPECT_EQ(OutputDisclaimerLines()[9], "results from any user's reliance on this data.");
  EXPECT_EQ(OutputDisclaimerLines()[11], "");
}

// A project with ESAL traffic of 1,000,000 repetitions over a first year of
// 50,000 without growth, so the allowed years are 20 / damage: a damage of
// 0.5 allows 40 years' traffic, used up in year 39 (years count from 0).
struct Fixture {
  Fixture() {
    doc.District = "District 3";
    doc.Notes = "Line one\r\nLine two";
    doc.ProjectDate = OleDateTime::FromLocalTime(summarytest::Created());
    doc.m_CountyIndex = 12;
    doc.m_ExtraText1 = "46\xB0" "14'";  // as the climate module stores it
    doc.LoadSpectrum = 0;
    doc.m_EsalLoadMode = 1;  // the custom axle
    doc.AxleSelection = 4;   // the list has no Steer: the fifth axle shows as Single Tandem
    doc.m_nGeogrid() = 1;
    doc.m_SubLayerClass(1, 1) = 4;
    doc.m_SubLayerThickness(1, 1) = 3.5;
    doc.bSeason[2] = 0;
    doc.Confidence() = 90;
    doc.MeanHE() = 1;
    w.m_dDesignTraffic = 1e6;
    w.m_dTrafficBase = 5e4;
    w.m_dGrowthRate = 0;
    // Two fatigue models, the second shown: its damage at its critical
    // slot is 0.5 (the first model's, 0.1, would allow more than 50 years).
    w.m_FatigueModels = {"first", "second"};
    w.m_FatigueModelLayer = {1, 0};
    w.m_dFatigueTotal = {9, 0.1, 9, 0.5, 0.1, 0.1};
    w.m_dFatigueDamageResult = {0.1, 0.5};
    w.m_nEvalLayer = 2;
    w.m_RutModels = {"Layrix"};
    w.m_dRutTotal = {7, 0, 7};
    w.m_dRutDamageResult = {0};  // no rutting damage: no failure within 50 years
    doc.FatMCRel[1] = 92.5;  // the stored reliability of the model shown
    w.m_nFatigueModelShown = 1;
    w.m_nSeasonMode = 1;
    w.m_strFatigueResult = "39";  // the result the run showed
  }
  LayrixDocData doc;
  OutputWork w;
};

TEST(DesignSummary, CollectsFromTheProjectAndTheLastRun) {
  Fixture f;
  const DesignSummaryData d = CollectDesignSummary(f.doc, f.w, "Route 12.lrx");
  EXPECT_EQ(d.title, "Route 12.lrx");
  // The life and the reliability of the model shown, under its name.
  EXPECT_EQ(d.fatigueLife, 39);
  EXPECT_EQ(d.fatigueReliability, 92.5);
  EXPECT_EQ(d.fatigueModel, "second");
  EXPECT_EQ(d.rutLife, 51);
  EXPECT_EQ(d.rutReliability, 0);  // no reliability run for the rutting models yet
  EXPECT_EQ(d.rutModel, "Layrix");
  EXPECT_FALSE(d.livesCleared);
  EXPECT_TRUE(d.meanValues);
  EXPECT_EQ(d.confidence, 90);
  EXPECT_EQ(d.district, "District 3");
  EXPECT_EQ(d.notes, "Line one\r\nLine two");
  EXPECT_EQ(d.lettingDate, "03/15/24");
  EXPECT_EQ(d.seasonsInUse, 4);
  EXPECT_EQ(d.seasonMode, "Weekly");
  EXPECT_EQ(d.locationCounty, 12);
  EXPECT_EQ(d.latitude, "46\u00B014'");
  EXPECT_EQ(d.loadType, "Single Tandem");
  EXPECT_EQ(d.axleRepetitions, "1,000,000");
  EXPECT_EQ(d.materialLongName[1], "Druvo Class 5 Geogrid");  // the new project's base, class code 2
  EXPECT_EQ(d.subLayerClass[0][1], 4);
  EXPECT_EQ(d.subLayerH[0][1], 3.5);
  EXPECT_EQ(SummaryFileName(d.title), "Route 12");
}

// The reliability is the stored one of the model shown; a stored list shorter
// than the models gives none, and its last entry, the quick estimate, is
// never taken for a model's.
TEST(DesignSummary, ReliabilityIsTheStoredOneOfTheModelShown) {
  const struct {
    const char* what;
    std::vector<double> stored;  // per model, then the quick estimate
    double shown;
  } cases[] = {
      {"one per model and the estimate", {10, 92.5, 77}, 92.5},
      {"the estimate alone after the first model", {10, 77}, 0},
      {"no entry for the model", {10}, 0},
      {"none stored", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.doc.FatMCRel.SetSize(static_cast<int>(c.stored.size()));
    std::copy(c.stored.begin(), c.stored.end(), f.doc.FatMCRel.begin());
    f.w.m_dFatigueRel = {0, 55};  // a batch run's last case leaves its values here, never stored
    EXPECT_EQ(CollectDesignSummary(f.doc, f.w, "Route 12.lrx").fatigueReliability, c.shown);
  }
}

// When no traffic can be carried (the damage is infinite), the life reads
// "Failed" in the PDF and on the printed page alike.
TEST(DesignSummary, FailedLifeReadsFailedEverywhere) {
  Fixture f;
  f.w.m_dFatigueDamageResult[1] = std::numeric_limits<double>::infinity();
  const DesignSummaryData d = CollectDesignSummary(f.doc, f.w, "Route 12.lrx");
  EXPECT_EQ(d.fatigueLife, -1);

  RecordingPdfPage pdf;
  DrawPdfDesignSummary(pdf, d, summarytest::Created());
  int failed = 0;
  for (const PdfCall& c : pdf.CallsOf("TextRect")) failed += c.text == "Failed";
  EXPECT_EQ(failed, 1);

  printtest::Printer printer(8.5);
  DrawDesignSummary(printer.page, d, summarytest::Created());
  failed = 0;
  for (const platform::DcCall& c : printer.Texts()) failed += c.text == "Failed";
  EXPECT_EQ(failed, 1);
  for (const platform::DcCall& c : printer.Texts()) EXPECT_EQ(c.text.find("-1"), std::string::npos) << c.text;
}

// The life table keeps its heads; the line under its title names the models
// the lives and reliabilities come from, in the PDF and on the printed page.
TEST(DesignSummary, TheLineUnderTheLifeTablesTitleNamesItsModels) {
  Fixture f;
  const DesignSummaryData d = CollectDesignSummary(f.doc, f.w, "Route 12.lrx");
  const std::string models = "Fatigue model: second   Rutting model: Layrix";
  const std::vector<std::string> heads = {"Fatigue", "Rutting", "Fatigue", "Rutting"};
  RecordingPdfPage pdf;
  DrawPdfDesignSummary(pdf, d, summarytest::Created());
  std::vector<std::string> pdfTexts;
  for (const PdfCall& c : pdf.CallsOf("TextRect")) pdfTexts.push_back(c.text);
  const auto at = std::find(pdfTexts.begin(), pdfTexts.end(), models);
  ASSERT_NE(at, pdfTexts.end());
  EXPECT_EQ(std::vector<std::string>(at + 1, at + 5), heads);
  EXPECT_EQ(at[5], " 39 years");  // the second model's life

  printtest::Printer printer(8.5);
  DrawDesignSummary(printer.page, d, summarytest::Created());
  std::vector<std::string> printed;
  for (const platform::DcCall& c : printer.Texts()) printed.push_back(c.text);
  const auto line = std::find(printed.begin(), printed.end(), models);
  ASSERT_NE(line, printed.end());
  EXPECT_EQ(std::vector<std::string>(line + 1, line + 5), heads);
  EXPECT_EQ(line[5], "  39 years");
}

// Lines that each fit: broken at blanks, which a break drops; a word wider
// than a line broken between characters, never inside one; nothing lost.
// The models' line breaks between the models first.
TEST(DesignSummary, WrappedLinesFitAndKeepEveryCharacter) {
  const auto atMost = [](std::size_t characters) {
    return [characters](std::string_view line) { return Utf8CharacterCount(line) <= characters; };
  };
  const struct {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Fatigue model: A   Rutting model: B", 40, {"Fatigue model: A   Rutting model: B"}},
      {"Fatigue model: A   Rutting model: B", 20, {"Fatigue model: A", "Rutting model: B"}},
      {"  two words  ", 5, {"two", "words"}},
      {"model: ABCDEFGHIJ", 4, {"mode", "l:", "ABCD", "EFGH", "IJ"}},
      {"\u00C5ngstr\u00F6m", 3, {"\u00C5ng", "str", "\u00F6m"}},
      {"x", 0, {"x"}},  // at least one character a line
      {"   ", 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrapLines(c.text, atMost(c.width)), c.lines);
  }
  // The models' line: whole when it fits, else each model on lines of its own.
  DesignSummaryData d;
  d.fatigueModel = "Layrix";
  d.rutModel = "Asphalt Institute";
  EXPECT_EQ(ModelLines(d, atMost(56)),
            (std::vector<std::string>{"Fatigue model: Layrix   Rutting model: Asphalt Institute"}));
  EXPECT_EQ(ModelLines(d, atMost(24)),
            (std::vector<std::string>{"Fatigue model: Layrix", "Rutting model: Asphalt", "Institute"}));
}

}  // namespace
