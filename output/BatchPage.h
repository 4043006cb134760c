#pragma once
// What the Batch Mode page does to the project without its window: the
// checks of the typed range values (Begin, End and Incr. of thicknesses,
// moduli and their COVs) and how Begin and End follow each other, the
// imports of the current values, the frost-free depth that ties a layer's
// thickness to a total depth, the batch kinds the traffic allows, the file
// name proposed, the values as shown and which controls are shown and
// enabled.

#include <string>

#include "app/LayrixDocData.h"

enum class BatchQuantity { Thickness, Modulus };
enum class BatchColumn { Begin = 0, End = 1, Incr = 2 };

// The batch kinds (document m_nBatchMode, radios 1317-1322).
struct BatchKind {
  enum : int { Damage = 0, Reliability = 1, MaximumStrain = 2, Responses = 3, FwdSimulation = 4, BaseCompression = 5 };
};

// A value typed into a range edit of the vary choice `vary` (0 values, 1
// COVs), in the shown unit: held within the limits of its quantity and
// column, with the message when it was held ("Layer Thickness must be no
// greater than 999 in."), and converted to the project's unit (inches, psi,
// percent).
struct BatchRangeCheck {
  double shown = 0;
  double stored = 0;
  std::string message;
};
BatchRangeCheck CheckBatchRange(BatchQuantity quantity, BatchColumn column, int vary, bool si, double typed);

// The check, stored into the row of `layer` for the project's vary choice.
// A Begin above the row's End, or any Begin of a row that is not varied,
// takes the End along; an End below the Begin takes the Begin along.
// Returns the message of the check.
std::string StoreBatchRange(LayrixDocData& d, BatchQuantity quantity, BatchColumn column, int layer, double typed);

// A range value as the page shows it (in. or mm, ksi or MPa, percent).
double BatchRangeShown(const LayrixDocData& d, BatchQuantity quantity, BatchColumn column, int layer);

// The layer's thickness (vary choice 0) or thickness COV (1).
double LayerThicknessOrCov(const LayrixDocData& d, int varyChoice, int layer);

// "Import Thickness Values" and "Import Fall Modulus Values": End and Begin
// of every row become the layer's current value of the vary choice (its
// Fall modulus or modulus COV at the structure's design level); the
// increments stay.
void ImportBatchThickness(LayrixDocData& d);
void ImportBatchFallModulus(LayrixDocData& d);

// The frost-free depth: the thickness of the layer of thickness row `row`
// (1..3: layers 2 to 4) becomes the depth less the thicknesses above it (0
// when they are thicker). For layers 3 and 4 a shortfall also resizes the
// layer above when it is no asphalt layer. Thicknesses go through the
// thickness setter, so their design thicknesses follow.
void ApplyFrostFreeDepth(LayrixDocData& d, int row);
// A depth typed on row `row` (in. or mm as shown): stored and applied.
void SetFrostFreeDepth(LayrixDocData& d, int row, double shown);
// The row's check box: stored; ticked, the row's thickness is no longer
// varied and the depth is applied.
void SetFrostFreeLayer(LayrixDocData& d, int row, bool tied);
// The frost-free depth as shown.
double FrostFreeDepthShown(const LayrixDocData& d);

// A kind the traffic allows: maximum strains, responses and base
// compression need standard-axle traffic.
bool BatchKindAllowed(int kind, bool loadSpectrum);
inline constexpr char kEsalOnlyMessage[] = "This option available for ESAL or Custom Axle only.";

// The name proposed for the batch file: the project's path up to its first
// '.', "Batch", the kind's suffix (DAM, REL, MAX, SSD, FWD, BCS) and the
// extension: "C:\roads\hwy12BatchDAM.txt".
std::string BatchExportName(const std::string& projectPath, int kind, const std::string& extension);

// What decides the page's controls.
struct BatchControlInputs {
  bool research = false;
  int vary = 0;        // vary choice
  int lastLayer = 3;   // HMALayers
  int kind = 0;
  int extraLifts = 0;  // lifts of the asphalt layer less one
  int layerType[5] = {};
  bool varyThickness[4] = {}, varyModulus[5] = {};  // of the vary choice
  bool frostTied[3] = {};  // thickness rows 1..3
  bool loadSpectrum = false, weekly = false;
  bool damageLimits = false;
};

struct BatchRowControls {
  bool shown = false;
  bool varyEnabled = false;
  bool editsShown = false;
  bool editsEnabled = false;
};

struct BatchControls {
  BatchRowControls thickness[4], modulus[5];
  bool frostShown[3] = {}, frostDepthEnabled[3] = {};  // thickness rows 1..3
  bool frostLabel = false;       // 1601
  int undisturbedSoilRow = -1;   // the modulus row 1609 "UndSoil=EngSoil/2" stands on, -1 none
  bool modulusFilter = false;    // 1846
  bool covFilter = false;        // 1847
  bool saveEnabled = true;       // 1594, 1607, 1608
  bool singleLiftNotice = false; // 1830
  bool layer1Seek = true;        // 1831
  bool kindShown[6] = {true, true, true, true, true, true};  // 1317-1322
  bool damageLimits = true;      // 1842-1844, 1605, 1606
  bool damageLimitsEnabled = false;
  bool damageNote = false;       // 1845
  bool varyChoice = false;       // group 1542 and radios 1588, 1589
  bool modulusCaption = true;    // 1587
};
BatchControls BatchControlsFor(const BatchControlInputs& in);
