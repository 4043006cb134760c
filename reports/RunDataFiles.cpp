/*
 * Turns the results of batch, response and Monte Carlo runs into separator-delimited text and
 * writes it to a data file. Write passes each row to RunDataRowText, where the variant's current
 * type selects a Text overload; the joined text then goes out in one WriteDataFile call. The
 * overloads supply their own separators and line breaks, because a response line is built from
 * several pieces. The flags in a header row and in the rows under it must agree, or values no
 * longer stand under their captions.
 */
#include "reports/RunDataFiles.h"

#include <cmath>

#include "base/CrtFormat.h"
#include "base/DataFile.h"
#include "base/Units.h"
#include "reports/ReportSink.h"

namespace {

// ---- Cells shared by the rows

// A damage cell: the number, or "Infinite" where no traffic at all can be
// carried, as the reports write it. The run-time's own spelling of an
// infinite damage ("1.#J" in two decimals, "1.#IO" in three) reads back in
// a spreadsheet or a number parser as the finite 1.00; the rows depart from
// the plain "%.2f" and "%.3f" cells here so that no infinite damage passes
// for a damage of 1.
std::string Damage(char separator, const char* format, double damage) {
  return separator + ReportNumber(format, damage);
}

std::string Length(const DataRowStyle& s, double inches) {
  return CrtFormat("%c%.*f", s.separator, LengthDecimals(s.si), InchToMm(s.si, inches));
}

std::string Modulus(const DataRowStyle& s, double psi) {
  // The factor 0.001 gives ksi from psi or MPa from kPa: 450000 psi prints as 450 in US units.
  return CrtFormat("%c%.4g", s.separator, PsiToKPa(s.si, psi) * 0.001);
}

double FirstOf(const std::vector<double>& v) { return v.empty() ? 0.0 : v.front(); }

// ---- Response files of a damage batch case

std::string Text(const ResponseCaseRow& r, const DataRowStyle& s) {
  // The line break leads and none follows, so strain or modulus cells appended later extend this
  // row, and the next case's break ends it.
  std::string row = CrtFormat("\n%d", r.cycle);
  for (double h : r.meanH) row += Length(s, h);
  if (r.withModuli) {
    for (double e : r.moduli) row += Modulus(s, e);
    for (double nu : r.nu) row += CrtFormat("%c%.2f", s.separator, nu);
  }
  return row;
}

std::string Text(const ResponseStrainCell& c, const DataRowStyle& s) {
  return CrtFormat("%c%.4g", s.separator, c.strain * 1e6);
}

std::string Text(const ResponseModulusCell& c, const DataRowStyle& s) { return Modulus(s, c.modulus); }

// Four cells a group, one a layer, so that every value stands under its
// code; a layer the structure lacks leaves its cell empty.
std::string Text(const SingleStepCells& c, const DataRowStyle& s) {
  std::string cells;
  const auto group = [&](const double (&values)[4], double scale, bool deflection) {
    for (int L = 0; L < 4; ++L) {
      // Written before the layer test, so later groups keep their columns: with three layers,
      // deflection still starts at the fifth cell.
      cells += s.separator;
      if (L >= c.layers) continue;
      const double v = values[L] * scale;
      cells += CrtFormat("%.4g", deflection ? InchToMm(s.si, v) : v);
    }
  };
  // Strains are scaled to microstrain and deflections to thousandths of an inch, or micrometres in
  // SI: 0.0123 in. prints as 12.3, or as 312.4 in SI.
  group(c.criticalStrain, 1e6, false);
  group(c.deflection, 1000.0, true);
  group(c.verticalStrain, 1e6, false);
  for (double p : {c.sigma1, c.sigma3}) cells += CrtFormat("%c%.4g", s.separator, PsiToKPa(s.si, p));
  return cells;
}

// Every cell ends in the separator; a response below 1 in magnitude is 0.
std::string Text(const WheelRow& r, const DataRowStyle& s) {
  const char sep = s.separator;
  std::string row = CrtFormat("%d%c", r.cycle, sep);
  for (double h : r.meanH) row += CrtFormat("%.*f%c", LengthDecimals(s.si), InchToMm(s.si, h), sep);
  for (double e : r.moduli) row += CrtFormat("%.4g%c", PsiToKPa(s.si, e) * 0.001, sep);
  for (double nu : r.nu) row += CrtFormat("%.2f%c", nu, sep);
  // Stresses in psi, strains in microstrain, displacements times 1000.
  const double scale[5] = {1.0, 1.0, 1e6, 1000.0, 1.0};
  for (int g = 0; g < 5; ++g)
    for (const auto& point : r.response[g])
      for (double v : point) {
        const double x = v * scale[g];
        // The limit applies after scaling, and to the magnitude so that negative values survive: a
        // strain of -4e-7 becomes -0.4 and prints as 0, while -2.5e-6 prints as -2.5.
        row += CrtFormat("%.4g%c", std::fabs(x) < 1.0 ? 0.0 : x, sep);
      }
  return row + "\n";
}

// ---- Monte Carlo

std::string Text(const MonteCarloCycleRow& r, const DataRowStyle& s) {
  std::string row = CrtFormat("%d", r.cycle);
  for (double h : r.h) row += Length(s, h);
  // Seasons run inside layers, five cells a layer; an unused season still fills its cell so that
  // the damages keep their columns.
  for (const auto& layer : r.moduli)
    for (int season = 0; season < 5; ++season)
      row += r.seasonUsed[season] ? Modulus(s, layer[season]) : CrtFormat("%cNA", s.separator);
  for (double d : r.fatigue) row += Damage(s.separator, "%.3f", d);
  for (double d : r.rut) row += Damage(s.separator, "%.3f", d);
  return row + "\n";
}

std::string Text(const ReliabilityCaseRow& r, const DataRowStyle& s) {
  const char sep = s.separator;
  std::string row = CrtFormat("%d", r.cycle);
  for (double h : r.meanH) row += Length(s, h);
  if (r.withModuli)
    for (double e : r.moduli) row += Modulus(s, e);
  for (double c : r.hCov) row += CrtFormat("%c%.0f", sep, c);
  for (double c : r.eCov) row += CrtFormat("%c%.0f", sep, c);
  // Damage and reliability alternate, as DFat1, RFat1, DFat2 do in the header, so the reliability
  // list must be at least as long as the damage list.
  for (size_t j = 0; j < r.fatigueDamage.size(); ++j)
    row += Damage(sep, "%.2f", r.fatigueDamage[j]) + CrtFormat("%c%.1f", sep, r.fatigueReliability[j]);
  for (size_t m = 0; m < r.rutDamage.size(); ++m)
    row += Damage(sep, "%.2f", r.rutDamage[m]) + CrtFormat("%c%.1f", sep, r.rutReliability[m]);
  return row + "\n";
}

// ---- The batch data file

std::string Text(const BatchHeaderRow& b, const DataRowStyle& s) {
  const char c = s.separator;
  const char* length = s.si ? "mm" : "in.";
  const char* modulus = s.si ? "MPa" : "ksi";
  std::string t;
  switch (b.kind) {
    case 0: {
      t += "\n\n*** BATCH DATA ***\n";
      // The separators after a caption span its columns: the four after the thickness caption put
      // the next caption over column 6, the first past H4.
      t += CrtFormat("Cycle%cLayer Thickness (%s)%c%c%c%c", c, length, c, c, c, c);
      if (b.withModuli) t += CrtFormat("Modulus (%s)%c%c%c%c%c", modulus, c, c, c, c, c);
      t += "Damage\n";
      t += CrtFormat("No.%cH1%cH2%cH3%cH4", c, c, c, c);
      // The separator after E5 and the one that opens the damage names leave column 11 empty,
      // under the Damage caption; the first damage stands in column 12.
      if (b.withModuli) t += CrtFormat("%cE1%cE2%cE3%cE4%cE5%c", c, c, c, c, c, c);
      std::string damage;
      if (b.researchColumns) {
        for (int j = 1; j <= b.fatigueModels; ++j) damage += CrtFormat("%cDFat%d", c, j);
        for (int m = 1; m <= b.rutModels; ++m) damage += CrtFormat("%cDRut%d", c, m);
      } else {
        damage = CrtFormat("%cFatigue%cRutting", c, c);
      }
      t += damage;
      if (b.layer1Seek) t += CrtFormat("%cNewH1", c) + damage;
      t += "\n";
      break;
    }
    case 1:
      t += "\n\n\n*** BATCH DATA ***\n";
      t += CrtFormat("Cycle%cLayer Thickness (%s)%c%c%c%c", c, length, c, c, c, c);
      if (b.withModuli) t += CrtFormat("Modulus (%s)%c%c%c%c%c", modulus, c, c, c, c, c);
      t += CrtFormat("Thickness COV (%%)%c%c%c%c", c, c, c, c);
      t += CrtFormat("Modulus COV(%%)%c%c%c%c%c", c, c, c, c, c);
      t += "Damage/Reliability\n";
      t += "No.";
      for (int k = 1; k <= 4; ++k) t += CrtFormat("%cH%d", c, k);
      // No empty column follows E5 here, unlike in kind 0, and the reliability rows add none
      // either.
      if (b.withModuli)
        for (int k = 1; k <= 5; ++k) t += CrtFormat("%cE%d", c, k);
      for (int k = 1; k <= 4; ++k) t += CrtFormat("%cHCOV%d", c, k);
      for (int k = 1; k <= 5; ++k) t += CrtFormat("%cECOV%d", c, k);
      for (int j = 1; j <= b.fatigueModels; ++j) t += CrtFormat("%cDFat%d%cRFat%d", c, j, c, j);
      for (int m = 1; m <= b.rutModels; ++m) t += CrtFormat("%cDRut%d%cRRut%d", c, m, c, m);
      t += "\n";
      break;
    case 2:
    case 3:
      t += b.kind == 2 ? "\n\n\nMaximum strain values for each layer are in separate files.\n"
                       : "\n\n\nStress, strain, and deflection details for each season are in separate files.\n";
      t += "Each file can be opened in Excel and assembled in one workbook using the Move or Copy Sheet command.";
      break;
    // Other kinds get no table, but their header row still makes Write start the file anew.
    default:
      t += "\n";
      break;
  }
  return t;
}

std::string Text(const DamageCaseRow& r, const DataRowStyle& s) {
  const char sep = s.separator;
  std::string row = CrtFormat("%d", r.cycle);
  for (double h : r.meanH) row += Length(s, h);
  if (r.withModuli) {
    for (double e : r.moduli) row += Modulus(s, e);
    row += sep;  // the empty column under the header's last modulus separator
  }
  if (r.researchColumns) {
    for (double d : r.fatigue) row += Damage(sep, "%.2f", d);
    for (double d : r.rut) row += Damage(sep, "%.2f", d);
  } else {
    // The short form shows the first model of each kind, and 0.00 where a list is empty.
    row += Damage(sep, "%.2f", FirstOf(r.fatigue)) + Damage(sep, "%.2f", FirstOf(r.rut));
  }
  return row + "\n";
}

// The text goes out unchanged, so it must already hold its separators, units and line ends.
std::string Text(const SpelledRows& r, const DataRowStyle&) { return r.text; }

}  // namespace

std::string RunDataRowText(const RunDataRow& row, const DataRowStyle& style) {
  // A type added to the variant needs its own Text overload above, or this call does not compile.
  return std::visit([&](const auto& r) { return Text(r, style); }, row);
}

WriteAsideResult RunDataFiles::Write(const std::string& path, std::span<const RunDataRow> rows,
                                     const DataRowStyle& style) {
  std::string text;
  bool anew = false;
  for (const RunDataRow& row : rows) {
    // One header among the rows is enough, wherever it stands: the flag stays set and the mode
    // covers the whole batch.
    anew = anew || std::holds_alternative<BatchHeaderRow>(row);
    text += RunDataRowText(row, style);
  }
  return WriteDataFile(path, text, anew ? DataFileMode::StartAnew : DataFileMode::Append);
}
