#include "reports/DesignSummary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/TextEncoding.h"
#include "base/Units.h"
#include "engine/DesignLife.h"
#include "engine/OutputWork.h"
#include "reports/LifeText.h"
#include "results/OutputTexts.h"
#include "platform/FormatTime.h"

namespace {

double At(const std::vector<double>& values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0.0;
}

std::string LettingDate(const OleDateTime& date) {
  platform::LocalTime time;
  return date.ToLocalTime(time) ? platform::FormatTime(time, "%x") : std::string();
}

// The layer's long material name, " Geogrid" added for the geogrid layer.
std::string MaterialLongName(const LayrixDocData& doc, int layer) {
  const int type = doc.nMat[layer];
  if (type < 0 || type > 11) return {};
  std::string name = MaterialName(false, type, doc.LayerMaterialCodes[layer][type]);
  if (doc.m_nGeogrid() == layer) name += " Geogrid";
  return name;
}

std::string LoadType(const LayrixDocData& doc) {
  if (doc.LoadSpectrum) return SpectrumName(doc.SpecTrafficType);
  if (doc.m_EsalLoadMode != 1) return "ESAL";
  // The custom axle; the list has no Steer entry, so later axles move up one.
  return AxleName(doc.AxleSelection < 3 ? doc.AxleSelection : doc.AxleSelection + 1);
}

std::string ModelName(const std::vector<std::string>& names, int model) {
  return model >= 0 && model < static_cast<int>(names.size()) ? names[model] : std::string();
}

// A model's stored reliability; the last entry is the quick estimate, never
// a model's, however short the stored list is.
double StoredReliability(const DoubleArray& stored, int model) {
  return model >= 0 && model + 1 < stored.GetSize() ? stored[model] : 0.0;
}

// The life and the reliability of the model the output view shows, each
// damage at its model's critical lift or the rutting layer (the damages the
// view's result box shows). The summaries took the life of the first model
// beside the reliability of the selected one, on one line. The reliabilities
// are the project's stored ones, which the Reliability page shows: a run
// writes its values into them, and a reopened project has them without a run.
void CollectLives(const LayrixDocData& doc, const OutputWork& w, DesignSummaryData& d) {
  const int fatigue = w.m_nFatigueModelShown, rut = w.m_nRutModelShown;
  auto life = [&](double damage) {
    return YearsToFailure(w.m_dDesignTraffic, w.m_dTrafficBase, w.m_dGrowthRate, damage, w.m_bCompoundGrowth);
  };
  d.fatigueLife = life(At(w.m_dFatigueDamageResult, fatigue));
  d.rutLife = life(At(w.m_dRutDamageResult, rut));
  d.livesCleared = w.m_strFatigueResult.empty();
  d.fatigueReliability = StoredReliability(doc.FatMCRel, fatigue);
  d.rutReliability = StoredReliability(doc.RutMCRel, rut);
  d.fatigueModel = ModelName(w.m_FatigueModels, fatigue);
  d.rutModel = ModelName(w.m_RutModels, rut);
}

void CollectStructure(const LayrixDocData& doc, DesignSummaryData& d) {
  d.strucLevel = doc.StrucMode;
  d.lastLayer = doc.HMALayers;
  for (int i = 0; i < 5; ++i) {
    d.layerType[i] = doc.nMat[i];
    d.materialLongName[i] = MaterialLongName(doc, i);
  }
  for (int i = 0; i < 4; ++i) {
    d.h[i] = doc.H[i];
    d.liftH[i] = doc.HMALifts[i];
    SummaryMix& mix = d.mix[i];
    mix.pb = doc.m_MixRecord[i][kMixPb];
    mix.designation = doc.tSpec2[i];
    mix.userMix = doc.tSpec[i];
    mix.binderSpec = doc.BinderSpec[i];
    mix.nomMaxSize = doc.NomMaxSize[i];
    mix.binderGrade = doc.m_BinderGrade[i];
  }
  for (int i = 0; i < 3; ++i) d.lifts[i] = doc.nLifts[i];
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 0; k < 4; ++k) {
      d.subLayerClass[layer - 1][k] = doc.m_SubLayerClass(layer, k);
      d.subLayerH[layer - 1][k] = doc.m_SubLayerThickness(layer, k);
    }
}

}  // namespace

DesignSummaryData CollectDesignSummary(const LayrixDocData& doc, const OutputWork& w, std::string_view title) {
  DesignSummaryData d;
  d.title = std::string(title);
  d.modeCaption = doc.m_ModeCaption;
  d.researchMode = doc.ResearchMode != 0;
  d.trtable = doc.TRTABLE != 0;
  d.si = doc.SIUnits != 0;

  d.meanValues = doc.MeanHE() != 0;
  d.confidence = doc.Confidence();
  d.designLife = doc.BitDesignLife;
  d.mcCycles = doc.MCCycles;
  CollectLives(doc, w, d);

  d.district = doc.District;
  d.county = doc.County;
  d.city = doc.City;
  d.sp = doc.SP;
  d.hwy = doc.Hwy;
  d.rp1 = doc.RP1;
  d.rp2 = doc.RP2;
  d.constType = doc.ConstType;
  d.designer = doc.Designer;
  d.soilsEngineer = doc.SoilsEngineer;
  d.notes = doc.Notes;
  d.lettingDate = LettingDate(doc.ProjectDate);

  d.seasonsInUse = static_cast<int>(std::count_if(std::begin(doc.bSeason), std::end(doc.bSeason),
                                                  [](int used) { return used != 0; }));
  d.seasonMode = w.m_nSeasonMode == 1 ? "Weekly" : "Seasonal";
  d.locationCounty = doc.m_CountyIndex;
  for (int i = 0; i < 4 && i < doc.nLatLon.GetSize(); ++i) d.latLon[i] = doc.nLatLon[i];
  // The climate module keeps the location texts as the project file's
  // Windows-1252 bytes (the degree sign is 0xB0); the summary's texts are UTF-8.
  d.latitude = Windows1252ToUtf8(doc.m_ExtraText1);
  d.longitude = Windows1252ToUtf8(doc.m_ExtraText2);

  CollectStructure(doc, d);

  d.loadSpectrum = doc.LoadSpectrum != 0;
  d.speedMph = doc.mph;
  d.loadType = LoadType(doc);
  d.trafficType = doc.SpecTrafficType;
  d.aadt = doc.AADT;
  d.firstYearEsals = doc.m_FirstYearESALs;
  d.growthRate = w.m_dGrowthRate;
  d.compoundGrowth = w.m_bCompoundGrowth != 0;
  d.axleRepetitions = IntToText(true, TruncToInt32(w.m_dDesignTraffic), 1);
  return d;
}

std::string SummaryFileName(std::string_view title) {
  return std::string(title.substr(0, title.find('.')));
}

std::string DesignLevelName(int level) {
  static constexpr const char* names[] = {"Basic", "Intermediate", "Advanced"};
  return level >= 0 && level < 3 ? names[level] : "";
}

std::string ReliabilityText(double percent) {
  return percent > 0.0 ? DoubleToText(false, percent, 1, true, false) + "%" : std::string();
}

std::string ThicknessText(bool si, double inches) {
  return DoubleToText(false, InchToMm(si, inches), LengthDecimals(si), false, false);
}

std::vector<std::string> ModelLines(const DesignSummaryData& d, const std::function<bool(std::string_view)>& fits) {
  const std::string fatigue = "Fatigue model: " + d.fatigueModel, rut = "Rutting model: " + d.rutModel;
  const std::string line = fatigue + "   " + rut;
  if (fits(line)) return {line};
  std::vector<std::string> lines = WrapLines(fatigue, fits);
  for (std::string& more : WrapLines(rut, fits)) lines.push_back(std::move(more));
  return lines;
}

std::vector<std::string> WrapLines(std::string_view text, const std::function<bool(std::string_view)>& fits) {
  constexpr std::string_view::size_type kNone = std::string_view::npos;
  std::vector<std::string> lines;
  auto dropBlanks = [&] { text.remove_prefix(std::min(text.size(), text.find_first_not_of(' '))); };
  for (dropBlanks(); !text.empty(); dropBlanks()) {
    // The most whole words that fit.
    std::size_t take = 0;
    for (std::size_t blank = text.find(' ');;) {
      const std::size_t end = blank == kNone ? text.size() : blank;
      if (!fits(text.substr(0, end))) break;
      take = end;
      const std::size_t next = blank == kNone ? kNone : text.find_first_not_of(' ', blank);
      if (next == kNone) break;
      blank = text.find(' ', next);
    }
    // A first word wider than a line: the characters that fit, at least one.
    if (take == 0) {
      take = Utf8PrefixBytes(text, 1);
      for (std::size_t n = 2; take < text.size(); ++n) {
        const std::size_t more = Utf8PrefixBytes(text, n);
        if (!fits(text.substr(0, more))) break;
        take = more;
      }
    }
    lines.emplace_back(text.substr(0, take));
    text.remove_prefix(take);
  }
  return lines;
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string SummaryLifeText(const DesignSummaryData& d, double years, std::string_view gap) {
  return d.livesCleared ? std::string() : LifeText(years, gap);
}
