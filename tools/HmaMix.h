#pragma once
// The hot-mix asphalt of one HMA layer as the HMA mix properties dialog edits
// it: up to four lifts, each with thickness, binder grade, gradation and mix
// record, and what follows from them: effective binder volumes, labels, load
// frequencies, dynamic moduli, the HMA structural number, the binder checks,
// the half-inch rounding of the lifts and their seasonal and weekly
// equivalent thickness. Everything here works on the dialog's working copy
// (HmaLayer); the opener copies the project in and back (HmaMixProject.h).
//
// Units: thicknesses and depths in inches, speed in mph, temperatures in
// degrees F, percentages as 0..100, moduli in psi. Display units only in the
// texts and the entry checks, which name them.

#include <string>

#include "app/LayrixDocData.h"  // MixValue: the positions in a mix record
#include "structure/HmaLayerEdit.h"
#include "tools/ViscosityEdit.h"

constexpr int kHmaLifts = 4;           // lift slots of a layer
constexpr int kUserBinder = 58;        // binder code of a user-defined binder
constexpr int kDefaultBinder = 28;     // PG58-34: the defaults of codes 58 and above
constexpr int kPlainBinder = 27;       // PG58-28: the grade the program is calibrated for
constexpr int kOwnGradationSize = 5;   // size index of a lift's own gradation (no size)
constexpr int kBinderGradeCount = 60;

// A lift as the dialog works on it: the lift as the project exchange holds it
// (structure/HmaLayerEdit.h: thickness, binderGrade, binderSpec (the mix
// type: 0 "2350", 1 "2360 Coarse", 2 "2360 Fine", 4 + lift the lift's own
// gradation), nomMaxSize (0..5: 37.5, 25.0, 19.0, 12.5, 9.5 mm, none), the
// mix record with the gradation as percent passing the 3/4 in., 3/8 in.,
// No. 4 and No. 200 sieves, the user's binder and mix names, tempDepth), and
// what the dialog derives.
struct HmaMixLift : HmaLift {
  bool depthFixed = false;  // the temperature depth is the designer's, not derived
  // Shown: the binder grade and the gradation ("2360 Fine 1/2"").
  std::string gradeText;
  std::string gradationLabel;
};

struct HmaLayer {
  // Handed in by the opener.
  int layerNumber = 1;  // 1-based
  bool roundRequest = false;  // round the lifts to half inches on opening
  bool si = false;
  bool research = false;
  bool overlay = false;
  bool oldHma = false;
  int binderWarning = 1;  // the project's binder warnings; the check may switch them off
  int binderMessage = 1;  // the Standard-Mode binder message; the message may switch it off
  int lastHmaLayer = 0;
  int lastAsphaltLayer = 0;
  int witczakVersion = 1;  // 0 "1995", 1 "2004", 2 "User"
  int weeklyHma = 0;
  int paveOrAirT = 1;  // seasonal temperatures are pavement (1) or air (0) temperatures
  int fileVersion = 6504;
  std::string projectTitle;

  int liftCount = 1;  // 1..4
  HmaMixLift lifts[kHmaLifts];
  double totalThickness = 0;
  double speedMph = 60;
  double bottomVa = 8;        // air voids at the bottom of the HMA, for fatigue
  double binderVolume = 0;    // Vb at those air voids
  double structuralNumber = 0;
  double gradeA[kBinderGradeCount] = {};
  double gradeVTS[kBinderGradeCount] = {};
  double gradeKV[kBinderGradeCount] = {};
  double coef[16] = {};                    // the E* coefficient set in force
  double presets[8][6][4] = {};            // [mix type][size index][sieve], percent passing
  double seasonAirTemp[5] = {};
  double liftTemp[kHmaLifts][5] = {};      // stored pavement temperature of each lift by season
  double weeklyMean = 0, weeklyAmplitude = 0;
  int firstWeek = 0;
  double seasonEquiv[5] = {};              // equivalent thickness of the lifts by season
  double weekEquiv[52] = {};               // ... and by week

  // The outcome of the last binder check.
  bool binderAccepted = true;
};

// ---- names

// "2350", "2360 Coarse", "2360 Fine", "" and the lifts' own mix names (4..7).
std::string MixName(const HmaLayer& layer, int mixType);
// The sieve index (SieveName) of a nominal maximum size index: 2, 4, 5, 7, 8, 26.
int SizeSieveIndex(int sizeIndex);
// "HMA SN = " and the structural number with one decimal.
std::string HmaStructuralNumberText(double sn);
// The control's name of a size: SieveName of it, " mm" appended in SI.
std::string SizeText(bool si, int sizeIndex);

// ---- the recompute

// The lifts in use recomputed, top to bottom: Vbeff from the volumetrics, the
// total thickness, the binder (a user binder's name and values, else the
// grade table's), the gradation from the presets; then the labels and the
// structural number. Shows nothing; the binder check is separate.
void RecomputeLifts(HmaLayer& layer);

// The load frequency of a traffic speed: 0.3125 Hz per mph, 1 decimal.
double LoadingFrequency(double mph);
// Every lift's frequency follows the speed.
void SetTrafficSpeed(HmaLayer& layer, double mph);

// The 13 inputs of the mix modulus equation of a lift: percent retained on
// the 3/4 in., 3/8 in. and No. 4 sieves, percent passing No. 200, then Pb to
// VTS of the mix record.
void LiftModulusInputs(const HmaMixLift& lift, double inputs[13]);

// Why a mix gives no dynamic modulus, empty when it gives one. `inputs` as
// LiftModulusInputs (with Pb .. Gsb of the volumetrics); `binderName` names
// the binder in the message.
std::string MixModulusProblem(const double inputs[13], const std::string& binderName);
std::string VolumetricsProblem(double pb, double va, double pba, double gb, double gsb);
// The first lift in use whose mix gives no modulus, as a message ("Lift 2: "
// in front with several lifts); empty when every lift gives one.
std::string LiftsModulusProblem(const HmaLayer& layer);

// A lift's dynamic modulus and Poisson's ratio at a temperature; false (and
// nothing written) when its mix gives none.
bool LiftModulus(const HmaLayer& layer, int lift, double temperature, double& modulus, double& poisson);

// The sum over the lifts in use of the layer coefficient of the lift's
// modulus at 68 F (AsphaltLayerCoefficient) x its thickness; a lift without a
// modulus adds nothing (its OK is refused).
void ComputeStructuralNumber(HmaLayer& layer);

// ---- binder grades

// The top-zone rules of the binder grades (layer 1 only, while the warnings
// are on): a question for the first rule broken; Yes switches the warnings
// off and passes, No fails. Sets and returns binderAccepted.
bool CheckBinderGrades(HmaLayer& layer);
// The Standard-Mode message for a grade other than PG58-28, while its flag
// is on; Yes switches it off.
void ShowBinderMessage(HmaLayer& layer);

// The binder menu: command, item text, binder code. The last entry (code -1)
// opens the viscosity dialog.
struct BinderMenuEntry {
  int command;
  int code;
};
extern const BinderMenuEntry kBinderMenu[12];
// The code of a binder menu command, -1 for none.
int BinderCodeOfCommand(int command);
// A table grade chosen for a lift: the binder message first (not for
// PG58-28), then the grade, the recompute and the binder check; a refused
// check puts the previous grade back (and recomputes and checks again).
void ChooseBinderGrade(HmaLayer& layer, int lift, int code);
// The binder menu's "User Defined": the viscosity dialog's values for a lift,
// its user binder chosen.
ViscosityEdit ViscosityEditOfLift(const HmaLayer& layer, int lift);
// The lift's binder after the viscosity dialog's OK: its grade code, the
// table entries of that code, and with a user-defined binder the user values
// and name.
void TakeLiftViscosity(HmaLayer& layer, int lift, const ViscosityEdit& v);

// ---- gradations and sizes

// The gradation menu: a preset mix (a lift's own size 5 becomes 12.5 mm) or
// the lift's own gradation (which, while it is empty, starts as the lift's
// present one). Commands as the menu gives them.
void ChooseGradation(HmaLayer& layer, int lift, int command);
// The size cell's step: 2 -> 4, 4 -> 3, 3 -> 2 (9.5, 12.5, 19.0 mm). The
// coarser sizes 0 and 1, which only stored data holds, come into the cycle
// at 2 (19.0 mm).
int NextSizeIndex(int sizeIndex);

// ---- lift thicknesses

// Lift count 1..4: with a change, the total split evenly over the lifts in
// use, the others 0. True when the count changed.
bool SetLiftCount(HmaLayer& layer, int count);
// Whether the lift count may be chosen: the first layer of a design whose
// only asphalt layer it is, not an overlay.
bool LiftsOffered(const HmaLayer& layer);
// In English units, when a lift in use is off the half-inch grid.
bool RoundWanted(const HmaLayer& layer);
// Snaps the lifts to half inches (keeping their sum on the grid).
void RoundLiftThicknesses(HmaLayer& layer);

// ---- entry checks

enum class HmaEntry { Thickness, BinderContent, TrafficSpeed };
// The value clamped to the entry's bounds (display units) and, when it was
// outside, the message naming the bound.
struct EntryCheck {
  double value;
  std::string message;
};
EntryCheck CheckHmaEntry(double value, HmaEntry kind, bool si);
// A lift's passing value of sieve 0..3 clamped to 0 and to the next coarser
// sieve's value (100 for the 3/4 in.), the message when it was outside; then
// the lift takes its own gradation with its four passing values.
EntryCheck SetLiftPassing(HmaLayer& layer, int lift, int sieve, double value);

// ---- temperatures and equivalent thickness

// Each lift's temperature depth below the lifts above it (a third into the
// lift) unless fixed; 2 decimals.
void ComputeTemperatureDepths(HmaLayer& layer);
// The seasonal and weekly equivalent thickness of the lifts in use (depths
// first). False, with the series as they were, when a lift gives no modulus.
bool ComputeEquivalentThicknessSeries(HmaLayer& layer);

// ---- OK

// What OK does before the dialog closes: the recompute, the layer's binder
// volume at the bottom air voids and every lift's Vbeff, the equivalent
// thickness series for several lifts, the binder check and the structural
// number. Returns the message that refuses OK (a lift without a modulus), or
// empty; `binderAccepted` tells whether the binder check passed.
std::string AcceptHmaLayer(HmaLayer& layer);
