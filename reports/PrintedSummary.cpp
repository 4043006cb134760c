#include "reports/PrintedSummary.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "reports/LifeText.h"
#include "results/OutputTexts.h"
#include "reports/PrintPage.h"
#include "platform/FormatTime.h"

namespace {

constexpr int kLabel = kPrintBold | kPrintCenter;
constexpr int kValue = kPrintCenter;
constexpr int kHeading = kPrintBold | kPrintLeft;

// One table of the page: 1.0 in to 7.0 in, the given column widths, rows of
// one centred line 1.5 times the point size high, no header and no rules.
// The page's tables have "no lines between rows or columns": a rule interval
// of 1 leaves the cells unframed (the engine's default of 0 would frame
// every cell; the printed summary's description and the engine's disagree,
// and the summary's own words are followed). Row rules stay off, so the
// interval draws nothing.
class SummaryTable {
 public:
  SummaryTable(CPrintPage& page, double top, std::vector<double> widths, int rows, int points, bool border)
      : page_(page) {
    format_.ruleInterval = 1;
    format_.inInches = true;
    format_.equalWidths = false;
    format_.noHeader = true;
    format_.rowRules = false;
    format_.columnRules = false;
    format_.border = border;
    format_.fontSize = points;
    format_.columns = static_cast<int>(widths.size());
    format_.rows = rows;
    format_.top = top;
    format_.left = 1.0;
    format_.right = 7.0;
    for (std::size_t c = 0; c < widths.size(); ++c) format_.column[c].width = widths[c];
    page_.CreateTable(format_);
  }
  void Cell(int row, int column, int points, int flags, const std::string& text) {
    page_.PrintTableCell(format_, row, column, points, flags, "%s", text);
  }
  void Row(int row, int points, int flags, const std::vector<std::string>& texts) {
    for (std::size_t c = 0; c < texts.size(); ++c) Cell(row, static_cast<int>(c), points, flags, texts[c]);
  }
  // Where the next element starts, inches.
  double Bottom() const { return format_.bottom; }

 private:
  CPrintPage& page_;
  CPrintTableFormat format_;
};

double Heading(CPrintPage& page, double y, const std::string& text) {
  return page.PrintStyledTextInches(y, 1.0, kHeading, 14, "%s", text);
}

// A table of labels over values, 10 points.
double LabelledTable(CPrintPage& page, double top, std::vector<double> widths, bool border,
                     const std::vector<std::string>& labels, const std::vector<std::string>& values) {
  SummaryTable table(page, top, std::move(widths), 2, 10, border);
  table.Row(0, 10, kLabel, labels);
  table.Row(1, 10, kValue, values);
  return table.Bottom();
}

// The models of the lives and reliabilities under the life table's title,
// 10 points, each line centred between the tables' edges (1.0 and 7.0 in).
// The text wraps and is never cut. Returns the next y.
double PrintModelLines(CPrintPage& page, double top, const DesignSummaryData& d) {
  const int oldRight = page.SetRight(page.InchesToUnits(7.0, PrintAxis::Horizontal));
  const int width = page.InchesToUnits(6.0, PrintAxis::Horizontal);
  double y = top;
  for (const std::string& line :
       ModelLines(d, [&](std::string_view text) { return page.TextWidth(text, 0, 10) <= width; }))
    y = page.PrintStyledTextInches(y, 1.0, kPrintCenter | kPrintSingleLine, 10, "%s", line);
  page.SetRight(oldRight);
  return y;
}

double LifeTables(CPrintPage& page, double top, const DesignSummaryData& d) {
  SummaryTable a(page, top, {3.0, 3.0}, 1, 14, false);
  const std::string confidence = DoubleToText(false, d.confidence, 1, true, false) + "%";
  a.Cell(0, 0, 14, kLabel, d.meanValues ? "Life (Mean Values)" : "Life (" + confidence + " Confidence)");
  a.Cell(0, 1, 14, kLabel, IntToText(false, d.designLife, 1) + "-Year Reliability");

  SummaryTable b(page, PrintModelLines(page, a.Bottom(), d), {1.5, 1.5, 1.5, 1.5}, 2, 12, false);
  b.Row(0, 12, kLabel, {"Fatigue", "Rutting", "Fatigue", "Rutting"});
  b.Row(1, 14, kLabel,
        {SummaryLifeText(d, d.fatigueLife, " "), SummaryLifeText(d, d.rutLife, " "),
         ReliabilityText(d.fatigueReliability), ReliabilityText(d.rutReliability)});
  return b.Bottom();
}

double ProjectTables(CPrintPage& page, double top, const DesignSummaryData& d) {
  double y = Heading(page, top, "Project Information");
  y = LabelledTable(page, y, {2.0, 2.0, 2.0}, false, {"District", "County", "City"}, {d.district, d.county, d.city});
  y = LabelledTable(page, y + 0.1, {2.0, 2.0, 2.0}, true, {"SP No.", "Highway", "Reference Post"},
                    {d.sp, d.hwy, "from " + d.rp1 + " to " + d.rp2});
  y = LabelledTable(page, y + 0.1, {2.0, 4.0}, true, {"Letting Date", "Construction Type"},
                    {d.lettingDate, d.constType});
  return LabelledTable(page, y + 0.1, {3.0, 3.0}, true, {"Designer", "Soils Engineer"},
                       {d.designer, d.soilsEngineer});
}

double ClimateTable(CPrintPage& page, double top, const DesignSummaryData& d) {
  const double y = Heading(page, top, "Climate Information");
  const std::string location =
      d.locationCounty < 87 ? d.latitude + " Latitude, " + d.longitude + " Longitude" : "User Defined";
  return LabelledTable(page, y, {2.0, 4.0}, false, {"Season Mode", "Location"}, {d.seasonMode, location});
}

double LayerTable(CPrintPage& page, double top, const DesignSummaryData& d) {
  const double y = Heading(page, top, "Structural Information (Design Level:  " + DesignLevelName(d.strucLevel) + ")");
  const int lifts = std::clamp(d.lifts[0], 0, 3);
  const int last = std::min(d.lastLayer, 4);
  SummaryTable table(page, y, {1.0, 2.0, 2.0, 1.0}, lifts + last + 2, 10, false);
  table.Row(0, 10, kLabel, {"Layer", "Type", "Subtype", "Height (" + LengthUnitLabel(d.si) + ")"});
  // Layer 1 made of lifts shows one row a lift, numbered 1_1, 1_2 ...
  for (int k = 1; lifts > 0 && k <= lifts + 1; ++k)
    table.Row(k, 10, kValue,
              {IntToText(false, 1, 1) + "_" + IntToText(false, k, 1), "HMA",
               WithoutBlanks(MaterialName(false, 0, d.mix[k - 1].binderGrade)),
               last > 0 ? ThicknessText(d.si, d.liftH[k - 1]) : ""});
  for (int i = lifts > 0 ? 1 : 0; i <= last; ++i)
    table.Row(lifts + i + 1, 10, kValue,
              {IntToText(false, i + 1, 1), LayerTypeName(false, d.layerType[i]), d.materialLongName[i],
               i < last ? ThicknessText(d.si, d.h[i]) : ""});
  return table.Bottom();
}

}  // namespace

void DrawDesignSummary(CPrintPage& page, const DesignSummaryData& d, const platform::LocalTime& printed) {
  double y = page.PrintStyledTextInches(0.5, 0.0, kPrintBold | kPrintCenter, 16, "Layrix Design Summary");
  y = page.PrintStyledTextInches(y + 0.1, 1.0, 0, 12, "Layrix %s Simulation    Input File:  %s", OutputVersionText(),
                                 d.title);
  // In research mode this line is empty: it draws nothing and keeps the position.
  y = page.PrintStyledTextInches(y, 1.0, 0, 10, "%s", d.researchMode ? "" : "  ");
  y = page.PrintStyledTextInches(y, 1.0, 0, 10, "%s", kConfidenceWarning);
  y = page.PrintStyledTextInches(y, 1.0, 0, 10, "%s", kMonteCarloNote);

  y = LifeTables(page, y + 0.1, d);
  y = ProjectTables(page, y + 0.1, d);
  y = ClimateTable(page, y + 0.1, d);
  y = LayerTable(page, y + 0.1, d);
  y = Heading(page, y + 0.1, "Loading Information");
  y = LabelledTable(page, y, {3.0, 3.0}, false, {"Load Type", "Axle Repetitions"}, {d.loadType, d.axleRepetitions});

  y = page.PrintStyledTextInches(y + 0.1, 1.0, kHeading, 12, "Notes");
  page.SetLineSpacing(1.0);
  page.PrintRegionTextInches(page.CreateRegionInches(y, 1.0, 9.3, 7.0, 0), 0.0, 0.0, 0, 10, "%s", d.notes);
  page.PrintRegionTextInches(page.CreateRegionInches(9.4, 1.0, 9.9, 7.0, 0), 0.0, 0.0, 0, 6, "%s",
                             OutputDisclaimerText());

  page.PrintStyledTextInches(10.0, 1.0, kPrintLeft, 10, "Printed %s", platform::FormatTime(printed, "%#c"));
}
