#pragma once
// The allowable-stress check of the aggregate layer under the asphalt: the
// Mohr-Coulomb criterion at the check depth under the heaviest wheel loads in
// every analysed season or week, and the search for the smallest first-layer
// thickness (0.1 in. steps, at most 100 passes) at which it holds. Core only:
// the results window shows what the check leaves and hands the user's choice
// back through AdoptRequiredThickness.

#include <functional>
#include <string>
#include <vector>

struct OutputWork;
struct OutputViewData;

// The criterion. t = tan(phi / 2 + pi / 4); the excess of the major principal
// stress over the stress the material carries at the minor one, and that
// stress itself: (2 c + t s3) t. phi in radians, stresses in psi.
double PassiveFactor(double phi);
double ExcessStress(double sigma1, double sigma3, double c, double phi);
double AllowableStress(double c, double phi, double sigma3);

// Where the check point lies in the check layer: at a whole-number percentage
// of a layer thicker than 6.0 in. (600 / thickness, rounded), else at its
// bottom.
struct CheckPosition {
  bool percent = false;
  int position = 2;  // percent, or 2 (the bottom)
};
CheckPosition CheckPositionIn(double designThickness);

// The depth the window shows: the layers above the check layer and the check
// layer's own thickness up to 6.0 in.
double ShownCheckDepth(const double meanH[4], int checkLayer);

// Cohesion (psi) and friction angle (radians) of a season: Fall, Winter and
// Summer share the first pair, Early and Late Spring the second.
void SeasonStrength(const OutputViewData& v, int season, double& c, double& phi);

// Some season's pair has neither cohesion nor friction (0/0, what the project
// holds for a pair never entered): the check cannot judge that season, and
// is not run.
bool StrengthMissing(const OutputViewData& v);
// Said once per opening of the output view when the check is not run for it.
std::string NoStrengthMessage(const std::string& material);

struct StressTriple {
  double sigma1 = 0, sigma3 = 0, allowable = 0;
};

struct AllowableStressResult {
  // Some point was evaluated: there were steps and loads, and the material
  // has strength data.
  bool evaluated = false;
  bool showWindow = false;  // always-show is on, or the current design fails
  bool adjustable = true;   // layer 1 is one lift: the user may adopt the thickness
  bool met = false;         // the last pass meets the criterion
  int passes = 0;
  int criticalSeason = 0;   // of the last pass
  double startH = 0;        // layer 1's mean thickness when the check began, in.
  double requiredH = 0;     // the last pass's thickness, in.
  double depth = 0;         // ShownCheckDepth, in.
  double c = 0, phi = 0;    // of the critical season
  StressTriple first, last;
  // Why the check stopped without a result: the engine refused one of its
  // calls (ElasticRefusalMessage); empty when the check ran.
  std::string refusal;
};

// One engine call on the working members (loads, points, layers); results go
// into m_engResults and the call's outcome into m_engOutcome. A scripted
// engine stands in for it in tests.
using ElasticStepRun = std::function<void(OutputWork&)>;
ElasticStepRun RealElasticStep();

// Runs the check on the view's working members. The period equivalent
// thicknesses of layer 1's lifts (5 seasons or 52 weeks from the first week of
// Fall) stand for layer 1 when it has more than one lift. Layer 1's mean and
// design thickness are back at their start values when it returns, whatever
// the passes did. An engine call the engine refuses stops the check with
// nothing evaluated, `refusal` and m_strRunRefused set.
AllowableStressResult CheckAllowableStress(OutputWork& w, const OutputViewData& v,
                                           const std::vector<double>& periodLiftThickness,
                                           const ElasticStepRun& run);

// What the results window shows, by control: texts in display units.
struct AllowableStressTexts {
  std::string material, cohesion, friction, currentH, requiredH;
  std::string first[3], last[3];
  std::string thicknessLabel, pressureUnit, season, depth;
  std::string verdict;  // "" when met; says the thickness does not meet the criterion
};
// currentEntry: layer 1's thickness as entered (display units), used when
// layer 1 has lifts.
AllowableStressTexts AllowableStressWindowTexts(const AllowableStressResult& r, const std::string& material,
                                                bool si, double currentEntry);

// The adjust button: the required thickness as shown (rounded, display
// units) becomes layer 1's entry, its inch value layer 1's mean thickness,
// and the view holds it for the next update to write into the project.
// Returns the entry.
double AdoptRequiredThickness(const AllowableStressResult& r, bool si, OutputWork& w, OutputViewData& v);

inline constexpr char kMultiLiftAdjustNote[] = "Insufficient Thickness:\nMulti-lift HMA requires manual adjustment.";
