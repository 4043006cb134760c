#pragma once
// What the design summary shows, in one plain struct that both forms read:
// the PDF design summary (reports/PdfSummary.h) and the printed page
// (reports/PrintedSummary.h). CollectDesignSummary fills it from the project
// and from the output's last run; tests build it directly.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct LayrixDocData;
struct OutputWork;

// One HMA lift of layer 1 (or, when the asphalt is given as separate layers,
// the mix record of HMA layer i).
struct SummaryMix {
  double pb = 0;            // binder content, percent
  std::string designation;  // the lift's designation text
  std::string userMix;      // the mix text when the size code is 5
  int binderSpec = 3;       // mix specification: 0 "2350", 1 "2360C", 2 "2360F", 3 none
  int nomMaxSize = 0;       // nominal maximum size code 0..4, 5 the user's mix
  int binderGrade = 0;      // binder grade code
};

struct DesignSummaryData {
  std::string title;        // the project's file name
  std::string modeCaption;  // empty in standard design mode
  bool researchMode = false;
  bool trtable = false;     // load spectra for rigid comparison
  bool si = false;

  // The preliminary life estimate and the reliability
  bool meanValues = false;
  double confidence = 50;   // percent
  int designLife = 20;      // years
  int mcCycles = 5000;
  double fatigueLife = 51;  // years as YearsToFailure gives them (-1, 0 .. 51)
  double rutLife = 51;
  bool livesCleared = false;      // an input changed since the last run: no life is shown
  double fatigueReliability = 0;  // percent; 0 until a Monte Carlo run
  double rutReliability = 0;
  std::string fatigueModel, rutModel;  // the models shown, whose lives and reliabilities these are

  // Project information
  std::string district, county, city, sp, hwy, rp1, rp2, constType, designer, soilsEngineer;
  std::string notes;        // lines end in CR LF or LF
  std::string lettingDate;  // MM/DD/YY

  // Climate
  int seasonsInUse = 5;
  std::string seasonMode;   // "Seasonal" or "Weekly"
  int locationCounty = 0;   // 87 and above: climate data of the user's own
  int latLon[4] = {};       // latitude degrees and minutes, longitude degrees and minutes
  std::string latitude, longitude;

  // Structure, layers 0 .. lastLayer from the top (inches)
  int strucLevel = 0;       // 0 Basic, 1 Intermediate, 2 Advanced
  int lastLayer = 3;        // index of the bottom (semi-infinite) layer
  int layerType[5] = {};
  std::string materialLongName[5];
  double h[4] = {};
  int lifts[3] = {};        // lifts or sub-layers of layers 1 to 3, minus one
  double liftH[4] = {};     // lift thicknesses of layer 1
  SummaryMix mix[4];
  int subLayerClass[2][4] = {};  // sub-layers of layers 2 and 3: class codes (3 and up: subbase), -1 the layer's own
  double subLayerH[2][4] = {};

  // Traffic
  bool loadSpectrum = false;
  double speedMph = 60;
  std::string loadType;          // "ESAL", the custom axle's name, or the spectrum's name
  int trafficType = 3;           // the spectrum
  double aadt = 0;
  int firstYearEsals = 0;
  double growthRate = 0;         // percent
  bool compoundGrowth = false;
  std::string axleRepetitions;   // lifetime axle repetitions, thousands commas
};

// The summary of the project as the output's last update and run left it:
// the lives of the fatigue and rutting models the output view shows, their
// stored reliabilities (those the Reliability page shows), and the project's
// own values.
DesignSummaryData CollectDesignSummary(const LayrixDocData& doc, const OutputWork& work, std::string_view title);

// The summary's file name proposed for a project: its title up to the first '.'.
std::string SummaryFileName(std::string_view title);

// Texts both forms show alike.
std::string DesignLevelName(int level);            // "Basic", "Intermediate", "Advanced"; "" for others
std::string ReliabilityText(double percent);       // "87.5%", "90%"; "" when not above 0
std::string ThicknessText(bool si, double inches); // 2 decimals in inches, whole millimetres
std::string WithoutBlanks(std::string_view text);
// The line under the life table's title naming the models whose lives and
// reliabilities the table shows: "Fatigue model: <name>   Rutting model:
// <name>", in lines that each `fits`. When the line does not fit, each
// model starts a line of its own, its name wrapped (WrapLines). The table's
// columns keep their heads "Fatigue" and "Rutting": model names have no
// length limit, and a head cell would cut them.
std::vector<std::string> ModelLines(const DesignSummaryData& d, const std::function<bool(std::string_view)>& fits);
// The text in lines that each `fits`, never cut: broken at blanks (the
// blanks at a break are dropped), a word that fits no line alone broken
// between characters, at least one character a line.
std::vector<std::string> WrapLines(std::string_view text, const std::function<bool(std::string_view)>& fits);
// A life cell: the life's LifeText, empty while the results are cleared (as
// the output view shows them), so that no life stands beside inputs it was not
// computed from.
std::string SummaryLifeText(const DesignSummaryData& d, double years, std::string_view gap);
