// The PDF design summary as a real file, read back with the poppler tools a
// user's system has (pdfinfo, pdffonts, pdftotext). The file's bytes are the
// library's business and are never compared; what a reader shows is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "reports/PdfSummary.h"
#include "reports/SummaryFixtures.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"

namespace {

using summarytest::Created;
using summarytest::Standard;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One word of `pdftotext -bbox`: its box, y measured down from the page's top.
struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

std::vector<Word> Words(const std::string& bboxHtml) {
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(bboxHtml.begin(), bboxHtml.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
  return words;
}

// The baseline of a Helvetica word, in points from the page's bottom: the
// box reaches the font's descent (0.207 em) below it.
double Baseline(const Word& w, double size) { return 792 - w.yMax + 0.207 * size; }

class PdfFile : public ::testing::Test {
 protected:
  std::string Write(const DesignSummaryData& data) {
    const std::string path = (folder_ / "summary.pdf").string();
    std::string error;
    EXPECT_TRUE(WritePdfDesignSummary(data, Created(), path, error)) << error;
    return "'" + path + "'";
  }
  TempFolder folder_;
};

TEST_F(PdfFile, IsOneLetterPage) {
  const std::string info = RunTool("pdfinfo " + Write(Standard()));
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(\nPages:\s+1\n)"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(\nPage size:\s+612 x 792 pts)"))) << info;
}

TEST_F(PdfFile, UsesTheStandardType1FontsNotEmbedded) {
  const std::vector<std::string> lines = Lines(RunTool("pdffonts " + Write(Standard())));
  ASSERT_EQ(lines.size(), 5u);  // two heading lines, three fonts
  std::vector<std::string> names;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::istringstream row(lines[i]);
    std::string name, type1, type2, encoding, embedded;
    row >> name >> type1 >> type2 >> encoding >> embedded;
    names.push_back(name);
    EXPECT_EQ(type1 + " " + type2, "Type 1") << lines[i];
    EXPECT_EQ(encoding, "WinAnsi") << lines[i];
    EXPECT_EQ(embedded, "no") << lines[i];
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"}));
}

// The text a reader extracts comes in the page's order, with the degree mark
// and accented names as typed.
TEST_F(PdfFile, TextReadsInOrderWithTheDegreeMark) {
  DesignSummaryData data = Standard();
  data.designer = "Zoë Ångström";
  std::string text;
  for (const std::string& line : Lines(RunTool("pdftotext -layout " + Write(data) + " -"))) {
    // One blank between words, whatever the layout's columns.
    text += std::regex_replace(line, std::regex(" +"), " ") + "\n";
  }
  const std::vector<std::string> expected = {
      "Layrix Design Summary",
      "Layrix 6.504 Simulation Input File: Route 12.lrx",
      "Confidence Level for Preliminary Life Estimate = 85%",
      "Confidence and Reliability may not agree. Thickness and modulus are reduced when Confidence > 50%.",
      "Monte Carlo Reliability randomly selects values for each layer. Use Reliability for final design.",
      "Preliminary Life Estimate 20-Year Reliability (5,000 cycles)",
      "Fatigue model: Layrix Rutting model: Layrix",
      "Fatigue Rutting Fatigue Rutting",
      "37 years >50 years 87.5% 90%",
      "Project Information",
      "District 3 Pinewood Alder Falls",
      "from 10+00 to 12+50",
      "Zoë Ångström B. Strand",
      "Climate Information",
      "5 46° 14' Latitude, 94° 20' Longitude",
      "Structural Information (Design Level: Basic)",
      "1 Hot-Mix Asphalt (Pb = 5.4%) PG 58-28 (2360C 1/2\") 5.00",
      "4 Undisturbed Soil Silty Clay",
      "Traffic Information (Speed = 60 mph)",
      "ESAL 45,000 2.0% (simple) 1,000,000",
      "Notes",
      "Base from the north pit.",
      "Check drainage at the bridge.",
      "The Druvo makes no guarantee",
      "Printed Friday, March 15, 2024 at 13:30:00",
  };
  std::size_t at = 0;
  for (const std::string& part : expected) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\n" << text;
    at = found + part.size();
  }
}

// The life table keeps its heads "Fatigue" and "Rutting"; the models are
// named whole on the line under its title, which wraps for long names and
// cuts none, whatever their length.
TEST_F(PdfFile, LifeTableKeepsItsHeadsAndNamesItsModelsWhole) {
  for (const summarytest::ModelNames& names : summarytest::LongModelNames()) {
    SCOPED_TRACE(names.name);
    // The page's words with one blank between them, whatever its lines.
    const std::string text =
        std::regex_replace(RunTool("pdftotext -layout " + Write(names.Summary()) + " -"), std::regex("\\s+"), " ");
    const std::string heads = " Fatigue Rutting Fatigue Rutting ";
    const std::size_t at = text.find(heads);
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(heads, at + 1), std::string::npos) << text;
    EXPECT_NE(text.find("Fatigue model: " + names.fatigue + " "), std::string::npos) << text;
    EXPECT_NE(text.find("Rutting model: " + names.rut + " "), std::string::npos) << text;
  }
}

// Positions from our build of the library: the title centred at x 214.856
// on its baseline 704, the disclaimer's first baseline at 112, the time line
// at (72, 72).
TEST_F(PdfFile, TitleDisclaimerAndTimeSitWhereTheLayoutPutsThem) {
  const std::vector<Word> words = Words(RunTool("pdftotext -bbox " + Write(Standard()) + " -"));
  ASSERT_FALSE(words.empty());
  const Word& title = words[0];
  EXPECT_EQ(title.text, "Layrix");
  EXPECT_NEAR(title.xMin, 214.856, 0.001);
  EXPECT_NEAR(Baseline(title, 16), 704, 0.01);
  const auto find = [&](const std::string& text) {
    for (const Word& w : words)
      if (w.text == text) return w;
    ADD_FAILURE() << "no word " << text;
    return Word{};
  };
  const Word disclaimer = find("guarantee");
  EXPECT_NEAR(Baseline(disclaimer, 7), 112, 0.01);
  const Word printed = find("Printed");
  EXPECT_NEAR(printed.xMin, 72, 0.001);
  EXPECT_NEAR(Baseline(printed, 10), 72, 0.01);
}

// A 600-character word in the notes is broken into lines that all end
// within the right margin (540), and nothing of it is lost.
TEST_F(PdfFile, LongWordStaysWithinTheMargins) {
  DesignSummaryData data = Standard();
  const std::string word(600, 'M');
  data.notes = word;
  std::string joined;
  for (const Word& w : Words(RunTool("pdftotext -bbox " + Write(data) + " -"))) {
    if (w.text.find_first_not_of('M') != std::string::npos) continue;
    EXPECT_LE(w.xMax, 540.001);
    joined += w.text;
  }
  EXPECT_EQ(joined, word);
}

}  // namespace
