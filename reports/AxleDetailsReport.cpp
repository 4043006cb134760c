/*
 * Writes the report on one selected axle: its load and geometry, the strains at each step, the
 * repetitions those strains allow, the responses at the chosen points and the constants of the
 * transfer functions. WriteAxleDetails calls the sections in the order they are to appear, and
 * they share one sink and one read-only source. A step is a season or a week; StepCells writes the
 * cells of each table row, and StepRow turns the report's step into a row of the run tables. Label
 * columns are padded to four so that the step cells of the tables line up.
 */
#include "reports/AxleDetailsReport.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/OutputWork.h"
#include "engine/SelectedAxle.h"
#include "engine/TransferFunctions.h"
#include "results/OutputTexts.h"
#include "results/OutputViewData.h"

using namespace report;

namespace {

// Axle numbers index Pressure, xSpace and ySpace directly, so these two are slots in those arrays
// as well as markers.
constexpr int kStandardAxle = 8, kCustomAxle = 9;

// The order is that of the first index of SelectedAxleResult::response, and ResponseBlocks picks
// the unit by position: 0 to 8 are stresses, 9 to 11 strains, 12 the deflection. Moving a name
// would put it beside the wrong values and unit.
constexpr const char* kResponseNames[SelectedAxleResult::kQuantities] = {
    "xStress", "yStress", "zStress", "1Stress", "2Stress", "3Stress", "xyShear",
    "xzShear", "yzShear", "xStrain", "yStrain", "zStrain", "zDefl."};

int Steps(const ReportSource& src) { return Weekly(src) ? 52 : 5; }

// Where step t of the report (weeks counted from the Fall start) stands in
// the runs' tables (seasons, or calendar weeks).
int StepRow(const ReportSource& src, int t) { return Weekly(src) ? src.view.m_Steps.walk.week[t] : t; }

bool StepShown(const ReportSource& src, int t) { return Weekly(src) || SeasonShown(src, t); }

// One cell per step: the step's value, or an empty cell for a season that is
// not in use.
void StepCells(ReportSink& out, const ReportSource& src, const std::function<double(int)>& value) {
  // `value` is called only for steps that are shown. A hidden season still gets its separator, so
  // the cells after it stay in their columns.
  for (int t = 0; t < Steps(src); ++t) {
    if (StepShown(src, t))
      out.Put("%c%s", out.Sep(), ReportNumber("%.4g", value(t)));
    else
      out.Put("%c", out.Sep());
  }
  out.Text("\n");
}

void StepHeader(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  // The newline and four separators match the four label columns that stand before the first step
  // cell.
  report::StepHeader(out, src, CrtFormat("\n%c%c%c%c", c, c, c, c));
}

// The selected axle: its number in the axle tables, its load (lb or N) and
// its type.
struct SelectedAxle {
  int number = kStandardAxle;
  int type = 0;
  double load = 0;
};

// A selection of zero or less means the design axle, whose load comes from m_AxleWt; a positive
// one is an index into the traffic lists. The type equals the number except for the design axle in
// custom mode, where it is m_nEsalAxle.
SelectedAxle AxleOf(const ReportSource& src) {
  const LayrixDocData& d = src.doc;
  const bool si = Si(src);
  const int sel = src.view.m_nSelectedAxle;
  SelectedAxle a;
  if (sel <= 0) {
    a.load = KipToKN(si, d.m_AxleWt);
    a.number = d.m_EsalLoadMode != 0 ? kCustomAxle : kStandardAxle;
    a.type = a.number == kCustomAxle ? src.work.m_nEsalAxle : kStandardAxle;
    return a;
  }
  // The list holds the load in steps of 2000 lb, so level 9 is 18000 lb before conversion and
  // rounding. An index past the end of the list gives a load of 0.
  const int level = sel < d.m_TrafficIntList2.GetSize() ? d.m_TrafficIntList2[sel] : 0;
  a.load = RoundTo(false, KipToKN(si, level * 2000.0), -3);
  // The clamp keeps a stored number within 0 to 9, since AxleLines uses it as an array index.
  a.number = std::clamp(sel < d.m_TrafficIntList1.GetSize() ? d.m_TrafficIntList1[sel] : 0, 0, kCustomAxle);
  a.type = a.number;
  return a;
}

void AxleLines(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const LayrixDocData& d = src.doc;
  const bool si = Si(src);
  const SelectedAxle a = AxleOf(src);
  out.Put("Axle%cType:%c%s\n", c, c, SelectedAxleName(d, std::max(src.view.m_nSelectedAxle, 0)));
  out.Put("Wheel%c%s%c", c, LoadUnitLabel(si), c);
  const int wheels = AxleWheelCount(a.number, src.work.m_nEsalAxle);
  // A count of 0 means an unknown type; the dashes avoid a division by zero. An 18000 lb axle on 4
  // wheels prints 4.5.
  if (wheels > 0)
    out.Put("%s\n", ReportNumber("%.3g", a.load * 0.001 / wheels));
  else
    out.Text("---\n");
  out.Put("Tire_Pr%c%s%c", c, PressureUnitLabel(si), c);
  out.Put("%s\n", ReportNumber("%.0f", PsiToKPa(si, d.Pressure[a.number])));
  out.Put("Tire_Sp%c%s%c", c, LengthUnitLabel(si), c);
  // Only the custom axle loses its tire spacing by type (above 2); the other axles print theirs
  // from xSpace.
  if (a.number == kCustomAxle && a.type > 2)
    out.Text("---\n");
  else
    out.Put("%s\n", Length(src, d.xSpace[a.number]));
  out.Put("Axle_Sp%c%s%c", c, LengthUnitLabel(si), c);
  if (a.number == kStandardAxle || a.type == 0 || a.type == 3 || a.type == 4)
    out.Text("---\n");
  else
    out.Put("%s\n", Length(src, d.ySpace[a.number]));
  out.Put("%c%cSign Convention:  Compression = positive, Tension = negative.\n\n", c, c);
}

// In microstrains, compression positive. Takes the report's step and applies StepRow itself, so
// callers must not map t first.
double StepStrain(const ReportSource& src, int t, int layer) { return src.work.m_dStepStrain[StepRow(src, t)][layer]; }

void StrainTable(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  out.Put("%c%c%c%c%sMaximum Strain (microstrains)\n", c, c, c, c, Weekly(src) ? "Weekly " : "");
  out.Put("Layer%cType%cLoc.%cDir.%c", c, c, c, c);
  StepHeader(out, src);
  const int bottom = BottomLayer(src);
  for (int i = 0; i < 4; ++i) {
    if (i > bottom) {
      out.Text("\n");
    } else {
      // Materials 0 and 1 are labelled with the horizontal strain at the bottom of the layer, the
      // others with the vertical strain at the top.
      const bool asphalt = src.doc.nMat[i] < 2;
      out.Put("%d%c%s%c%s%c%s", i + 1, c, LayerTypeName(true, src.work.m_nLayerType[i]), c,
              asphalt ? "Bottom" : "Top", c, asphalt ? "Horiz." : "Vert.");
    }
    StepCells(out, src, [&](int t) { return StepStrain(src, t, i); });
  }
}

// Allowed repetitions (millions) under the axle at each step, by the damage
// run's transfer functions: no tension at the bottom of the asphalt (or no
// compression on top of the rutting layer) allows an unlimited number.
void AllowedTables(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const OutputWork& w = src.work;
  out.Put("\n%cFatigue%cCrit.%c%cAllowed Repetitions (millions)\n", c, c, c, c);
  out.Put("%cModel%cLayer%c%c", c, c, c, c);
  StepHeader(out, src);
  for (int k = 0; k < static_cast<int>(w.m_FatigueModels.size()); ++k) {
    const int lift = FatigueLift(src, k);
    const int variant = FatigueVariant(w, k);
    // The last separator leaves the fourth label column empty, so the cells start in the fifth as
    // in the strain table.
    out.Put("%c%d. %s\n%c%c%d%c", c, k + 1, w.m_FatigueModels[k], c, c, lift + 1, c);
    StepCells(out, src, [&](int t) {
      // Turns microstrains into strain and flips the sign, because tension is stored as negative:
      // -200 becomes 0.0002.
      const double tension = -0.000001 * StepStrain(src, t, lift);
      // Written as a negation so that a NaN strain also ends here and not in the transfer
      // function.
      if (!(tension > 0)) return HUGE_VAL;
      return FatigueAllowed(w, k, variant, lift, src.view.m_Steps.e[t][lift], tension);
    });
  }
  out.Text("\n");
  out.Put("\n%cRutting%cCrit.%c%cAllowed Repetitions (millions)\n", c, c, c, c);
  out.Put("%cModel%cLayer%c%c\n", c, c, c, c);
  const int layer = RutLayer(src);
  for (int r = 0; r < static_cast<int>(w.m_RutModels.size()); ++r) {
    out.Put("%c%d. %s\n%c%c%d%c", c, r + 1, w.m_RutModels[r], c, c, layer + 1, c);
    StepCells(out, src, [&](int t) {
      // No sign change here: compression is already positive, so 250 becomes 0.00025.
      const double strain = 0.000001 * StepStrain(src, t, layer);
      return strain > 0 ? RutAllowed(w, r, strain) : HUGE_VAL;
    });
  }
  out.Text("\n");
}

void ResponseBlocks(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const OutputWork& w = src.work;
  const SelectedAxleResult& r = src.view.m_AxleResult;
  const bool si = Si(src);
  static constexpr const char* kLocations[3] = {"Top", "Middle", "Bottom"};
  out.Put("Selected Location:  %s\n", src.view.basic.m_strAxleLocation);
  out.Put("%c%cX (%s)%c%s\n", c, c, LengthUnitLabel(si), c, Length(src, r.x));
  out.Put("%c%cY (%s)%c%s\n", c, c, LengthUnitLabel(si), c, Length(src, r.y));
  // At most four layers are written, fewer when the structure ends higher up.
  const int last = std::min(BottomLayer(src), 3);
  for (int j = 0; j <= last; ++j) {
    // The row's point as the simulation placed it: a percentage of the
    // layer's thickness, or its top, middle or bottom.
    const std::string label =
        w.m_bOutputZPct ? "z = " + IntToText(false, w.m_nZPct[j], 1) + "%"
                        : kLocations[SelectedAxleRunner::Base3Digit(w.m_nSelLocationCode[j], w.m_nSelLocationDigit[j])];
    out.Put("Layer %d%c%s\n", j + 1, c, label);
    out.Put("%c%cZ (%s)%c%s%c", c, c, LengthUnitLabel(si), c, Length(src, r.depth[j]), c);
    StepHeader(out, src);
    for (int q = 0; q < SelectedAxleResult::kQuantities; ++q) {
      // The limits 9 and 12 follow the order of kResponseNames.
      const std::string unit = q < 9 ? PressureUnitLabel(si) : q < 12 ? "ue" : DeflectionUnitLabel(si);
      out.Put("%c%c%s%c%s", c, c, kResponseNames[q], c, unit);
      StepCells(out, src, [&](int t) { return r.response[q][StepRow(src, t)][j]; });
    }
    out.Put("%c%c%c(ue = microstrains)\n", c, c, c);
  }
}

void TransferFunctions(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const OutputWork& w = src.work;
  out.Text("\n*** DAMAGE TRANSFER FUNCTIONS ***\n");
  out.Put("Fatigue%cC%cK1%cK2%cK3\n", c, c, c, c);
  // m_FatigueC holds three values per model, one per lift. m_FatigueK holds six: three constants
  // with two variants each, side by side. For the second model (k = 1), K2 (i = 1) and variant 1
  // the index is 6 + 2 + 1 = 9.
  for (int k = 0; k < static_cast<int>(w.m_FatigueModels.size()); ++k) {
    const int variant = FatigueVariant(w, k);
    out.Put("%d. %s\n%c%s", k + 1, w.m_FatigueModels[k], c,
            ReportNumber("%.4g", w.m_FatigueC[3 * k + FatigueLift(src, k)]));
    for (int i = 0; i < 3; ++i) out.Put("%c%s", c, ReportNumber("%.4g", w.m_FatigueK[6 * k + 2 * i + variant]));
    out.Text("\n");
  }
  out.Put("Rutting%cK1%cK2\n", c, c);
  for (int r = 0; r < static_cast<int>(w.m_RutModels.size()); ++r) {
    out.Put("%d. %s\n", r + 1, w.m_RutModels[r]);
    // Two constants per model, so K2 of the third model is at 2 * 2 + 1 = 5.
    for (int i = 0; i < 2; ++i) out.Put("%c%s", c, ReportNumber("%.4g", w.m_RutK[2 * r + i]));
    out.Text("\n");
  }
}

}  // namespace

// The custom axle is looked up by its type, the others by their number. A value outside the table
// gives 0, which callers must check before dividing: (9, 5) gives 4 wheels, (9, 8) and number 7
// give 0.
int AxleWheelCount(int axleNumber, int customAxleType) {
  static constexpr int kWheels[7] = {4, 8, 12, 2, 2, 4, 6};
  if (axleNumber == kStandardAxle) return 4;
  if (axleNumber == kCustomAxle) axleNumber = customAxleType;
  return axleNumber >= 0 && axleNumber < 7 ? kWheels[axleNumber] : 0;
}

void WriteAxleDetails(ReportSink& out, const ReportSource& src) {
  Heading(out, src, false);
  out.Text("*** PROJECT INFORMATION ***\n");
  ProjectLines(out, src);
  AxleLines(out, src);
  StrainTable(out, src);
  AllowedTables(out, src);
  ResponseBlocks(out, src);
  ClimateSection(out, src);
  // Fields not set here keep the defaults of StructureForm.
  StructureForm form;
  form.liftRows = false;
  form.bottomTypeText = true;
  form.weeklyG4 = true;
  form.calibrationNote = false;
  form.thawNote = true;
  StructureSection(out, src, form);
  TransferFunctions(out, src);
  Footer(out, src, true);
}
