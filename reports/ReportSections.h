#pragma once
// The sections the text reports share: what they read (ReportSource), the
// fixed texts, the heading, the project information, the climate, the
// structure tables, the transfer functions and the footer. The design report
// (reports/DesignReport.h) and the selected-axle details
// (reports/AxleDetailsReport.h) put them together, each in its own form.
//
// Every value is held in US customary units and converted when printed
// (millimetres, kPa, kN, degrees C in SI); lengths take 2 decimals in inches
// and none in millimetres.

#include <string>

#include "reports/ReportSink.h"

struct LayrixDocData;
struct OutputWork;
struct OutputViewData;

// What a report reads: the project, the run's working members, the view's
// own members, the moment of writing ("%x", MM/DD/YY) and the file name the
// footer names.
struct ReportSource {
  const LayrixDocData& doc;
  const OutputWork& work;
  const OutputViewData& view;
  std::string date;
  std::string outputFileName;
};

// Report kinds.
inline constexpr int kBatchHeaderReport = -1;
inline constexpr int kDamageReport = 0;
inline constexpr int kReliabilityReport = 1;
inline constexpr int kAllCyclesReport = 2;
inline constexpr int kLifeSummaryReport = 3;

namespace report {

bool Si(const ReportSource& src);
// The season's name, "Fall" .. "Summer".
const char* SeasonName(int season);
// A season is printed with values only when it is in use and has a share of
// the year.
bool SeasonShown(const ReportSource& src, int season);
bool Weekly(const ReportSource& src);
// The project's location: the designer's own (no latitude and longitude), or
// the latitude and longitude refreshed from the project's degrees and minutes.
bool UserLocation(const ReportSource& src);
std::string LatitudeText(const ReportSource& src);
std::string LongitudeText(const ReportSource& src);
// The index of the bottom (semi-infinite) layer, 1..4.
int BottomLayer(const ReportSource& src);
// "95% Confidence", or empty with mean values.
std::string ConfidenceText(const ReportSource& src);
// A length in the report's unit with its decimals ("%.*f").
std::string Length(const ReportSource& src, double inches);
// A modulus in ksi or MPa, 4 significant digits, trailing zeros dropped.
std::string ModulusText(const ReportSource& src, double psi);

// "Fall%cWinter%cSpring1%cSpring2%cSummer\n".
void SeasonHeader(ReportSink& out);
// Weekly steps: the season name of each of the 52 steps, each followed by
// the separator.
void WeekSeasonCells(ReportSink& out, const ReportSource& src);
// Weekly steps: 1 .. 52, each followed by the separator.
void WeekNumberCells(ReportSink& out);
// The titles of the step columns: in weekly analysis the season of each
// week, `weekLead`, the week numbers and a line end; else the seasons' line.
void StepHeader(ReportSink& out, const ReportSource& src, const std::string& weekLead);

// "Layrix 6.504 - Simulation (Details for Selected Axle)", the project's path
// and the report title; the reliability rewrite moves the blank line after
// the path behind the title.
void Heading(ReportSink& out, const ReportSource& src, bool reliabilityRewrite);
// The project information lines (district .. soils engineer), each pair a
// caption line and a value line followed by an empty line.
void ProjectLines(ReportSink& out, const ReportSource& src);
void ClimateSection(ReportSink& out, const ReportSource& src);

// How a report shows the structure.
struct StructureForm {
  bool liftRows = true;         // the asphalt lifts of layer 1 as rows of their own
  bool bottomTypeText = false;  // the design modulus table names the bottom layer by the project's long type text
  bool weeklyG4 = false;        // weekly modulus cells "%.4g" rather than 4 significant digits trimmed
  bool calibrationNote = true;  // the line on the PG 58-28 properties outside research mode
  bool thawNote = false;        // after the design modulus table, the note on the Spring1 moduli below the thaw depth
  bool covTable = false;        // the coefficient-of-variation table (reliability reports)
};
void StructureSection(ReportSink& out, const ReportSource& src, const StructureForm& form);

// "Notes", the disclaimer, the output file and the date; the axle details
// write "Date:  " where the others write "Date" and the separator.
void Footer(ReportSink& out, const ReportSource& src, bool dateWithBlanks);

// The life of a model in the report's two cells: its mark (' ' or '>') and
// its years in the program's one wording of a life ("Failed" when no
// traffic can be carried).
struct LifeCells {
  char mark = ' ';
  std::string years;
};
LifeCells LifeOf(const ReportSource& src, double damage);

// Damage of fatigue model j at its critical lift and of rutting model m at
// the rutting layer, as the damage run left them.
double FatigueDamage(const ReportSource& src, int j);
double RutDamage(const ReportSource& src, int m);
// The seasonal contributions (percent) of the same entries.
double FatigueSeasonPct(const ReportSource& src, int j, int season);
double RutSeasonPct(const ReportSource& src, int m, int season);
// The critical lift of fatigue model j (0..2) and the rutting layer (1..3).
int FatigueLift(const ReportSource& src, int j);
int RutLayer(const ReportSource& src);

}  // namespace report
