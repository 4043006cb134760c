/*
 * Turns a working copy of the project's deflection test inputs into a table of texts and colours,
 * and applies clicks, typed cells and control values to that copy. PrepareDeflSim makes the copy,
 * and OpenDeflSim then has to bring its surface layer into range before rows are drawn or edited.
 * BuildDeflSimTable derives the whole table afresh from the copy, so an edit changes the state and
 * the table is built again. The copy stays in US customary units; conversion happens where text is
 * made or read. StoreDeflSimInputs or StoreAndSimulate carries the copy back to the project.
 */
#include "tools/DeflectionSimTable.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ClockTime.h"
#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "grid/GridCtrl.h"
#include "structure/AsphaltModuli.h"
#include "structure/DeflectionSimulation.h"
#include "structure/LayerTypes.h"

namespace {

// The project's option integers: [0] LWD units, [1] the FWD test surface,
// [2] the LWD study layer, [3] the LWD resistance factor in thousandths.
constexpr int kLwdUnits = 0, kFwdSurface = 1, kLwdSurface = 2, kLwdFactorThousandths = 3;
// Positions within one layer's LWD record, for DeflSimData::Record. The saturation of layer 2 is
// testData[20 + 4 * 2 + 2], element 30.
constexpr int kDeflection = 0, kFactor = 1, kSaturation = 2, kModulus = 3;
constexpr double kLowestHmaTemp = -40, kHighestHmaTemp = 140;  // deg F
constexpr int kFirstSensorColumn = 3;
constexpr int kFirstSaturationColumn = 3, kSaturationColumns = 5;
const double kDefaultOffsets[] = {0, 8, 12, 18, 24, 36, 48, 60, 72};
// Left to right in the order SaturationColumn gives for -20 to +20 percent, so the two must change
// together.
const char* const kSaturationHeadings[kSaturationColumns] = {"Opt.-20%", "Opt.-10%", "Optimum", "Opt.+10%",
                                                            "Opt.+20%"};
const char* const kDesignLevelNames[3] = {"Basic design level.", "Intermediate design level.",
                                          "Advanced design level."};

bool IsAsphalt(const DeflSimData& s, int layer) { return IsAsphaltType(s.layerType[layer]); }
// The test is strict, so -99 and anything below means no saturation chosen, while -20 is a real
// choice.
bool HasSaturation(double percent) { return percent > kDeflNone; }
// Rounds an offset from optimum to the nearest of columns 3 to 7: -20 gives 3, 0 gives 5, and 14
// gives lround(3.4) = 3, column 6. The missing value -99 would be clamped to column 3, so callers
// test HasSaturation first.
int SaturationColumn(double percent) {
  return kFirstSaturationColumn + std::clamp(static_cast<int>(std::lround((percent + 20) / 10)), 0, 4);
}
// Row 3 is layer 0. Heading rows and rows past the last layer give -1, which callers must rule out
// before indexing a layer.
int LayerOfRow(const DeflSimData& s, int row) {
  const int layer = row - kDeflHeadingRows;
  return layer >= 0 && layer <= s.lastLayer ? layer : -1;
}
std::string Fixed(double x, int decimals) { return DoubleToText(false, x, decimals, false, false); }
std::string Trimmed(double x, int decimals) { return DoubleToText(false, x, decimals, true, false); }
// Adds the closing parenthesis, so the text passed in must end with the opening one.
std::string WithUnit(const std::string& text, const std::string& unit) { return text + unit + ")"; }

// The LWD surface: the first layer at or below the chosen one that is not
// asphalt.
int LwdSurface(const DeflSimData& s, int layer) {
  // Clamping first keeps the index valid for layerType. With two asphalt layers over a base, layer
  // 0 moves down to 2; if no unbound layer follows, the search ends at the last layer whatever its
  // type.
  layer = std::clamp(layer, 0, s.lastLayer);
  while (layer < s.lastLayer && IsAsphalt(s, layer)) ++layer;
  return layer;
}

// Overwrites the five temperature slots, typed values included, and leaves the test times in the
// even slots alone. Layer 4 gets 0, because PrepareDeflSim fills the season table for layers 0 to
// 3.
void TemperaturesFromSeason(DeflSimData& s) {
  for (int layer = 0; layer < 5; ++layer) s.testData[2 * layer + 1] = s.hmaTempBySeason[layer][s.season];
}

std::vector<double> ArrayCopy(const DoubleArray& a) { return {a.begin(), a.end()}; }
// The project's array takes the length of the vector, growing or shrinking as needed.
void StoreArray(DoubleArray& to, const std::vector<double>& from) {
  to.SetSize(static_cast<int>(from.size()));
  for (int i = 0; i < to.GetSize(); ++i) to[i] = from[i];
}

// ---- the table's parts

void FwdHeadings(const DeflSimData& s, DeflSimTable& t) {
  t.At(0, 0).text = "Click on\nSurface\nMaterial";
  if (s.batchInput) {
    t.At(0, 3).text = "Enter FWD information for batch simulation.";
  } else {
    t.At(0, 3).text = WithUnit("FWD Deflections (", DeflectionUnitLabel(s.si)) + " at top of Surface Material";
    const std::string temp = TempUnitLabel(s.si);
    if (s.showResults) {
      t.At(0, 1).text = WithUnit("Layer\nModulus\n(", ModulusUnitLabel(s.si));
      t.At(0, 2).text = WithUnit("HMA\nTemp.\n(", temp);
    } else {
      t.At(0, 1).text = "Test\nTime\n(HMA)";
      t.At(0, 2).text = WithUnit(s.bells3 ? "I.R. Surface\nTemp. (" : "HMA\nTemp.\n(", temp);
    }
  }
  t.At(1, 3).text = WithUnit("Sensor Offset (", LengthUnitLabel(s.si));
  // Ten sensors fill columns 3 to 12 of the 13. More would spill into the cells of the next row,
  // since At does no bounds check.
  for (int j = 0; j < s.Sensors(); ++j)
    t.At(2, kFirstSensorColumn + j).text = Trimmed(InchToMm(s.si, s.offsets[j]), s.si ? 0 : 2);
}

std::string ClockText(double hours) {
  // A stored value from elsewhere shows as some time of day.
  hours = std::isfinite(hours) ? std::clamp(hours, 0.0, 24.0) : 0.0;
  int hour = static_cast<int>(std::trunc(hours));
  int minute = static_cast<int>(std::lround((hours - hour) * 60));
  // Rounding can reach a full hour: 9.999 gives hour 9 and minute 60, which has to become 10:00
  // before formatting.
  if (minute == 60) ++hour, minute = 0;
  return FormatClockTime(hour, minute, false);
}

// The missing mark is tested before conversion, or it would show as a temperature of -73.3 in
// Celsius. Exact comparison works because the mark is stored as a constant, and typed temperatures
// are held at -40 or above.
std::string HmaTempText(const DeflSimData& s, double fahrenheit) {
  return fahrenheit == kDeflMissing ? std::string() : Fixed(FahrenheitToCelsius(s.si, fahrenheit), 1);
}

// The edit colour marks the cells where typing is accepted, so these conditions must agree with
// CanEditDeflSimCell.
void FwdInputRow(const DeflSimData& s, DeflSimTable& t, int layer) {
  const int row = kDeflHeadingRows + layer;
  if (!IsAsphalt(s, layer) || s.designLevel >= 2) return;
  t.At(row, 2).back = kDeflEditColor;
  t.At(row, 2).text = HmaTempText(s, s.testData[2 * layer + 1]);
  if (s.bells3) {
    t.At(row, 1).back = kDeflEditColor;
    t.At(row, 1).text = s.testData[2 * layer] == kDeflMissing ? std::string() : ClockText(s.testData[2 * layer]);
  }
}

// Reads a result row as modulus, temperature, then one deflection per sensor. Each size check lets
// a short or absent row leave its cells blank.
void FwdResultsRow(const DeflSimData& s, DeflSimTable& t, int layer) {
  if (layer >= static_cast<int>(s.results.size())) return;
  const std::vector<double>& r = s.results[layer];
  const int row = kDeflHeadingRows + layer;
  // The value is in ksi, so the psi to kPa factor yields MPa: 30 ksi shows as about 206.8.
  if (r.size() > 0) t.At(row, 1).text = DoubleToText(true, PsiToKPa(s.si, r[0]), 4, false, true);
  if (r.size() > 1 && IsAsphalt(s, layer) && s.designLevel < 2) t.At(row, 2).text = HmaTempText(s, r[1]);
  if (layer != s.surfaceLayer) return;
  // Deflections are in mils, so the inch to mm factor gives micrometres: 20 mils is 508. The unit
  // follows the current choice, while the number of decimals follows the units at opening.
  for (int j = 0; j < s.Sensors() && 2 + j < static_cast<int>(r.size()); ++j)
    t.At(row, kFirstSensorColumn + j).text = Fixed(InchToMm(s.si, r[2 + j]), s.openedSI ? 0 : 1);
}

void FillFwd(const DeflSimData& s, DeflSimTable& t) {
  FwdHeadings(s, t);
  // Batch input has headings and sensor offsets but no layer data, so the layer rows stay empty.
  if (s.batchInput) return;
  for (int layer = 0; layer <= s.lastLayer; ++layer) {
    const int row = kDeflHeadingRows + layer;
    t.At(row, 0).text = LayerTypeName(true, s.layerType[layer]);
    if (layer == s.surfaceLayer) t.At(row, 0).back = kDeflSurfaceColor;
    if (s.showResults) FwdResultsRow(s, t, layer);
    else FwdInputRow(s, t, layer);
  }
}

// LWD deflections show in mils or millimetres.
std::string LwdDeflectionUnit(bool si) { return si ? "mm" : "mils"; }
// Applied to mils, the inch to metre factor gives millimetres: 20 mils becomes 0.508.
double LwdDeflectionShown(bool si, double mils) { return InchToMeter(si, mils); }

// The field modulus of a layer (ksi) as the simulation found it: the
// stored modulus at the layer's degree of saturation times the resistance
// and field factors, or the back-calculated one (whose record already holds
// the field factor's share: applied again it would count twice). 0 when the
// run has none.
double FieldModulus(const DeflSimData& s, int layer) {
  return layer < static_cast<int>(s.results.size()) && s.results[layer].size() > 1 ? s.results[layer][1] : 0.0;
}

// Asphalt rows stay blank. An unbound layer above the test surface shows its name but no
// saturation highlight.
void LwdInputRow(const DeflSimData& s, DeflSimTable& t, int layer) {
  const int row = kDeflHeadingRows + layer;
  if (IsAsphalt(s, layer)) return;
  t.At(row, 0).text = LayerTypeName(true, s.layerType[layer]);
  if (layer == s.surfaceLayer) {
    t.At(row, 0).back = kDeflSurfaceColor;
    if (s.Record(layer, kFactor) > 0) t.At(row, 2).text = Fixed(s.Record(layer, kFactor), 1);
  }
  const double percent = s.Record(layer, kSaturation);
  if (layer < s.surfaceLayer || !HasSaturation(percent)) return;
  DeflSimCell& cell = t.At(row, SaturationColumn(percent));
  cell.back = kDeflSaturationColor;
  // Once a saturation is chosen the factor disappears from the row, so it shows just while the
  // surface layer has none.
  t.At(row, 2).text.clear();
  const double mils = s.Record(layer, kDeflection);
  // A deflection of -99 fails the test above, which leaves a highlighted but empty cell ready for
  // typing.
  if (mils > 0) cell.text = Fixed(LwdDeflectionShown(s.si, mils), s.si ? 2 : 0);
}

void LwdResultsRow(const DeflSimData& s, DeflSimTable& t, int layer) {
  const int row = kDeflHeadingRows + layer;
  // Layers above the test surface are left wholly blank in the results, name included.
  if (IsAsphalt(s, layer) || layer < s.surfaceLayer) return;
  t.At(row, 0).text = LayerTypeName(true, s.layerType[layer]);
  // A failed back-calculation leaves no modulus to show.
  if (s.Record(layer, kModulus) > 0 && FieldModulus(s, layer) > 0)
    t.At(row, 1).text = DoubleToText(true, PsiToKPa(s.si, FieldModulus(s, layer)), 4, false, true);
  t.At(row, 2).text = Fixed(s.Record(layer, kFactor), 2);
  const double percent = s.Record(layer, kSaturation);
  if (HasSaturation(percent)) t.At(row, SaturationColumn(percent)).back = kDeflSaturationColor;
  if (layer == s.surfaceLayer) {
    t.At(row, 0).back = kDeflSurfaceColor;
    // The surface row shows the saturation study, results [2] to [6] in columns 3 to 7, with the
    // field saturation highlighted among them. Lower layers have no deflections here and get an X
    // in their own saturation column.
    if (layer < static_cast<int>(s.results.size()))
      for (int k = 0; k < kSaturationColumns && 2 + k < static_cast<int>(s.results[layer].size()); ++k)
        t.At(row, kFirstSaturationColumn + k).text =
            Fixed(LwdDeflectionShown(s.si, s.results[layer][2 + k]), s.si ? 2 : 1);
  } else if (HasSaturation(percent)) {
    t.At(row, SaturationColumn(percent)).text = "X";
  }
}

void FillLwd(const DeflSimData& s, DeflSimTable& t) {
  const std::string unit = LwdDeflectionUnit(s.si);
  t.At(0, 1).text = WithUnit("Field Modulus (", ModulusUnitLabel(s.si));
  t.At(0, 2).text = "Field Resistance Factor";
  if (s.showResults) {
    t.At(0, 0).text = "Surface\nMaterial";
    t.At(0, 3).text = "LWD Deflection (" + unit + ") at top of Surface Material";
    t.At(1, 3).text = "Degree of Saturation";
  } else {
    t.At(0, 0).text = "Click on\nSurface\nMaterial";
    t.At(0, 3).text = "For Each Layer, Click On Approximate Degree of Saturation.";
    t.At(1, 3).text = "Enter Field Deflection (" + unit + "). Leave Blank if Unknown.";
  }
  for (int k = 0; k < kSaturationColumns; ++k) t.At(2, kFirstSaturationColumn + k).text = kSaturationHeadings[k];
  for (int layer = 0; layer <= s.lastLayer; ++layer) {
    if (s.showResults) LwdResultsRow(s, t, layer);
    else LwdInputRow(s, t, layer);
  }
}

// ---- typed cells

std::string EnterOffset(DeflSimData& s, int sensor, std::string& text) {
  // The sensor is at least 1, because CanEditDeflSimCell refuses the first sensor's cell; the
  // comparison with the sensor before it relies on that.
  const double shown = TextToDouble(false, text, s.si ? 0 : 1, true, false);
  const double inches = MmToInch(s.si, shown);
  const bool last = sensor == s.Sensors() - 1;
  // Offsets must rise strictly. With 0, 8, 12 the middle sensor accepts 10 but refuses 0 and 12;
  // the last sensor has no upper limit.
  if (inches > s.offsets[sensor - 1] && (last || inches < s.offsets[sensor + 1])) {
    s.offsets[sensor] = inches;
    return {};
  }
  text = Trimmed(InchToMm(s.si, s.offsets[sensor]), s.si ? 0 : 2);
  return kSensorOffsetMessage;
}

// A time that does not read (ParseClockTime) is refused with a message and
// the cell keeps the time it held, where the table's rule takes every entry:
// read from its digits alone, "-1" was 1:00 PM.
std::string EnterTestTime(DeflSimData& s, int layer, std::string& text) {
  double& stored = s.testData[2 * layer];
  if (text.find_first_not_of(" \t") == std::string::npos) {
    // A blank time is stored as missing, which makes DeflSimOkAllowed withhold OK while BELLS3 is
    // on.
    stored = kDeflMissing;
    text.clear();
    return {};
  }
  const std::optional<platform::LocalTime> t = ParseClockTime(text, false);
  if (!t) {
    text = stored == kDeflMissing ? std::string() : ClockText(stored);
    return kClockTimeMessage;
  }
  // Hours are kept as a decimal, 13:30 as 13.5, which ClockText turns back into hour and minute.
  stored = t->hour + t->minute / 60.0;
  return {};
}

void EnterHmaTemperature(DeflSimData& s, int layer, std::string& text) {
  if (text.find_first_not_of(" \t") == std::string::npos) {
    // A cleared temperature is missing; OK waits for one.
    s.testData[2 * layer + 1] = kDeflMissing;
    text.clear();
    return;
  }
  const double shown = TextToDouble(false, text, 1, false, false);
  const double fahrenheit = CelsiusToFahrenheit(s.si, shown);
  // The limits apply in Fahrenheit whatever the display unit. A typed 70 C is 158 F, is held at
  // 140 F, and the cell is rewritten as 60.0.
  const double clamped = std::clamp(fahrenheit, kLowestHmaTemp, kHighestHmaTemp);
  s.testData[2 * layer + 1] = clamped;
  if (clamped != fahrenheit) text = Fixed(FahrenheitToCelsius(s.si, clamped), 1);
}

std::string EnterLwdDeflection(DeflSimData& s, int layer, int col, std::string& text) {
  // Columns 3 to 7 give -20 to +20. The cell is already the highlighted one, so this just settles
  // a stored in-between value on its column: 14 becomes 10.
  s.Record(layer, kSaturation) = (col - 5) * 10.0;
  if (text.find_first_not_of(" \t") == std::string::npos) {
    s.Record(layer, kDeflection) = kDeflNone;
    // Clearing the deflection also resets the layer's factor to 1.0; typing a valid deflection
    // leaves the factor as it was.
    s.Record(layer, kFactor) = 1.0;
    text.clear();
    return {};
  }
  const double shown = TextToDouble(false, text, s.si ? 2 : 3, false, false);
  const double mils = MeterToInch(s.si, shown);
  // Below 100 / factor mils, written without dividing by a factor of 0.
  if (mils > 0 && mils * s.lwdFactor < 100) {
    s.Record(layer, kDeflection) = mils;
    return {};
  }
  // Unlike a refused offset or time, a refused deflection does not bring the old value back: the
  // record becomes none and the cell goes blank. With a factor of 0.5 this happens from 200 mils
  // up.
  s.Record(layer, kDeflection) = kDeflNone;
  text.clear();
  return kDeflectionRangeMessage;
}

// A number typed with a comma that cannot separate thousands, in a sensor
// offset, an HMA temperature or an LWD field deflection, is refused by name
// and the cell keeps its value; test times are read as times. Departure from
// the table's rule, which read such a number with its commas dropped: "30,5"
// was 305.
std::string DeflSimCommaRefusal(const DeflSimData& s, int row, int col, const std::string& text) {
  // Callers first check CanEditDeflSimCell, so a row that reaches the layer lookup below is a real
  // layer. Sensor names count from 1: column 4 is Sensor 2.
  if (!s.lwd && row == 2)
    return DecimalCommaRefusal("Sensor " + std::to_string(col - kFirstSensorColumn + 1) + " offset", text);
  const int layer = LayerOfRow(s, row);
  const std::string layerName = LayerTypeName(true, s.layerType[layer]);
  if (s.lwd) return DecimalCommaRefusal(layerName + ", field deflection", text);
  return col == 1 ? std::string() : DecimalCommaRefusal(layerName + ", temperature", text);
}

}  // namespace

// ---- between the project and the dialog

DeflSimData PrepareDeflSim(const LayrixDocData& project, DeflSimMode mode) {
  // EnsureDeflectionInputs works on a local copy, so preparing the dialog leaves the caller's
  // project unchanged.
  LayrixDocData d = project;
  EnsureDeflectionInputs(d);
  DeflSimData s;
  s.batchInput = mode == DeflSimMode::FwdBatch;
  s.lwd = mode == DeflSimMode::Lwd;
  s.season = std::clamp(d.m_ExtraInt22, 0, 4);
  s.designLevel = std::clamp(d.StrucMode, 0, 2);
  s.lastLayer = std::clamp(d.HMALayers, 0, 4);
  // Taken as stored, without a range check; OpenDeflSim clamps it, and for LWD moves it below the
  // asphalt.
  s.surfaceLayer = d.m_LWDInts[s.lwd ? kLwdSurface : kFwdSurface];
  for (int layer = 0; layer < 5; ++layer) {
    s.layerType[layer] = d.nMat[layer];
    if (layer < 4)
      for (int season = 0; season < 5; ++season)
        s.hmaTempBySeason[layer][season] = d.m_DepthPaveT[PavementTempRow(d, layer)][season];
  }
  s.testData = ArrayCopy(d.m_LWDValues);
  s.plateData = ArrayCopy(d.m_ExtraValueList9);
  s.offsets = ArrayCopy(d.FWDOffset);
  // Keeps the count between 1 and kDeflMaxSensors, the range the table's columns can hold.
  if (s.offsets.empty()) s.offsets.push_back(0.0);
  if (s.Sensors() > kDeflMaxSensors) s.offsets.resize(kDeflMaxSensors);
  s.si = s.openedSI = s.lwd ? d.m_LWDInts[kLwdUnits] != 0 : d.FWDSIM_SI != 0;
  s.bells3 = !s.lwd && d.FWD_BELLS3 != 0;
  // The project keeps the factor as an integer, 850 for 0.85. In the FWD modes it stays 0.
  if (s.lwd) s.lwdFactor = d.m_LWDInts[kLwdFactorThousandths] * 0.001;
  return s;
}

void StoreDeflSimInputs(LayrixDocData& d, const DeflSimData& s, DeflSimMode mode) {
  EnsureDeflectionInputs(d);
  StoreDeflSimUnits(d, s, mode);
  StoreArray(d.m_LWDValues, s.testData);
  StoreArray(d.m_ExtraValueList9, s.plateData);
  // Batch input ends here, so the project keeps its season, BELLS3 choice and highlighted layer.
  if (mode == DeflSimMode::FwdBatch) {
    StoreArray(d.FWDOffset, s.offsets);
    return;
  }
  if (mode == DeflSimMode::Fwd) {
    d.m_ExtraInt22 = s.season;
    d.FWD_BELLS3 = s.bells3 ? 1 : 0;
    StoreArray(d.FWDOffset, s.offsets);
    d.m_LWDInts[kFwdSurface] = s.surfaceLayer;
  } else {
    // The sensor offsets are not stored for LWD. RestoreDeflSimDefaults fills them with zeros in
    // that mode, and storing those would destroy the FWD sensor layout.
    d.m_LWDInts[kLwdSurface] = s.surfaceLayer;
    d.m_LWDInts[kLwdFactorThousandths] = static_cast<int>(std::trunc(s.lwdFactor * 1000));
  }
}

DeflSimRun StoreAndSimulate(LayrixDocData& d, const DeflSimData& s, DeflSimMode mode, const DeflectionEngine& engine) {
  // Storing comes first because the simulations read their inputs from the project. The working
  // copy is const here, so putting the rows into its results and setting showResults is left to
  // the caller. Batch mode stores its inputs and returns an empty run.
  StoreDeflSimInputs(d, s, mode);
  DeflSimRun run;
  if (mode == DeflSimMode::Fwd) {
    FwdOutcome fwd = SimulateFwdRows(d, engine);
    run.rows = std::move(fwd.rows);
    run.refusal = std::move(fwd.refusal);
  } else if (mode == DeflSimMode::Lwd) {
    LwdOutcome lwd = SimulateLwdRows(d, LwdOptions{.resistanceFactor = s.lwdFactor, .bells3 = false}, engine);
    run.rows = std::move(lwd.rows);
    run.modulusOutOfRange = lwd.modulusOutOfRange;
    run.refusal = std::move(lwd.refusal);
  }
  return run;
}

void StoreDeflSimUnits(LayrixDocData& d, const DeflSimData& s, DeflSimMode mode) {
  if (mode == DeflSimMode::Lwd) {
    EnsureDeflectionInputs(d);
    d.m_LWDInts[kLwdUnits] = s.si ? 1 : 0;
  } else {
    d.FWDSIM_SI = s.si ? 1 : 0;
  }
}

void OpenDeflSim(DeflSimData& s) {
  // The last layer is clamped first because it is the upper bound for the surface layer.
  s.lastLayer = std::clamp(s.lastLayer, 0, 4);
  s.surfaceLayer = std::clamp(s.surfaceLayer, 0, s.lastLayer);
  if (s.lwd) {
    s.season = 0;
    s.bells3 = false;
    s.surfaceLayer = LwdSurface(s, s.surfaceLayer);
  } else if (s.batchInput || s.designLevel >= 2) {
    s.bells3 = false;
  }
}

// ---- the table

DeflSimTable BuildDeflSimTable(const DeflSimData& s) {
  DeflSimTable t;
  // Rows and columns must be set before the cells are sized or At is used. A last layer of 2 gives
  // 3 + 3 = 6 rows.
  t.rows = kDeflHeadingRows + s.lastLayer + 1;
  t.columns = s.lwd ? kDeflLwdColumns : kDeflFwdColumns;
  t.widths.assign(t.columns, s.lwd ? 72 : 36);
  // The first three columns are 60 wide; the rest keep the 72 or 36 just assigned.
  std::fill(t.widths.begin(), t.widths.begin() + 3, 60);
  t.cells.assign(t.rows * t.columns, DeflSimCell{});
  for (int row = 0; row < kDeflHeadingRows; ++row)
    for (int col = 0; col < t.columns; ++col) t.At(row, col).back = kDeflHeadingColor;
  if (s.lwd) FillLwd(s, t);
  else FillFwd(s, t);
  return t;
}

bool CanEditDeflSimCell(const DeflSimData& s, int row, int col) {
  if (s.showResults) return false;
  // The first sensor's offset is fixed, hence the strict comparison. This test precedes the batch
  // check below, so offsets can be typed in batch input too.
  if (!s.lwd && row == 2) return col > kFirstSensorColumn && col < kFirstSensorColumn + s.Sensors();
  const int layer = LayerOfRow(s, row);
  if (layer < 0) return false;
  if (s.lwd) {
    // An LWD layer takes typing in its highlighted column alone, so a saturation must be clicked
    // before a deflection can be entered.
    const double percent = s.Record(layer, kSaturation);
    return layer >= s.surfaceLayer && !IsAsphalt(s, layer) && HasSaturation(percent) &&
           col == SaturationColumn(percent);
  }
  if (s.batchInput || !IsAsphalt(s, layer) || s.designLevel >= 2) return false;
  return col == 2 || (col == 1 && s.bells3);
}

std::string RefuseDeflSimPaste(const DeflSimData& s, std::string_view text, int topRow, int topColumn) {
  // Fields that land on cells closed to typing are passed over, so a comma in them does not stop
  // the paste.
  const auto refusal = [&](const grid::PastedCell& p) {
    return CanEditDeflSimCell(s, p.cell.row, p.cell.col)
               ? DeflSimCommaRefusal(s, p.cell.row, p.cell.col, std::string(p.text))
               : std::string();
  };
  const std::optional<grid::PastedCell> found =
      grid::FindPastedCell(text, {topRow, topColumn}, [&](const grid::PastedCell& p) { return !refusal(p).empty(); });
  return found ? "Nothing was pasted.\n" + refusal(*found) : std::string();
}

bool ClickDeflSimCell(DeflSimData& s, int row, int col) {
  const int layer = LayerOfRow(s, row);
  if (layer < 0 || s.batchInput) return false;
  if (s.lwd) {
    if (s.showResults) return false;
    // Relies on the order of the LayerType values: types from AggregateBase upward can be the LWD
    // test surface.
    if (col == 0 && s.layerType[layer] >= LayerType::AggregateBase) {
      s.surfaceLayer = layer;
      return true;
    }
    if (col >= kFirstSaturationColumn && col < kFirstSaturationColumn + kSaturationColumns &&
        layer >= s.surfaceLayer && !IsAsphalt(s, layer)) {
      // The deflection record is untouched, so a value already typed moves with the highlight to
      // the new column.
      s.Record(layer, kSaturation) = (col - 5) * 10.0;
      return true;
    }
    return false;
  }
  // FWD clicks also work in the results phase. Each layer has its own result row, so choosing
  // another surface shows that layer's deflections without a new run.
  if (col != 0) return false;
  s.surfaceLayer = layer;
  return true;
}

std::string EnterDeflSimCell(DeflSimData& s, int row, int col, std::string& text) {
  // A cell closed to typing is ignored without a message, and the text is left as it came.
  if (!CanEditDeflSimCell(s, row, col)) return {};
  if (const std::string refusal = DeflSimCommaRefusal(s, row, col, text); !refusal.empty()) {
    // Nothing has been stored yet, so a table built now gives the held value in its proper display
    // format.
    text = BuildDeflSimTable(s).At(row, col).text;  // the cell keeps what it held
    return refusal;
  }
  if (!s.lwd && row == 2) return EnterOffset(s, col - kFirstSensorColumn, text);
  const int layer = LayerOfRow(s, row);
  if (s.lwd) return EnterLwdDeflection(s, layer, col, text);
  if (col == 1) return EnterTestTime(s, layer, text);
  EnterHmaTemperature(s, layer, text);
  return {};
}

bool DeflSimOkAllowed(const DeflSimData& s) {
  // These modes ask for no test temperature or time, so nothing can be missing. Otherwise each
  // asphalt layer needs a temperature, and a time as well when BELLS3 is on.
  if (s.lwd || s.batchInput || s.designLevel >= 2) return true;
  for (int layer = 0; layer <= s.lastLayer; ++layer) {
    if (!IsAsphalt(s, layer)) continue;
    if (s.testData[2 * layer + 1] == kDeflMissing) return false;
    if (s.bells3 && s.testData[2 * layer] == kDeflMissing) return false;
  }
  return true;
}

// ---- the controls

std::string SetSensorCount(DeflSimData& s, int count) {
  std::string message;
  if (count < 1 || count > kDeflMaxSensors) {
    // A count out of range becomes 1, which drops the offsets of the other sensors. Added sensors
    // start at 0: going from 0, 8, 12 to five sensors gives 0, 8, 12, 0, 0, and EnterOffset then
    // accepts the new offsets from the last sensor backwards.
    count = 1;
    message = kSensorCountMessage;
  }
  // The offsets follow the number either way, so that each sensor has one.
  s.offsets.resize(count, 0.0);
  return message;
}

std::string SetPlateDiameter(DeflSimData& s, double shown) {
  const double diameter = RoundTo(false, shown, s.si ? 0 : 2);
  // The negated comparison refuses NaN along with zero and negative input, and the stored radius
  // stays as it was.
  if (!(diameter > 0)) return kPlateDiameterMessage;
  // The user types a diameter but the radius is stored: 300 mm becomes about 5.906 in. PlateRadius
  // picks the FWD or LWD slot from the mode.
  s.PlateRadius() = MmToInch(s.si, diameter) * 0.5;
  return {};
}

std::string SetAppliedLoad(DeflSimData& s, double shown) {
  const double load = RoundTo(false, shown, 3);
  if (!(load > 0)) return kAppliedLoadMessage;
  s.Load() = KNToKip(s.si, load);
  return {};
}

void SetAirTemperature(DeflSimData& s, int which, double shown) {
  // Any selector other than kDeflHighAir writes the low temperature.
  s.plateData[which == kDeflHighAir ? kDeflHighAir : kDeflLowAir] = CelsiusToFahrenheit(s.si, RoundTo(false, shown, 1));
}

std::string SetLwdFactor(DeflSimData& s, double factor) {
  std::string message;
  // An out-of-range factor is replaced by the nearer limit as well as reported, where the plate
  // and load setters keep the old value. NaN fails both comparisons and ends at 0.1.
  if (factor > 1.0) {
    factor = 1.0;
    message = kLwdFactorHighMessage;
  } else if (!(factor >= 0.1)) {
    factor = 0.1;
    message = kLwdFactorLowMessage;
  }
  s.lwdFactor = RoundTo(false, factor, 3);
  return message;
}

void SetBells3(DeflSimData& s, bool on) {
  s.bells3 = on;
  // Turning BELLS3 off replaces typed temperatures with those of the season; turning it on leaves
  // them in place.
  if (!on) TemperaturesFromSeason(s);
}

void SetSeason(DeflSimData& s, int season) {
  s.season = std::clamp(season, 0, 4);
  // With BELLS3 on, the season is recorded but the entered temperatures stay.
  if (!s.bells3) TemperaturesFromSeason(s);
}

void RestoreDeflSimDefaults(DeflSimData& s) {
  // Also reloads the temperatures for the current season, which itself is not reset. The LWD layer
  // records and resistance factor keep their values.
  SetBells3(s, false);
  if (s.lwd) {
    s.offsets.assign(5, 0.0);
    // A radius in inches, 100 mm, for a 200 mm plate; the load below is in kips, about 6.3 kN.
    s.plateData[kDeflLwdPlate] = 3.937;
    s.testData[kDeflLwdLoad] = 1.4163;
  } else {
    s.offsets.assign(std::begin(kDefaultOffsets), std::end(kDefaultOffsets));
    s.plateData[kDeflFwdPlate] = 6.0;
    s.testData[kDeflFwdLoad] = 9.0;
  }
}

std::string DeflSimOkMessage(const DeflSimData& s) {
  // SetLwdFactor does not store less than 0.1, so this message concerns a factor still at the
  // unset value taken from the project.
  return s.lwd && !s.showResults && !(s.lwdFactor > 0) ? kLwdFactorMissingMessage : std::string();
}

std::string PlateDiameterText(const DeflSimData& s) {
  return DoubleToText(true, InchToMm(s.si, 2 * s.PlateRadius()), 3, false, false);
}

std::string AppliedLoadText(const DeflSimData& s) { return DoubleToText(true, KipToKN(s.si, s.Load()), 3, false, false); }

std::string AirTemperatureText(const DeflSimData& s, int which) {
  return Fixed(FahrenheitToCelsius(s.si, s.plateData[which == kDeflHighAir ? kDeflHighAir : kDeflLowAir]), 1);
}

std::string LwdFactorText(const DeflSimData& s) { return Fixed(s.lwdFactor, 3); }

std::string DesignLevelText(const DeflSimData& s) {
  if (!s.showResults) return {};
  return std::string("Simulated using material properties from ") + kDesignLevelNames[std::clamp(s.designLevel, 0, 2)];
}
