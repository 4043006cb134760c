#include "reports/ReportSections.h"

#include <algorithm>
#include <cmath>

#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/DamageSetUp.h"
#include "engine/DesignLife.h"
#include "engine/FormulasTemperature.h"
#include "engine/OutputWork.h"
#include "inputs/Climate.h"
#include "inputs/ClimateSeasons.h"
#include "reports/DesignSummary.h"
#include "reports/LifeText.h"
#include "results/OutputTexts.h"
#include "results/OutputViewData.h"

namespace report {

namespace {

constexpr int kUserLocation = 87;  // locations from here on are the designer's own
constexpr double kWeekAngle = 0.1208304866923077;  // 2 pi / 52

template <class V>
double At(const V& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? static_cast<double>(v[i]) : 0.0;
}

int LatLon(const LayrixDocData& d, int i) { return i < d.nLatLon.GetSize() ? d.nLatLon[i] : 0; }

double Temperature(const ReportSource& src, double fahrenheit) { return FahrenheitToCelsius(Si(src), fahrenheit); }

// Weekly step t: its air temperature from the annual sine, counted from the
// Fall start week.
double WeekAirTemp(const ReportSource& src, int t) {
  const OutputWork& w = src.work;
  const int week = (std::clamp(w.m_nSeasonFirstWeek[0], 0, 51) + t) % 52;
  return w.m_dAirTempMean + w.m_dAirTempAmplitude * std::sin(week * kWeekAngle);
}

// The layer's short type name, subtype text and its rows' common start.
std::string TypeName(const ReportSource& src, int i) { return LayerTypeName(true, src.doc.nMat[i]); }
const std::string& Subtype(const ReportSource& src, int i) { return src.doc.m_ExtraText4[i]; }

// The long type text of the bottom layer (the project's own, or the type's
// long name when the project holds none).
std::string TypeText(const ReportSource& src, int i) {
  const std::string& own = src.doc.m_LayerText1[i];
  return own.empty() ? LayerTypeName(false, src.doc.nMat[i]) : own;
}

// The binder grade of an asphalt lift, without blanks.
std::string BinderName(int grade) { return WithoutBlanks(MaterialName(false, 0, grade)); }

// The first cells of a layer's row: number, type, subtype and height (none
// for the bottom layer), each followed by the separator.
void LayerCells(ReportSink& out, const ReportSource& src, int i, const std::string& type, const std::string& height) {
  const char c = out.Sep();
  out.Put("%d%c%s%c%s%c%s%c", i + 1, c, type, c, Subtype(src, i), c, height, c);
}

// A table's rows of layers 0 to 4: `row(i, bottom)` for each layer down to
// the bottom one, an empty line for each layer below it.
template <class Row>
void LayerRows(ReportSink& out, const ReportSource& src, Row row) {
  const int bottom = BottomLayer(src);
  for (int i = 0; i < 5; ++i) {
    if (i > bottom)
      out.Text("\n");
    else
      row(i, i == bottom);
  }
}

// Moduli of one layer in each step: the season's value, "NA" for a season
// that is not printed; or in weekly analysis the step's value.
void ModulusCells(ReportSink& out, const ReportSource& src, const StructureForm& form, int i,
                  const double (&seasonE)[5][5]) {
  if (Weekly(src)) {
    for (int t = 0; t < 52; ++t) {
      const double e = src.view.m_Steps.e[t][i];
      if (form.weeklyG4)
        out.Put("%s%c", ReportNumber("%.4g", PsiToKPa(Si(src), e) * 0.001), out.Sep());
      else
        out.Put("%s%c", ModulusText(src, e), out.Sep());
    }
  } else {
    for (int s = 0; s < 5; ++s) {
      if (SeasonShown(src, s))
        out.Put("%s%c", ModulusText(src, seasonE[s][i]), out.Sep());
      else
        out.Put("NA%c", out.Sep());
    }
  }
  out.Text("\n");
}

void DesignModulusTable(ReportSink& out, const ReportSource& src, const StructureForm& form) {
  const char c = out.Sep();
  const bool si = Si(src);
  if (Weekly(src)) {
    out.Put("%c%c%c%cDesign Modulus (%s)\n", c, c, c, c, ModulusUnitLabel(si));
    out.Put("%c%c%cHeight%c", c, c, c, c);
    StepHeader(out, src, CrtFormat("\nLayer%cType%cSubtype%c(%s)%c", c, c, c, LengthUnitLabel(si), c));
  } else {
    out.Put("%c%c%cHeight%cDesign Modulus (%s)\n", c, c, c, c, ModulusUnitLabel(si));
    out.Put("Layer%cType%cSubtype%c(%s)%c", c, c, c, LengthUnitLabel(si), c);
    SeasonHeader(out);
  }
  const LayrixDocData& d = src.doc;
  const int lifts = src.work.m_nLayer0Lifts;
  LayerRows(out, src, [&](int i, bool bottom) {
    if (bottom) {
      LayerCells(out, src, i, form.bottomTypeText ? TypeText(src, i) : TypeName(src, i), "");
    } else if (i == 0 && lifts > 0 && form.liftRows) {
      for (int j = 0; j < lifts; ++j) {
        out.Put("1_%d%cHMA%c%s%c%s%c", j + 1, c, c, BinderName(d.m_BinderGrade[j]), c, Length(src, d.HMALifts[j]), c);
        out.Text("Equivalent Thickness Method (same as bottom lift)\n");
      }
      out.Put("1_%d%cHMA%c%s%c%s%c", lifts + 1, c, c, BinderName(d.m_BinderGrade[lifts]), c,
              Length(src, d.HMALifts[lifts]), c);
    } else {
      LayerCells(out, src, i, TypeName(src, i), Length(src, d.H[i]));
    }
    ModulusCells(out, src, form, i, src.work.m_dSeasonE);
  });
}

// Seasonal analysis with design values: the thicknesses and moduli at the
// confidence level. The moduli are worked out here from each season's mean,
// COV and distribution: the runs' own design moduli are working values that a
// quick estimate or a Monte Carlo run leaves holding means for some seasons.
void AdjustedTable(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const bool si = Si(src);
  out.Put("Height and Modulus Adjusted for %s\n", ConfidenceText(src));
  out.Put("%c%c%cHeight%cSimulation Modulus (%s)\n", c, c, c, c, ModulusUnitLabel(si));
  out.Put("Layer%cType%cSubtype%c(%s)%c", c, c, c, LengthUnitLabel(si), c);
  SeasonHeader(out);
  double adjusted[5][5] = {};
  for (int s = 0; s < 5; ++s)
    for (int i = 0; i < 5; ++i) adjusted[s][i] = DesignModulusAt(src.work, s, i, src.doc.Confidence());
  LayerRows(out, src, [&](int i, bool bottom) {
    LayerCells(out, src, i, TypeName(src, i), bottom ? "" : Length(src, src.doc.m_HDesign[i]));
    ModulusCells(out, src, StructureForm{}, i, adjusted);
  });
}

void PoissonTable(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  out.Put("%c%c%c%cPoisson's Ratio\n%c%c%c%c", c, c, c, c, c, c, c, c);
  StepHeader(out, src, CrtFormat("\nLayer%cType%cSubtype%c%c", c, c, c, c));
  LayerRows(out, src, [&](int i, bool) {
    LayerCells(out, src, i, TypeName(src, i), "");
    if (Weekly(src)) {
      for (int t = 0; t < 52; ++t) out.Put("%s%c", ReportNumber("%.2f", src.view.m_Steps.nu[t][i]), c);
    } else {
      for (int s = 0; s < 5; ++s) {
        if (SeasonShown(src, s))
          out.Put("%s%c", ReportNumber("%.2f", src.work.m_dSeasonNu[s][i]), c);
        else
          out.Put("NA%c", c);
      }
    }
    out.Text("\n");
  });
}

// The reliability reports' table of the coefficients of variation of the
// thicknesses and moduli and the distribution of each layer's modulus.
void CovTable(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const OutputWork& w = src.work;
  out.Put("%cCoefficient of Variation (%c)\n", c, '%');
  out.Put("%cHeight%cHeight%cModulus%cModulus COV%c%c%c%c\n", c, c, c, c, c, c, c, c);
  out.Put("Layer%cDist.%cCOV%cDist.%cFall%cWinter%cSpring1%cSpring2%cSummer\n", c, c, c, c, c, c, c, c);
  const int bottom = BottomLayer(src);
  for (int i = 0; i <= bottom; ++i) {
    const char* dist = w.m_nModulusDist[i] ? "lognorm" : "normal";
    if (i < bottom)
      out.Put("%d%cnormal%c%s%c%s", i + 1, c, c, ReportNumber("%.0f", w.m_dHCOV[i]), c, dist);
    else
      out.Put("%d%c%c%c%s", i + 1, c, c, c, dist);
    for (int s = 0; s < 5; ++s) {
      if (SeasonShown(src, s))
        out.Put("%c%s", c, ReportNumber("%.0f", w.m_dECOV[s][i]));
      else
        out.Put("%c", c);
    }
    out.Text("\n");
  }
  for (int i = bottom + 1; i < 5; ++i) out.Text("\n");
}

}  // namespace

bool Si(const ReportSource& src) { return src.doc.SIUnits != 0; }

const char* SeasonName(int season) {
  static constexpr const char* names[5] = {"Fall", "Winter", "Spring1", "Spring2", "Summer"};
  return names[std::clamp(season, 0, 4)];
}

bool SeasonShown(const ReportSource& src, int season) {
  return src.work.m_bSeasonUsed[season] && src.work.m_dSeasonYears[season] > 0.0;
}

bool Weekly(const ReportSource& src) { return src.work.m_nSeasonMode == 1; }

bool UserLocation(const ReportSource& src) { return src.doc.m_CountyIndex >= kUserLocation; }
std::string LatitudeText(const ReportSource& src) { return FormatDegMin(LatLon(src.doc, 0), LatLon(src.doc, 1)); }
std::string LongitudeText(const ReportSource& src) { return FormatDegMin(LatLon(src.doc, 2), LatLon(src.doc, 3)); }

int BottomLayer(const ReportSource& src) { return std::clamp(src.doc.HMALayers, 1, 4); }

std::string ConfidenceText(const ReportSource& src) {
  if (src.doc.MeanHE()) return {};
  return DoubleToText(false, src.doc.Confidence(), 1, true, false) + "% Confidence";
}

std::string Length(const ReportSource& src, double inches) {
  return ReportNumber(Si(src) ? "%.0f" : "%.2f", InchToMm(Si(src), inches));
}

std::string ModulusText(const ReportSource& src, double psi) {
  const double shown = PsiToKPa(Si(src), psi) * 0.001;
  return std::isfinite(shown) ? DoubleToText(true, shown, 4, true, false) : ReportNumber("%g", shown);
}

void SeasonHeader(ReportSink& out) {
  const char c = out.Sep();
  out.Put("Fall%cWinter%cSpring1%cSpring2%cSummer\n", c, c, c, c);
}

void WeekSeasonCells(ReportSink& out, const ReportSource& src) {
  for (int t = 0; t < 52; ++t) out.Put("%s%c", SeasonName(src.view.m_Steps.walk.season[t]), out.Sep());
}

void WeekNumberCells(ReportSink& out) {
  for (int t = 1; t <= 52; ++t) out.Put("%d%c", t, out.Sep());
}

void StepHeader(ReportSink& out, const ReportSource& src, const std::string& weekLead) {
  if (!Weekly(src)) {
    SeasonHeader(out);
    return;
  }
  WeekSeasonCells(out, src);
  out.Text(weekLead);
  WeekNumberCells(out);
  out.Text("\n");
}

void Heading(ReportSink& out, const ReportSource& src, bool reliabilityRewrite) {
  out.Put("Layrix %s - Simulation (Details for Selected Axle)\n", OutputVersionText());
  out.Put(reliabilityRewrite ? "Input file: %s\n" : "Input file: %s\n\n", src.view.m_strPathName);
  out.Put("%s\n\n", ReportLines(src.doc.m_OutputText1));
  if (reliabilityRewrite) out.Text("\n");
}

void ProjectLines(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const LayrixDocData& d = src.doc;
  out.Put("Dist.%c%cCounty%c%cCity\n", c, c, c, c);
  out.Put("%s%c%c%s%c%c%s\n\n", d.District, c, c, d.County, c, c, d.City);
  out.Put("SP No.%c%cHighway%c%cRP%cfrom%cto\n", c, c, c, c, c, c);
  out.Put("%s%c%c%s%c%c%c%s%c%s\n\n", d.SP, c, c, d.Hwy, c, c, c, d.RP1, c, d.RP2);
  out.Put("Letting Date%c%cConstruction Type\n", c, c);
  out.Put("%s%c%c%s\n\n", src.view.m_strLettingDate, c, c, d.ConstType);
  out.Put("Designer%c%c%cSoils Engineer\n", c, c, c);
  out.Put("%s%c%c%c%s\n\n", d.Designer, c, c, c, d.SoilsEngineer);
}

void ClimateSection(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const LayrixDocData& d = src.doc;
  const bool si = Si(src);
  out.Text("\n*** CLIMATE INFORMATION ***\n");
  if (!UserLocation(src))
    out.Put("Location\n%s%cLatitude%c%s%cLongitude\n\n", LatitudeText(src), c, c, LongitudeText(src), c);
  else
    out.Put("Location\nUser%cDefined\n\n", c);
  out.Put("%c%cSeason%c%cFall%cWinter%cSpring1%cSpring2%cSummer\n", c, c, c, c, c, c, c, c);
  out.Put("%c%cLength%c%s%c", c, c, c, d.m_SeasonLengthUnit, c);
  // The lengths are worked out from the seasons the runs weigh, in the unit
  // of the summary "Finished Climate" stores, where the report's layout
  // prints that summary's lengths: it lags a length typed or a map point
  // picked after the finish, and the report would give the climate of the
  // last finish beside results of the climate run.
  int lengths[5];
  SummarySeasonLengths(d, d.m_SeasonLengthUnit == "Weeks" ? kSeasonWeeks : kSeasonDays, lengths);
  for (int length : lengths) out.Put("%d%c", length, c);
  const bool weekly = Weekly(src);
  if (weekly) {
    out.Put("\n%c%c%cSeason%c", c, c, c, c);
    WeekSeasonCells(out, src);
    out.Put("\n%c%c%cWeek%c", c, c, c, c);
    WeekNumberCells(out);
  }
  const std::string unit = TempUnitLabel(si);
  const bool airShown = d.PaveOrAirT == 1;
  out.Put("\n%c%cTair%c%s%c", c, c, c, unit, c);
  if (weekly) {
    for (int t = 0; t < 52; ++t) out.Put("%s%c", ReportNumber("%.0f", Temperature(src, WeekAirTemp(src, t))), c);
  } else if (airShown) {
    // Without air temperatures the row keeps its label only.
    for (int s = 0; s < 5; ++s) {
      if (!SeasonShown(src, s)) {
        out.Put("%c", c);
        continue;
      }
      const double air = d.UserClimateData ? d.userAirT[s] : (s < d.m_LocAirT.GetSize() ? d.m_LocAirT[s] : 0.0);
      out.Put("%s%c", ReportNumber("%.0f", Temperature(src, air)), c);
    }
  }
  out.Put("\n%c%cTpave%c%s%c", c, c, c, unit, c);
  for (int t = 0; t < (weekly ? 52 : 5); ++t) {
    if (weekly) {
      const double pave = PavementTempAtDepth(WeekAirTemp(src, t), d.zT[0]);
      out.Put("%s%c", ReportNumber("%.0f", Temperature(src, pave)), c);
    } else if (SeasonShown(src, t)) {
      // The season's pavement temperature of the top layer, the one its
      // moduli come from.
      out.Put("%s%c", ReportNumber("%.0f", Temperature(src, src.view.m_dSeasonPaveTemp[t][0])), c);
    } else {
      out.Put("%c", c);
    }
  }
  if (airShown)
    out.Put("\n%c%cTpave%cDepth%c%s%c%s%c\n", c, c, c, c, Length(src, d.zT[0]), c, LengthUnitLabel(si), c);
  else
    out.Text("\n\n");
  // The thaw depth, or without the split the depth of the rutting layer's top.
  double depth = src.work.m_dThawDepth;
  if (!src.work.m_bThawSplit) {
    depth = 0;
    for (int k = 0; k < std::min(RutLayer(src), 4); ++k) depth += src.view.m_dDesignH[k];
  }
  out.Put("%cSpring1%cThaw%cDepth%c%s%c%s%c\n\n", c, c, c, c, Length(src, depth), c, LengthUnitLabel(si), c);
}

void StructureSection(ReportSink& out, const ReportSource& src, const StructureForm& form) {
  out.Text("\n*** STRUCTURAL INFORMATION ***\n");
  out.Put("Design Level: %s\n", DesignLevelName(src.doc.StrucMode));
  DesignModulusTable(out, src, form);
  if (form.thawNote)
    out.Text("Note: During Spring1, Winter modulus values are used for all material below the thaw depth.\n\n");
  if (!Weekly(src) && !src.doc.MeanHE()) AdjustedTable(out, src);
  PoissonTable(out, src);
  if (form.calibrationNote)
    out.Text(src.doc.ResearchMode ? "\n" : "Pending further calibration, all HMA has PG 58-28 properties.\n");
  if (form.covTable) CovTable(out, src);
}

void Footer(ReportSink& out, const ReportSource& src, bool dateWithBlanks) {
  out.Put("\n\nNotes:\n%s\n", ReportLines(src.doc.Notes));
  std::string disclaimer;
  for (std::string_view line : OutputDisclaimerLines()) {
    disclaimer += line;
    disclaimer += '\n';
  }
  out.Put("\n%s\n", disclaimer);
  out.Put("Output file: %s\n", src.outputFileName);
  if (dateWithBlanks)
    out.Put("Date:  %s\n", src.date);
  else
    out.Put("Date:%c%s\n", out.Sep(), src.date);
}

LifeCells LifeOf(const ReportSource& src, double damage) {
  const OutputWork& w = src.work;
  const LifeWording life =
      WordLife(YearsToFailure(w.m_dDesignTraffic, w.m_dTrafficBase, w.m_dGrowthRate, damage, w.m_bCompoundGrowth));
  if (life.failed) return {' ', std::string(kFailedLifeText)};
  return {life.mark, std::to_string(life.years)};
}

int FatigueLift(const ReportSource& src, int j) {
  return std::clamp(static_cast<int>(At(src.work.m_FatigueModelLayer, j)), 0, 2);
}

int RutLayer(const ReportSource& src) { return std::clamp(src.work.m_nEvalLayer, 1, 3); }

double FatigueDamage(const ReportSource& src, int j) { return At(src.work.m_dFatigueDamageResult, j); }
double RutDamage(const ReportSource& src, int m) { return At(src.work.m_dRutDamageResult, m); }

double FatigueSeasonPct(const ReportSource& src, int j, int season) {
  return At(src.work.m_dFatigueSeasonDamage, OutputWork::DamageIndex(j, season, FatigueLift(src, j)));
}

double RutSeasonPct(const ReportSource& src, int m, int season) {
  return At(src.work.m_dRutSeasonDamage, OutputWork::DamageIndex(m, season, RutLayer(src) - 1));
}

}  // namespace report
