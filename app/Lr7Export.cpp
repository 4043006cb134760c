#include "app/Lr7Export.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "base/CrtFormat.h"
#include "app/EsalAxle.h"
#include "app/ExportFileDialog.h"
#include "app/LayrixDoc.h"
#include "base/Numbers.h"
#include "base/WriteAside.h"
#include "engine/FormulasMaterials.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kLayers = 5;
constexpr int kNoteLineLength = 255;

// ---- Reading arrays that a project file may have left shorter than usual.

template <class T>
T At(const GrowableArray<T>& array, int index, T fallback = T{}) {
  return index >= 0 && index < array.GetSize() ? array[index] : fallback;
}

// Element i of the LWD doubles. Files older than 6002 hold only the first 12;
// the missing ones read as the values the program gives them everywhere else
// (0 for elements 12-19, then the layer records -99, 1, 0, -99).
double LwdValue(const LayrixDocData& d, int i) {
  if (i < d.m_LWDValues.GetSize()) return d.m_LWDValues[i];
  if (i < 20) return 0.0;
  static constexpr double kLayerRecord[4] = {-99, 1, 0, -99};
  return kLayerRecord[(i - 20) % 4];
}

// ---- Entry names.

std::string Indexed(std::string_view name, int i) {
  return std::string(name) + "[" + std::to_string(i) + "]";
}
std::string Indexed(std::string_view name, int i, int j) {
  return Indexed(name, i) + "[" + std::to_string(j) + "]";
}
std::string Indexed(std::string_view name, int i, int j, int k) {
  return Indexed(name, i, j) + "[" + std::to_string(k) + "]";
}

// Collects one list's entries in order.
class ListBuilder {
 public:
  ListBuilder(std::string tag, Lr7Kind kind) {
    list_.tag = std::move(tag);
    list_.kind = kind;
  }
  void Int(std::string comment, int value) { Add(std::move(comment), CrtFormat("%d", value)); }
  void Double(std::string comment, double value, const char* format = "%.2f") {
    Add(std::move(comment), CrtFormat(format, value));
  }
  // A value the file always holds as the same text.
  void Literal(std::string comment, std::string text) { Add(std::move(comment), std::move(text)); }
  void Text(std::string comment, std::string text) { Add(std::move(comment), std::move(text)); }
  Lr7List Take() { return std::move(list_); }

 private:
  void Add(std::string comment, std::string value) {
    list_.entries.push_back({std::move(comment), std::move(value)});
  }
  Lr7List list_;
};

// ---- The lists. `w` is the folded copy; every value that folding does not
// move is the same there as in the project.

Lr7List Flags(LayrixDocData& w) {
  ListBuilder b("bList", Lr7Kind::Int);
  b.Int("SIUnits", w.SIUnits);
  b.Int("ThicknessWarning", w.ThicknessWarning);
  b.Int("BinderWarning", w.BinderWarning);
  b.Int("CriticalStress1", w.CriticalStress1);
  b.Int("CriticalStress2", w.CriticalStress2);
  b.Int("ResearchMode", w.ResearchMode);
  b.Int("LoadSpectrum", w.LoadSpectrum);
  b.Int("CompoundGrowth", w.CompoundGrowth());
  b.Int("Perpetual", w.Perpetual);
  b.Int("UserClimateData", w.UserClimateData);
  b.Int("PaveOrAirT", w.PaveOrAirT);
  b.Int("SameDepthAllHMA", w.SameDepthAllHMA);
  b.Int("TRTABLE", w.TRTABLE);
  b.Int("FirstYearESAL", w.FirstYearESAL);
  b.Int("InterpolateStrains", w.InterpolateStrains);
  b.Int("FHWAVehicles", w.FHWAVehicles);
  b.Int("SpecHCADTorADT", w.SpecHCADTorADT);
  b.Int("SeasonalSpectra", w.SeasonalSpectra());
  b.Int("WIM2Spec", w.WIM2Spec());
  b.Int("UserStruc", w.UserStruc());
  b.Int("MeanHE", w.MeanHE());
  b.Int("Overlay", w.Overlay);
  b.Int("OverlayRutCheck", w.OverlayRutCheck);
  b.Int("OverlayMill", w.OverlayMill);
  b.Int("FWDSIM_SI", w.FWDSIM_SI);
  b.Int("LWDSIM_SI", At(w.m_LWDInts, 0));
  b.Int("FWD_BELLS3", w.FWD_BELLS3);
  b.Int("OverBurden", w.OverBurden);
  b.Int("ShowDamage", w.ShowDamage);
  b.Int("OutputZPct", w.OutputZPct());
  b.Int("BatchLimits", w.BatchLimits);
  for (int i = 0; i < 5; ++i) b.Int(Indexed("bAggtest", i), w.bAggtest[i]);
  for (int i = 0; i < 5; ++i) b.Int(Indexed("bSoiltest", i), w.bSoiltest[i]);
  for (int i = 0; i < 5; ++i) b.Int(Indexed("bSeason", i), w.bSeason[i]);
  for (int i = 0; i < 7; ++i) b.Int(Indexed("bAxle", i), w.bAxle[i]);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 7; ++j) b.Int(Indexed("SpecEstHas3Loads", i, j), w.SpecEstHas3Loads[i][j]);
  return b.Take();
}

// The material codes in the newer version's layout [layer][sub-layer][type
// column], -1 where nothing is known.
struct MaterialTable {
  int code[kLayers][3][26];
};

MaterialTable MaterialCodes(const LayrixDocData& w) {
  MaterialTable t;
  std::fill(&t.code[0][0][0], &t.code[0][0][0] + sizeof(t.code) / sizeof(int), -1);
  for (int layer = 0; layer < kLayers; ++layer)
    for (int type = 0; type <= 5; ++type)
      t.code[layer][0][Version7LayerCode(type)] =
          Version7MaterialCode(type, w.LayerMaterialCodes[layer][type]);

  // HMA lifts of layer 0: the binder grade of lift records 1 and 2.
  const int column0 = Version7LayerCode(w.nMat[0]);
  if (w.nLifts[0] > 0 && column0 >= 0)
    for (int sub = 1; sub <= 2; ++sub)
      t.code[0][sub][column0] = w.nMat[0] == 0 ? Version7MaterialCode(0, w.m_BinderGrade[sub]) : -1;

  // Multiple aggregate sub-layers of layers 1 and 2.
  for (int layer = 1; layer <= 2; ++layer) {
    const int column = Version7LayerCode(w.nMat[layer]);
    if (w.nLifts[layer] <= 0 || column < 0) continue;
    const bool aggregate = w.nMat[layer] == 2 || w.nMat[layer] == 3;
    for (int sub = 1; sub <= 2; ++sub) {
      const int code = w.m_SubLayerClass(layer, sub);
      t.code[layer][sub][column] = aggregate ? (code > 2 ? code + 7 : code) : -1;
    }
  }
  return t;
}

Lr7List Integers(LayrixDocData& w) {
  ListBuilder b("iList", Lr7Kind::Int);
  b.Int("BitDesignLife", w.BitDesignLife);
  b.Int("HMALayers", w.HMALayers);
  b.Int("StrucMode", w.StrucMode);
  b.Int("AggTest", w.AggTest);
  b.Int("SoilTest", w.SoilTest);
  b.Int("MCCycles", w.MCCycles);
  b.Int("SpecMode", w.SpecMode);
  b.Int("WitczakVersion", w.WitczakVersion);
  b.Int("AxleSelection", w.AxleSelection);
  b.Int("SpecTrafficType", w.SpecTrafficType);
  for (int i = 0; i < 3; ++i) b.Int(Indexed("nLifts", i), w.nLifts[i]);
  for (int i = 0; i < 5; ++i) b.Int(Indexed("nMat", i), Version7LayerCode(w.nMat[i]));
  for (int i = 0; i < 4; ++i) b.Int(Indexed("nEvalZ", i), w.nEvalZ(i));
  for (int i = 0; i < 4; ++i) b.Int(Indexed("nResponse", i), w.nResponse[i]);
  for (int i = 0; i < 4; ++i) b.Int(Indexed("nDirection", i), w.nDirection[i]);
  for (int i = 0; i < 4; ++i) b.Int(Indexed("nLocation", i), w.nLocation[i]);
  for (int i = 0; i < 6; ++i) b.Int(Indexed("nLoads", i), w.nLoads[i]);
  for (int a = 0; a < 8; ++a)
    for (int l = 0; l < 45; ++l) b.Int(Indexed("nLoadRange", a, l), w.nLoadRange[a][l]);
  for (int s = 0; s < 6; ++s)
    for (int a = 0; a < 8; ++a)
      for (int l = 0; l < 45; ++l) b.Int(Indexed("nSeasRange", s, a, l), w.nSeasRange[s][a][l]);
  for (int s = 0; s < 6; ++s)
    for (int a = 0; a < 8; ++a)
      for (int l = 0; l < 45; ++l) b.Int(Indexed("nWIMRange", s, a, l), w.nWIMRange[s][a][l]);
  const MaterialTable materials = MaterialCodes(w);
  for (int layer = 0; layer < kLayers; ++layer)
    for (int sub = 0; sub < 3; ++sub)
      for (int type = 0; type < 26; ++type)
        b.Int(Indexed("nDet", layer, sub, type), materials.code[layer][sub][type]);
  for (int i = 0; i < 3; ++i) b.Int(Indexed("BinderSpec", i), w.BinderSpec[i]);
  for (int i = 0; i < 3; ++i) b.Int(Indexed("NomMaxSize", i), w.NomMaxSize[i]);
  for (int i = 0; i < 3; ++i) {
    const double fraction = w.m_TempDepthFraction[i];
    b.Int(Indexed("nzT", i), fraction == 0.5 ? 1 : fraction <= 0.3 ? 2 : 0);
  }
  b.Int(Indexed("nFWDSIM", 0), w.m_ExtraInt22);
  b.Int(Indexed("nFWDSIM", 1), At(w.m_LWDInts, 1));
  b.Int(Indexed("nFWDSIM", 2), w.FWDOffset.GetSize());
  b.Int("nLWDLayer", At(w.m_LWDInts, 2));
  for (int i = 0; i < 5; ++i)
    b.Int(Indexed("nLWDSIM", i), TruncToInt32(LwdValue(w, 22 + 4 * i)) / 10 + 2);
  b.Int("m_nGeogrid", w.m_nGeogrid());
  b.Int("FatSel", w.m_OptionInts[OptionInt::Int18]);
  b.Int("FatSel", w.FatSel);
  b.Int("RutSel", w.RutSel);
  return b.Take();
}

// Thicknesses of layers 0-3: a layer with sub-layers writes their three
// thicknesses, one without writes its own thickness and two zeros.
void Thicknesses(ListBuilder& b, LayrixDocData& w) {
  for (int k = 0; k < 4; ++k) {
    double sub[3] = {};
    const bool hasSubLayers = k < 3 && w.nLifts[k] != 0;
    if (hasSubLayers) {
      for (int j = 0; j < 3; ++j)
        sub[j] = k == 0 ? w.HMALifts[j] : w.m_SubLayerThickness(k, j);
      for (int j = 0; j < 3; ++j) b.Double(Indexed("H", k, j), sub[j]);
    } else {
      b.Double(Indexed("H", k, 0), w.H[k]);
      b.Literal(Indexed("H", k, 1), "0.00");
      b.Literal(Indexed("H", k, 2), "0.00");
    }
  }
}

Lr7List Doubles(LayrixDocData& w) {
  ListBuilder b("dList", Lr7Kind::Double);
  b.Double("ESAL", RoundTo(false, w.ESAL * 0.000001, 6), "%.6f");
  Thicknesses(b, w);
  for (int i = 0; i < 4; ++i) b.Double(Indexed("HCOV", i), w.HCOV[i]);
  for (int r = 0; r < 3; ++r) b.Double(Indexed("bitPb", r), w.bitPb(r));
  for (int r = 0; r < 3; ++r) b.Double(Indexed("bitVa", r), w.bitVa(r));
  for (int r = 0; r < 3; ++r) b.Double(Indexed("bitPba", r), w.bitPba(r));
  for (int r = 0; r < 3; ++r) b.Double(Indexed("bitGb", r), w.bitGb(r));
  for (int r = 0; r < 3; ++r) b.Double(Indexed("bitGsb", r), w.bitGsb(r));
  for (int r = 0; r < 3; ++r)
    for (int g = 0; g < 4; ++g) b.Double(Indexed("bitGrad", r, g), w.bitGrad(r)[g]);
  // The first two aggregate test values of each row, three times over.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 3; ++k)
        b.Double(Indexed("AggTest", i, j, k), w.AggTestValues[i][(3 * j + k) % 2], "%.3f");
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      b.Double(Indexed("SoilTest", i, j), w.SoilTestValues[0][i][j], "%.3f");
  for (int i = 0; i < 5; ++i) b.Double(Indexed("OtherTest", i), w.OtherTest[i]);
  for (int s = 0; s < 5; ++s)
    for (int k = 0; k < 5; ++k) b.Double(Indexed("userE", s, k), w.userE()[s][k]);
  for (int s = 0; s < 5; ++s)
    for (int k = 0; k < 5; ++k) b.Double(Indexed("userU", s, k), w.userU()[s][k]);
  for (int s = 0; s < 5; ++s)
    for (int k = 0; k < 5; ++k) b.Double(Indexed("userECOV", s, k), w.userECOV()[s][k]);
  b.Double("GrowthRatePct", w.GrowthRatePct);
  b.Double("Va", w.Va[0]);
  b.Double("mph", w.mph);
  b.Double("ThawDepth", w.ThawDepth);
  for (int i = 0; i < 5; ++i) b.Double(Indexed("userDur", i), w.userDur[i], "%.6f");
  for (int i = 0; i < 5; ++i) b.Double(Indexed("userAirT", i), w.userAirT[i]);
  for (int i = 0; i < 5; ++i) b.Double(Indexed("userPaveT", i), w.userPaveT()[i]);
  for (int i = 0; i < 3; ++i) b.Double(Indexed("zT", i), w.zT[i]);
  b.Double("AADT", w.AADT);
  b.Double("Confidence", w.Confidence());
  // The sixteen coefficients of the chosen dynamic-modulus set.
  for (int i = 0; i < 16; ++i)
    b.Double(Indexed("aValues", i), w.aValues[i < 14 ? i : i + 8], "%.6G");
  for (int i = 0; i < 10; ++i) b.Double(Indexed("Pressure", i), w.Pressure[i]);
  for (int i = 0; i < 10; ++i) b.Double(Indexed("xSpace", i), w.xSpace[i]);
  for (int i = 0; i < 10; ++i) b.Double(Indexed("ySpace", i), w.ySpace[i]);
  for (int i = 0; i < 10; ++i) b.Double(Indexed("vDruvo", i), w.vDruvo[i]);
  for (int i = 0; i < 10; ++i) b.Double(Indexed("vFHWA", i), w.vFHWA[i]);
  for (int i = 0; i < 6; ++i) b.Double(Indexed("WIMdays", i), w.WIMdays[i]);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 8; ++j) {
      if (i < 5) b.Literal(Indexed("MohrWt", i, j), "0.00");
      else b.Double(Indexed("MohrWt", i, j), At(w.MohrWt, j));
    }
  // Cohesion and friction angle pairs of the aggregate base and subbase
  // classes, kept packed in the project.
  double cohesion[2][6][2], friction[2][6][2];
  for (int m = 0; m < 2; ++m)
    for (int i = 0; i < 6; ++i) {
      double p = w.m_StrengthPairs[m][i][0], q = w.m_StrengthPairs[m][i][1];
      PackPairedValues(cohesion[m][i][0], cohesion[m][i][1], friction[m][i][0],
                       friction[m][i][1], p, q, false);
    }
  const char* const names[2][2] = {{"CAggBase", "PhiAggBase"}, {"CSubbase", "PhiSubbase"}};
  for (int m = 0; m < 2; ++m) {
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 2; ++j) b.Double(Indexed(names[m][0], i, j), cohesion[m][i][j]);
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 2; ++j) b.Double(Indexed(names[m][1], i, j), friction[m][i][j]);
  }
  b.Double("m_MohrWt1", w.m_MohrWt1);
  b.Double("m_MohrWt2", w.m_MohrWt2);
  b.Double("m_MohrP1", w.m_MohrP1);
  b.Double("m_MohrP2", w.m_MohrP2);
  b.Double("m_MohrX1", w.m_MohrX1);
  b.Double("m_MohrX2", w.m_MohrX2);
  for (int i = 0; i < 5; ++i) b.Double(Indexed("UInter", i), w.UInter()[i]);
  for (int i = 0; i < 5; ++i) b.Double(Indexed("COVInter", i), w.COVInter()[i]);
  for (int i = 0; i < 5; ++i) b.Double(Indexed("PFInter", i), w.PFInter[i]);
  for (int i = 0; i < 5; ++i) b.Double(Indexed("UOther", i), w.UOther[i]);
  for (int i = 0; i < 3; ++i) b.Double(Indexed("userA", i), w.userA[i]);
  for (int i = 0; i < 3; ++i) b.Double(Indexed("userVTS", i), w.userVTS[i]);
  for (int i = 0; i < 3; ++i) b.Double(Indexed("userKV", i), w.userKV[i]);
  for (int i = 0; i < 4; ++i) b.Double(Indexed("Gamma", i), w.Gamma[i]);
  for (int i = 0; i < 4; ++i) b.Double(Indexed("Ko", i), w.Ko[i]);
  // FWD simulation: plate diameter, load, the two air temperatures and the
  // first layer's hour and temperature.
  const DoubleArray& setup = w.m_ExtraValueList9;
  const double fwd[6] = {2 * At(setup, 2), LwdValue(w, 10), At(setup, 0),
                         At(setup, 1),     LwdValue(w, 0),  LwdValue(w, 1)};
  for (int i = 0; i < 6; ++i) b.Double(Indexed("FWDSIM", i), fwd[i]);
  for (int i = 0; i < 10; ++i) {
    if (i < w.FWDOffset.GetSize()) b.Double(Indexed("FWDOffset", i), w.FWDOffset[i]);
    else b.Literal(Indexed("FWDOffset", i), "0.00");
  }
  const double lwd[3] = {2 * At(setup, 3), LwdValue(w, 11), At(w.m_LWDInts, 3) * 0.001};
  for (int i = 0; i < 3; ++i) b.Double(Indexed("LWDSIM", i), lwd[i]);
  // The field deflection of each layer record (records of four from element 20).
  for (int i = 0; i < 5; ++i) b.Double(Indexed("LWDmils", i), LwdValue(w, 20 + 4 * i));
  b.Double("m_HMAThreshold", w.m_HMAThreshold);
  b.Double("m_SoilThreshold", w.m_SoilThreshold);
  b.Double("m_Pt", w.m_Pt);
  b.Double("Effective geogrid modulus", w.m_GeogridModulus());
  b.Double("FatMCRel", At(w.FatMCRel, 0));
  b.Double("RutMCRel", At(w.RutMCRel, 0));
  b.Double("m_AxleWt", w.m_AxleWt);
  return b.Take();
}

// Specification texts: an em dash becomes a hyphen.
std::string SpecificationText(const std::string& text) {
  std::string hyphenated = text;
  std::replace(hyphenated.begin(), hyphenated.end(), '\x97', '-');
  return hyphenated;
}

// District and County are written as entered, the other project texts after
// the punctuation replacement.
Lr7List Texts(const LayrixDocData& w) {
  ListBuilder b("sList", Lr7Kind::String);
  b.Text("District", w.District);
  b.Text("County", w.County);
  const std::pair<const char*, const std::string*> fields[] = {
      {"City", &w.City},           {"SP", &w.SP},       {"Hwy", &w.Hwy},
      {"RP1", &w.RP1},             {"RP2", &w.RP2},     {"ConstType", &w.ConstType},
      {"Designer", &w.Designer},   {"SoilsEngineer", &w.SoilsEngineer}};
  for (const auto& [name, text] : fields) b.Text(name, ReplacePunctuation(*text));
  b.Text("Notes", "");
  for (int i = 0; i < 3; ++i) b.Text(Indexed("tSpec", i), SpecificationText(w.tSpec[i]));
  // The second set of three, the user specifications' names, carries the same
  // comments as the first.
  for (int i = 0; i < 3; ++i) b.Text(Indexed("tSpec", i), SpecificationText(w.tSpec2[i]));
  return b.Take();
}

Lr7List DateAndLocation(const LayrixDocData& w) {
  ListBuilder b("vList", Lr7Kind::Int);
  platform::LocalTime date;
  const bool valid = w.ProjectDate.ToLocalTime(date);
  // A project date that is not a date is written as the date class reports
  // one: -1 for each part.
  b.Int("Year", valid ? date.year : -1);
  b.Int("Month", valid ? date.month : -1);
  b.Int("Day", valid ? date.day : -1);
  for (int i = 0; i < 4; ++i) b.Int(Indexed("nLatLon", i), At(w.nLatLon, i));
  return b.Take();
}

Lr7List NoteLines(const LayrixDocData& w) {
  ListBuilder b("nsList", Lr7Kind::String);
  const std::vector<std::string> lines = SplitNoteLines(ReplacePunctuation(w.Notes));
  for (std::size_t i = 0; i < lines.size(); ++i)
    b.Text(Indexed("arrNotes", static_cast<int>(i)), lines[i]);
  return b.Take();
}

// The user's fatigue and rutting models (the built-in sets are the newer
// version's own). The polymer flags list the built-in models first.
void Models(const LayrixDocData& w, std::vector<Lr7List>& lists) {
  const int fatigue = w.TFat.GetSize();
  ListBuilder fb("fbList", Lr7Kind::Int), fd("fdList", Lr7Kind::Double),
      fs("fsList", Lr7Kind::String);
  for (int i = 0; i < fatigue; ++i) {
    fb.Int(Indexed("bCalcFatC", i), At(w.bCalcFatC, i));
    fb.Int(Indexed("bFPoly", i), At(w.bFPoly, i + 5));
    fd.Double(Indexed("CFat", i), At(w.CFat, 3 * i), "%.6g");
    fd.Double(Indexed("CF1", i), At(w.m_FatCF, 3 * i), "%.6g");
    fd.Double(Indexed("CF2", i), At(w.m_FatCF, 3 * i + 1), "%.6g");
    fd.Double(Indexed("KF1", i), At(w.m_FatK, 6 * i), "%.6g");
    fd.Double(Indexed("KF2", i), At(w.m_FatK, 6 * i + 2), "%.6g");
    fd.Double(Indexed("KF3", i), At(w.m_FatK, 6 * i + 4), "%.6g");
    fs.Text(Indexed("TFat", i), w.TFat[i]);
  }
  const int rutting = w.TRut.GetSize();
  ListBuilder rb("rbList", Lr7Kind::Int), rd("rdList", Lr7Kind::Double),
      rs("rsList", Lr7Kind::String);
  for (int i = 0; i < rutting; ++i) {
    rb.Int(Indexed("bCalcRutC", i), At(w.bCalcRutC, i));
    rb.Int(Indexed("bRPoly", i), At(w.bRPoly, i + 6));
    rd.Double(Indexed("CRut", i), At(w.CRut, 3 * i), "%.6g");
    rd.Double(Indexed("KR1", i), At(w.m_RutKList, 2 * i), "%.6g");
    rd.Double(Indexed("KR2", i), At(w.m_RutKList, 2 * i + 1), "%.6g");
    rs.Text(Indexed("TRut", i), w.TRut[i]);
  }
  for (ListBuilder* b : {&fb, &fd, &fs, &rb, &rd, &rs}) lists.push_back(b->Take());
}

// A value as XML character data: '&', '<' and '>' become entities, so that
// no text breaks the file; a character XML cannot carry in any form (the
// control characters but tab, line feed and carriage return, and the five
// bytes Windows-1252 leaves undefined) becomes '?'.
std::string XmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\t': case '\n': case '\r': out += ch; break;
      case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D: out += '?'; break;
      default: out += c < 0x20 ? '?' : ch;
    }
  }
  return out;
}

const char* ElementName(Lr7Kind kind) {
  switch (kind) {
    case Lr7Kind::Int: return "int";
    case Lr7Kind::Double: return "double";
    case Lr7Kind::String: return "string";
  }
  return "int";
}

// Moves the per-layer values of layers 2..4 one position up; the last position
// keeps its value.
template <class Move>
void ShiftLayersUp(int layers, Move move) {
  for (int to = 1; to + 1 < layers; ++to) move(to, to + 1);
}

template <class T, std::size_t N>
void ShiftUp(T (&values)[N]) {
  ShiftLayersUp(static_cast<int>(N), [&](int to, int from) { values[to] = values[from]; });
}

double SumOfLayer0Lifts(const LayrixDocData& w) {
  double sum = w.HMALifts[0];
  if (w.nLifts[0] >= 1) sum += w.HMALifts[1];
  if (w.nLifts[0] >= 2) sum += w.HMALifts[2];
  return sum;
}

}  // namespace

const Lr7Entry* Lr7List::Find(std::string_view comment) const {
  for (const Lr7Entry& entry : entries)
    if (entry.comment == comment) return &entry;
  return nullptr;
}

int Version7LayerCode(int layerType) {
  static constexpr int kCodes[12] = {0, 2, 10, 11, 13, 14, 20, 21, 7, 3, 4, 25};
  return layerType >= 0 && layerType < 12 ? kCodes[layerType] : -1;
}

int Version7MaterialCode(int layerType, int code) {
  if (code == 58) return 62;  // "Other"
  if (code < 0 || code > 57) return -1;  // 59: not chosen
  switch (layerType) {
    case 0:
    case 1:
      return code;
    case 2:
      return code >= 3 && code <= 6 ? code + 7 : code;
    case 3:
      return code <= 3 ? code + 10 : code;
    case 4:
    case 5: {
      static constexpr int kFirst[4] = {0, 2, 3, 5};
      if (code <= 3) return kFirst[code];
      if (code <= 9) return code + 3;
      if (code <= 21) return code + 8;
      if (code <= 36) return code + 16;
      switch (code) {
        case 38: return 1;
        case 39: return 6;
        case 40: return 4;
        default: return code;
      }
    }
    default:
      return -1;
  }
}

void FoldLayersForVersion7(LayrixDocData& w) {
  const int type1 = w.nMat[1];
  if (type1 != 0 && type1 != 1 && type1 != 9) return;

  // Layer 0's lifts become its first lift; layer 1 follows as further lifts.
  const double layer0 = SumOfLayer0Lifts(w);
  const double layer1 = w.H[1];
  w.HMALifts[0] = layer0;
  if (type1 == 9) {
    // The recycled layer as two lifts, the lower one 1.0 thick (all of it when
    // it is thinner).
    const double lower = std::clamp(layer1, 0.0, 1.0);
    w.HMALifts[1] = std::max(0.0, layer1 - lower);
    w.HMALifts[2] = lower;
    w.nLifts[0] = 2;
    for (int r = 1; r <= 2; ++r) {
      w.BinderSpec[r] = w.BinderSpec[0];
      w.NomMaxSize[r] = w.NomMaxSize[0];
      std::copy(std::begin(w.m_MixRecord[0]), std::end(w.m_MixRecord[0]),
                std::begin(w.m_MixRecord[r]));
    }
    w.m_BinderGrade[1] = 11;
    w.m_BinderGrade[2] = 27;
    w.bitVa(2) = 8.0;
  } else {
    w.HMALifts[1] = layer1;
    w.HMALifts[2] = 0;
    w.nLifts[0] = 1;
  }

  ShiftUp(w.nMat);
  ShiftLayersUp(kLayers, [&](int to, int from) {
    std::copy(std::begin(w.LayerMaterialCodes[from]), std::end(w.LayerMaterialCodes[from]),
              std::begin(w.LayerMaterialCodes[to]));
  });
  ShiftUp(w.H);
  ShiftUp(w.HCOV);
  ShiftUp(w.bAggtest);
  ShiftUp(w.bSoiltest);
  ShiftUp(w.m_bOtherTest);
  for (auto& row : w.AggTestValues) ShiftUp(row);
  for (auto& soil : w.SoilTestValues)
    for (auto& row : soil) ShiftUp(row);
  ShiftUp(w.OtherTest);
  for (auto& level : w.m_LevelProps)
    for (auto& property : level)
      for (auto& season : property) ShiftUp(season);

  // Layer 2's sub-layers move to layer 1; layer 2 has none.
  w.nLifts[1] = w.nLifts[2];
  w.nLifts[2] = 0;
  // Two loops, copy first: GCC 12.2 at -O2 turns the clearing into a memset
  // that runs before the copy when both sit in one loop.
  for (int k = 0; k < 4; ++k) {
    w.m_SubLayerClass(1, k) = w.m_SubLayerClass(2, k);
    w.m_SubLayerThickness(1, k) = w.m_SubLayerThickness(2, k);
  }
  for (int k = 0; k < 4; ++k) {
    w.m_SubLayerClass(2, k) = -1;
    w.m_SubLayerThickness(2, k) = 0.0;
  }
  w.HMALayers -= 1;
  if (w.nLifts[0] > 0) w.H[0] = w.HMALifts[0];
}

std::string ReplacePunctuation(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
        (c >= 123 && c <= 126))
      out += "chr" + std::to_string(c);
    else if (c == 0x91 || c == 0x92)
      out += "chr39";
    else if (c == 0x93 || c == 0x94)
      out += "chr34";
    else if (c == 0x96 || c == 0x97)
      out += "chr150";
    else if (c == 0x98)
      out += "chr152";
    else
      out += ch;
  }
  return out;
}

std::vector<std::string> SplitNoteLines(std::string_view notes) {
  std::vector<std::string> lines;
  auto addLine = [&](std::string_view line) {
    // A line too long for one entry is cut at its last blank within the
    // limit (the blank is dropped), or at the limit when it has none.
    while (line.size() > static_cast<std::size_t>(kNoteLineLength)) {
      const std::size_t blank = line.substr(0, kNoteLineLength).rfind(' ');
      const bool atBlank = blank != std::string_view::npos;
      const std::string_view piece = line.substr(0, atBlank ? blank : kNoteLineLength);
      if (!piece.empty()) lines.emplace_back(piece);
      line.remove_prefix(atBlank ? blank + 1 : kNoteLineLength);
    }
    if (!line.empty()) lines.emplace_back(line);
  };
  std::size_t start = 0;
  for (std::size_t feed = notes.find('\n'); feed != std::string_view::npos;
       feed = notes.find('\n', start)) {
    std::string_view line = notes.substr(start, feed - start);
    // The edit control ends its lines with CR LF; only a CR is dropped.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    addLine(line);
    start = feed + 1;
  }
  addLine(notes.substr(start));
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::string Version7ProposedName(std::string_view projectPath) {
  if (projectPath.ends_with(".lrv")) projectPath.remove_suffix(4);
  return std::string(projectPath);
}

std::vector<Lr7List> BuildLr7Lists(const LayrixDocData& doc) {
  // One copy of the project carries the folded layers; the project itself is
  // never touched.
  auto work = std::make_unique<LayrixDocData>(doc);
  FoldLayersForVersion7(*work);
  // The custom axle's spacings as the analysis reads them: 0 for one the
  // axle does not use, as "Finished Traffic" leaves it, though an edit of the
  // finished traffic keeps what was typed for another axle.
  const EsalSpacings spacings = EsalSpacingsRead(*work);
  const int entry = work->m_EsalLoadMode == 0 ? 8 : 9;
  work->xSpace[entry] = spacings.wheel;
  work->ySpace[entry] = spacings.axle;
  std::vector<Lr7List> lists;
  lists.push_back(Flags(*work));
  lists.push_back(Integers(*work));
  lists.push_back(Doubles(*work));
  lists.push_back(Texts(*work));
  lists.push_back(DateAndLocation(*work));
  lists.push_back(NoteLines(*work));
  Models(*work, lists);
  return lists;
}

std::string Lr7FileBytes(const std::vector<Lr7List>& lists) {
  // The bytes are Windows-1252, and the declaration says so: XML without it
  // is UTF-8, which an accented letter breaks.
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<lrdata>\n";
  text += "\t<verify>" + std::to_string(kLr7VerifyNumber) + "</verify>\n";
  for (const Lr7List& list : lists) {
    text += "\t<" + list.tag + " size=\"" + std::to_string(list.entries.size()) + "\">\n";
    const std::string element = ElementName(list.kind);
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      const Lr7Entry& entry = list.entries[i];
      text += "\t\t<" + element + " index=\"" + std::to_string(i) + "\" comment=\"" +
              entry.comment + "\">" + XmlText(entry.value) + "</" + element + ">\n";
    }
    text += "\t</" + list.tag + ">\n";
  }
  text += "</lrdata>";
  // Written as a text-mode file: every line feed becomes CR LF.
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

std::string ExportVersion7File(const CLayrixDoc& doc) {
  const std::optional<ExportFileChoice> choice =
      AskExportFile("Export as a layrix7 File (Version 7 has a new file format)",
                    "layrix7 File (*.lr7)|", Version7ProposedName(doc.GetPathName()));
  if (!choice) return {};
  const std::string bytes = Lr7FileBytes(BuildLr7Lists(doc));
  const WriteAsideResult written = WriteAside(choice->path, bytes);
  if (written) return choice->path;
  platform::MessageBox(FileNotWrittenMessage(choice->path, written));
  return {};
}

void RunVersion7Export(const CLayrixDoc& doc) {
  const std::string path = ExportVersion7File(doc);
  if (path.empty()) platform::MessageBox("File not saved.");
  else platform::MessageBox("File saved as " + path);
}
