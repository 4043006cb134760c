/*
 * Writes the design report into a ReportSink as lines of cells split by the sink's separator.
 * WriteDesignReport puts out the heading and then takes one of two paths: the short life summary,
 * or the life tables followed by the project, climate, structure, loading and transfer function
 * sections. Inputs come from the ReportSource, and a title must use as many separators as the rows
 * below it or the columns drift apart. WriteAllCyclesHeader is a separate entry that writes just
 * the titles for the Monte Carlo cycle rows.
 */
#include "reports/DesignReport.h"

#include <algorithm>

#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/OutputWork.h"
#include "engine/TransferFunctions.h"
#include "reports/DesignSummary.h"
#include "results/OutputViewData.h"
#include "structure/LayerTypes.h"

using namespace report;

namespace {

// Entries of Pressure, xSpace and ySpace that lie beyond the load spectrum's axle types 0 to 6.
constexpr int kStandardAxle = 8, kCustomAxle = 9;

int Count(const std::vector<std::string>& models) { return static_cast<int>(models.size()); }

// The Monte Carlo reliability of model j (percent): the project keeps one per
// model, then the quick estimate.
double Reliability(const DoubleArray& list, int j) { return j + 1 < list.GetSize() ? list[j] : 0.0; }

// One life table (fatigue or rutting).
struct LifeTable {
  const char* title;
  // Held by reference, like reliability: the table is a temporary made for one WriteLifeTable
  // call, and the arrays belong to the working members and the document.
  const std::vector<std::string>& names;
  // Takes the model's index from 0; seasonPct below takes the model and then the season, 0 to 4.
  double (*damage)(const ReportSource&, int);
  double (*seasonPct)(const ReportSource&, int, int);
  const DoubleArray& reliability;
};

void WriteLifeTable(ReportSink& out, const ReportSource& src, int kind, const LifeTable& t) {
  const char c = out.Sep();
  // Research mode and the reliability report list each model under its name. Otherwise the first
  // model alone is printed, unnamed, and an empty model list gives no row.
  const bool named = src.doc.ResearchMode || kind == kReliabilityReport;
  out.Put("%s%cLife%cDamage%c%cSeasonal Contribution to %s (%c)\n", t.title, c, c, c, c, t.title, '%');
  out.Put(named ? "Model%c(Years)%cFactor" : "%c(Years)%cFactor", c, c);
  // Both branches write two separators, as do the two branches in the row loop, so the season
  // columns stay in place with or without the reliability.
  if (kind > 0)
    out.Put("%cRel.%c", c, c);
  else
    out.Put("%c%c", c, c);
  SeasonHeader(out);
  const int rows = named ? Count(t.names) : std::min(Count(t.names), 1);
  for (int j = 0; j < rows; ++j) {
    if (named) out.Put("%d. %s\n", j + 1, t.names[j]);
    const double damage = t.damage(src, j);
    const LifeCells life = LifeOf(src, damage);
    // The life's mark has the first column to itself here, which is why the title line starts its
    // years in the second.
    out.Put("%c%c%s%c%s", life.mark, c, life.years, c, ReportNumber("%.2f", damage));
    if (kind > 0)
      out.Put("%c%s%c%c", c, ReportNumber("%#5.1f", Reliability(t.reliability, j)), '%', c);
    else
      out.Put("%c%c", c, c);
    for (int s = 0; s < 5; ++s) out.Put("%s%c", ReportNumber("%.1f", t.seasonPct(src, j, s)), c);
    out.Text("\n");
  }
}

void ProjectSection(ReportSink& out, const ReportSource& src, int kind) {
  const char c = out.Sep();
  out.Text("\n*** PROJECT INFORMATION ***\n");
  ProjectLines(out, src);
  if (kind > 0)
    out.Put("Monte%cCarlo%cCycles%c%d\n", c, c, c, src.doc.MCCycles);
  else
    out.Text("\n");
}

// The custom axle's type (AxleType of the ESAL view's axle choice).
int CustomAxleType(const ReportSource& src) { return src.work.m_nEsalAxle; }

void LoadingHead(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  out.Text("*** LOADING INFORMATION ***\n");
  out.Put("Load%cType:%c%s\n", c, c, src.view.m_strLoadType);
  out.Put("Total%cReps:%c%s\n", c, c, ReportNumber("%.0f", src.work.m_dDesignTraffic));
}

void EsalAxleLines(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const LayrixDocData& d = src.doc;
  const bool si = Si(src);
  // Mode 0 prints the standard axle, entry 8. Other modes print entry 9, and the custom axle's
  // type then decides which spacings apply.
  const bool custom = d.m_EsalLoadMode != 0;
  const int a = custom ? kCustomAxle : kStandardAxle;
  const int type = CustomAxleType(src);
  out.Put("Axle_Wt%c%s%c", c, LoadUnitLabel(si), c);
  // The factor 0.001 brings the stored weight to thousands: 18000 prints as 18 kips. For SI it is
  // converted first and prints in kN.
  out.Put("%s\n", ReportNumber("%.3g", KipToKN(si, d.m_AxleWt) * 0.001));
  out.Put("Tire_Pr%c%s%c", c, PressureUnitLabel(si), c);
  out.Put("%s\n", ReportNumber("%.0f", PsiToKPa(si, d.Pressure[a])));
  out.Put("Tire_Sp%c%s%c", c, LengthUnitLabel(si), c);
  // Types 0 to 2 are the dual-tire axles, in the column order of the spectrum table; the types
  // above them show dashes for the tire spacing.
  if (custom && type > 2)
    out.Text("---\n");
  else
    out.Put("%s\n", Length(src, d.xSpace[a]));
  out.Put("Axle_Sp%c%s%c", c, LengthUnitLabel(si), c);
  // Dual, steer and single axles (types 0, 3 and 4) have no second axle to measure a spacing to,
  // and the standard axle is treated alike.
  if (!custom || type == 0 || type == 3 || type == 4)
    out.Text("---\n");
  else
    out.Put("%s\n", Length(src, d.ySpace[a]));
}

void SpectrumLines(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const LayrixDocData& d = src.doc;
  const bool si = Si(src);
  // Writes one separator and one cell on each call, with dashes when axle type k is switched off
  // or the quantity does not apply to it, so the seven columns stay aligned.
  auto cell = [&](int k, bool applies, const std::string& value) {
    if (d.bAxle[k] && applies)
      out.Put("%c%s", c, value);
    else
      out.Put("%c---", c);
  };
  out.Put("Axle%cType:%cDual%cDl_Tan%cDl_Tri%cSteer%cSingle%cSn_Tan%cSn_Tri\n", c, c, c, c, c, c, c, c);
  out.Put("Tire_Pr%c%s", c, PressureUnitLabel(si));
  for (int k = 0; k < 7; ++k) cell(k, true, ReportNumber("%.0f", PsiToKPa(si, d.Pressure[k])));
  out.Put("\nTire_Sp%c%s", c, LengthUnitLabel(si));
  // Tire spacing applies to the dual types 0 to 2, and axle spacing below to the tandem and tridem
  // types 1, 2, 5 and 6.
  for (int k = 0; k < 7; ++k) cell(k, k <= 2, Length(src, d.xSpace[k]));
  out.Put("\nAxle_Sp%c%s", c, LengthUnitLabel(si));
  for (int k = 0; k < 7; ++k) cell(k, k == 1 || k == 2 || k == 5 || k == 6, Length(src, d.ySpace[k]));
  out.Text("\n\nRepetitions by Axle Type and Weight");
  out.Put("\n%cAxle_Wt\n", c);
  out.Put("%c%s%cDual%cDl_Tan%cDl_Tri%cSteer%cSingle%cSn_Tan%cSn_Tri\n", c, LoadUnitLabel(si), c, c, c, c, c, c, c);
  // Row l stands for (l + 1) x 2000 pounds. In SI the first row's 2000 becomes about 8896 N, is
  // rounded to 9000 and prints as 9.
  for (int l = 0; l < 45; ++l) {
    // 2, 4, .. 90 kips, or that load in whole kN.
    out.Put("%c%s", c, ReportNumber("%.3g", RoundTo(false, KipToKN(si, (l + 1) * 2000.0), -3) * 0.001));
    for (int k = 0; k < 7; ++k) cell(k, true, CrtFormat("%d", d.nLoadRange[k][l]));
    out.Text("\n");
  }
}

// LoadSpectrum 0 adds the single axle's lines and 1 the table by axle type; another value leaves
// just the head.
void LoadingSection(ReportSink& out, const ReportSource& src) {
  LoadingHead(out, src);
  if (src.doc.LoadSpectrum == 0)
    EsalAxleLines(out, src);
  else if (src.doc.LoadSpectrum == 1)
    SpectrumLines(out, src);
}

void TransferFunctionSection(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const OutputWork& w = src.work;
  const bool research = src.doc.ResearchMode != 0;
  out.Text("\n*** DAMAGE TRANSFER FUNCTIONS ***\n");
  out.Put("Fatigue%cC%cK1%cK2%cK3\n", c, c, c, c);
  const int fatigueRows = research ? Count(w.m_FatigueModels) : std::min(Count(w.m_FatigueModels), 1);
  for (int j = 0; j < fatigueRows; ++j) {
    const int variant = FatigueVariant(w, j);
    // Three C values are stored per model and FatigueLift picks one: model index 2 with lift 1
    // reads entry 7.
    const double cValue = w.m_FatigueC[3 * j + FatigueLift(src, j)];
    if (research)
      out.Put("%d%s\n%c%s", j + 1, w.m_FatigueModels[j], c, ReportNumber("%.4g", cValue));
    else
      out.Put("%c%s", c, ReportNumber("%.4g", cValue));
    // Six K values are stored per model, as a pair for each of K1 to K3, and variant picks within
    // the pair. Model index 1, K2, variant 1 reads 6 + 2 + 1 = 9.
    for (int k = 0; k < 3; ++k) out.Put("%c%s", c, ReportNumber("%.4g", w.m_FatigueK[6 * j + 2 * k + variant]));
    out.Text("\n");
  }
  out.Put("Rutting%cK1%cK2\n", c, c);
  const int rutRows = research ? Count(w.m_RutModels) : std::min(Count(w.m_RutModels), 1);
  for (int m = 0; m < rutRows; ++m) {
    if (research) out.Put("%d. %s\n", m + 1, w.m_RutModels[m]);
    // Two values per model, K1 then K2: model index 1 reads entries 2 and 3.
    for (int k = 0; k < 2; ++k) out.Put("%c%s", c, ReportNumber("%.4g", w.m_RutK[2 * m + k]));
    out.Text("\n");
  }
}

// ---- The life summary (kind 3)

// What a row of a layer in lifts or sub-layers names: a type and its
// material code.
struct SplitPart {
  int type;
  // Has a meaning only together with type: the same number is a binder grade under Hma and an
  // aggregate class under AggregateBase.
  int code;
};

// Sub-layer j of aggregate layer i: its class is an aggregate class, a base
// class below 3 and a subbase class (less 3) from 3 on, named as the
// material of that type, so an aggregate base split into Class 5 and Select
// Granular reads so and not as two binder grades. The row carries the
// sub-layer's own type ("AggBase", "Subbase") rather than "HMA", as the PDF
// design summary names it. A sub-layer without a class (-1) is of the layer's
// own type and material.
SplitPart AggregateSubLayer(const LayrixDocData& d, int i, int j) {
  const int code = d.m_SubLayerClass(i, j);
  if (code < 0) {
    // The clamp keeps type within 0..11 before it is used as an index into the layer's material
    // codes.
    const int type = std::clamp(d.nMat[i], 0, 11);
    return {type, d.LayerMaterialCodes[i][type]};
  }
  // Class 2 stays a base class with code 2, while class 4 becomes a subbase with code 1.
  return code < 3 ? SplitPart{LayerType::AggregateBase, code} : SplitPart{LayerType::AggregateSubbase, code - 3};
}

void SummaryLayerRows(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const LayrixDocData& d = src.doc;
  // Adds a design thickness column. LifeSummary tests MeanHE the same way for the second unit
  // title, so the two must change together.
  const bool adjusted = !d.MeanHE();
  const int bottom = BottomLayer(src);
  // The rows of a layer given in lifts or sub-layers: the part's type and
  // its material without blanks, "Equiv. Thickness" on the first, the
  // layer's design thickness on the last.
  auto splitRows = [&](int i, int parts, auto part, auto thickness) {
    // parts counts the divisions, not the pieces, so the loop includes it: 2 gives the three rows
    // 1_1, 1_2 and 1_3 for layer 1.
    for (int j = 0; j <= parts; ++j) {
      const SplitPart p = part(j);
      out.Put("%d_%d%c%s%c%s%c%s", i + 1, j + 1, c, LayerTypeName(true, p.type), c,
              WithoutBlanks(MaterialName(false, p.type, p.code)), c, Length(src, thickness(j)));
      // The callers split a layer only when parts is at least 1, so the first and the last row are
      // different rows and the design thickness is not written beside the label.
      if (adjusted && j == 0) out.Put("%cEquiv. Thickness", c);
      if (adjusted && j == parts) out.Put("%c%s", c, Length(src, d.m_HDesign[i]));
      out.Text("\n");
    }
  };
  for (int i = 0; i <= bottom; ++i) {
    const std::string type = LayerTypeName(true, d.nMat[i]);
    // Tested first, so the bottom layer is written without a thickness and is not split, even if
    // it has a lift count.
    if (i == bottom) {
      out.Put("%d%c%s%c%s\n", i + 1, c, type, c, d.m_ExtraText4[i]);
    } else if (i == 0 && d.nLifts[0] > 0) {
      // The cap of 3 divisions gives four rows at most, reading entries 0 to 3 of the grades and
      // thicknesses.
      splitRows(i, std::min(d.nLifts[0], 3), [&](int j) { return SplitPart{LayerType::Hma, d.m_BinderGrade[j]}; },
                [&](int j) { return d.HMALifts[j]; });
    } else if ((i == 1 || i == 2) && d.nLifts[i] > 0) {
      splitRows(i, std::min(d.nLifts[i], 3), [&](int j) { return AggregateSubLayer(d, i, j); },
                [&](int j) { return d.m_SubLayerThickness(i, j); });
    } else {
      out.Put("%d%c%s%c%s%c%s", i + 1, c, type, c, d.m_ExtraText4[i], c, Length(src, d.H[i]));
      if (adjusted) out.Put("%c%s", c, Length(src, d.m_HDesign[i]));
      out.Text("\n");
    }
  }
}

void LifeSummary(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const LayrixDocData& d = src.doc;
  const bool si = Si(src);
  out.Put("Fatigue%cRutting%c%cFatigue%cRutting\n", c, c, c, c);
  out.Put("Life%cLife%c(years)%cDamage%cDamage\n", c, c, c, c);
  // The summary covers the first fatigue and the first rutting model only.
  const double fatigue = FatigueDamage(src, 0), rut = RutDamage(src, 0);
  const LifeCells fatigueLife = LifeOf(src, fatigue), rutLife = LifeOf(src, rut);
  // Unlike the life tables, each mark shares a cell with its years. The doubled separator after
  // the rutting life leaves the column under "(years)" empty.
  out.Put("%c%s%c%c%s%c%c%s%c%s\n\n", fatigueLife.mark, fatigueLife.years, c, rutLife.mark, rutLife.years, c, c,
          ReportNumber("%.2f", fatigue), c, ReportNumber("%.2f", rut));
  out.Text("*** PROJECT INFORMATION ***\n");
  ProjectLines(out, src);
  out.Text("*** CLIMATE INFORMATION ***\n");
  out.Put("Season Mode:  %s\n", d.m_SeasonLengthUnit);
  if (!UserLocation(src))
    out.Put("Location:  %s Latitude, %s Longitude\n", LatitudeText(src), LongitudeText(src));
  else
    out.Text("Location:  User Defined\n\n");
  out.Text("\n*** STRUCTURAL INFORMATION ***\n");
  out.Put("Design Level: %s\n", DesignLevelName(d.StrucMode));
  // Three separators put the height title over the fourth column, where SummaryLayerRows writes
  // the thickness; the confidence text goes over the design thickness beside it.
  out.Put("%c%c%cHeight%c%s\n", c, c, c, c, ConfidenceText(src));
  out.Put("Layer%cType%cSubtype%c(%s)", c, c, c, LengthUnitLabel(si));
  if (!d.MeanHE())
    out.Put("%c(%s)\n", c, LengthUnitLabel(si));
  else
    out.Text("\n");
  SummaryLayerRows(out, src);
  out.Text("\n");
  LoadingHead(out, src);
  Footer(out, src, false);
  out.Text("\n");
  out.Text("This section is under construction.");
}

}  // namespace

void WriteLifeTables(ReportSink& out, const ReportSource& src, int kind) {
  const OutputWork& w = src.work;
  WriteLifeTable(out, src, kind, {"Fatigue", w.m_FatigueModels, FatigueDamage, FatigueSeasonPct, src.doc.FatMCRel});
  out.Text("\n");
  WriteLifeTable(out, src, kind, {"Rutting", w.m_RutModels, RutDamage, RutSeasonPct, src.doc.RutMCRel});
}

void WriteDesignReport(ReportSink& out, const ReportSource& src, int kind) {
  Heading(out, src, kind == kReliabilityReport);
  // The summary writes project, climate, structure and loading parts of its own, so returning here
  // keeps them from being printed twice.
  if (kind == kLifeSummaryReport) {
    LifeSummary(out, src);
    return;
  }
  WriteLifeTables(out, src, kind);
  ProjectSection(out, src, kind);
  ClimateSection(out, src);
  StructureForm form;
  // Uses the same test on kind as the reliability column and the Monte Carlo cycles line, so these
  // appear or stay away together.
  form.covTable = kind > 0;
  StructureSection(out, src, form);
  out.Text("\n");
  LoadingSection(out, src);
  TransferFunctionSection(out, src);
  Footer(out, src, false);
}

void WriteAllCyclesHeader(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const bool si = Si(src);
  out.Text("\n\n*** MONTE CARLO DATA (ALL CYCLES) ***");
  if (Weekly(src)) out.Text(" Data shown is from first week of each season.");
  if (src.work.m_nLayer0Lifts > 0) out.Text(" HMA thickness and modulus are from Equivalent Thickness Method.");
  out.Text("\n");
  out.Put("Cycle%cLayer Thickness (%s)%c%c%c%cLayer Modulus (%s)", c, LengthUnitLabel(si), c, c, c, c,
          ModulusUnitLabel(si));
  // Five layers times five seasons fill 25 columns, so 25 separators lead from the modulus title
  // to the first fatigue column.
  out.Seps(25);
  out.Text("Fatige Damage");
  const int fatigue = Count(src.work.m_FatigueModels), rut = Count(src.work.m_RutModels);
  // Together with the two separators on the next line this makes one per fatigue model: 5 models
  // give 3 + 2, which puts the rutting title over DRut1.
  out.Seps(fatigue - 2);
  out.Put("%c%cRutting Damage\n", c, c);
  out.Text("No.");
  for (int k = 1; k <= 4; ++k) out.Put("%cH%d", c, k);
  // The season changes fastest: E1Seas1 to E1Seas5, then E2Seas1. Cycle rows must list their
  // moduli in this order.
  for (int layer = 1; layer <= 5; ++layer)
    for (int season = 1; season <= 5; ++season) out.Put("%cE%dSeas%d", c, layer, season);
  for (int j = 1; j <= fatigue; ++j) out.Put("%cDFat%d", c, j);
  // The line is left open after the last code, so the text that follows has to begin with its own
  // line end.
  for (int m = 1; m <= rut; ++m) out.Put("%cDRut%d", c, m);
}
