/*
 * Composes the opening text of a batch run's files: titles, instructions and column codes, but no
 * result rows. BatchDataFiles branches on the batch kind, derives each path from the batch file's
 * path and the report slot's extension, and pairs it with a head built in a fresh ReportSink. The
 * group and entry stored with each path tell the drivers which cell of their path list it fills.
 * WriteBatchSection works differently: it appends to the sink its caller already holds.
 */
#include "reports/BatchFiles.h"

#include <algorithm>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/OutputWork.h"
#include "results/OutputViewData.h"
#include "reports/RunDataFiles.h"

using namespace report;

namespace {

// The kinds that get separate data files. A kind not named here reaches the default branch of
// BatchDataFiles and yields an empty list.
constexpr int kMaximumStrains = 2, kDetails = 3, kDeflectionSimulation = 4;
// Bounds that keep group below 5 and entry below 6: the season loops stop at the first,
// LocationCount clamps to the second, and the layer files use at most four rows and two entries.
constexpr int kPathRows = 5, kPathEntries = 6;  // the drivers' path list

// ---- Heads

// The head of every per-layer or per-season data file.
void CommonHead(ReportSink& out, const ReportSource& src, int mode, const std::string& place) {
  out.Text(mode == kDeflectionSimulation ? "Layrix Batch FWD Simulation Data\n" : "Layrix Batch Data\n");
  out.Text(mode == kMaximumStrains ? "There is a separate data file for each layer.\n"
           : mode == kDetails      ? "There is a separate data file for each season and location.\n"
                                   : "There is a separate data file for each season.\n");
  out.Put("Layrix File:  %s\n", src.view.m_strPathName);
  out.Put("Batch File: %s\n", src.doc.m_ExportFileName[2]);
  // The caller passes place complete with its separators and blank line, so the instructions start
  // on a line of their own.
  out.Text(place);
  out.Text("Instructions:\n");
  out.Text("1. Open the Batch file in Excel and save as an Excel Workbook.\n");
  out.Text("2. Open each data file and used Edit...Move or Copy Sheet to place it in the Batch workbook\n");
  out.Text(mode == kDeflectionSimulation ? "3. Data can now be used for analysis within Excel.\n\n"
                                         : "3. Data can now be used for a damage analysis within Excel.\n\n");
}

// The title stands over H1 and its four separators step past H1 to H4, so whatever is written next
// lands over the column after them.
void ThicknessTitle(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  out.Put("Layer Thickness (%s)%c%c%c%c", LengthUnitLabel(Si(src)), c, c, c, c);
}

// The three column titles the layer-property columns of a data file open with.
void LayerPropertyTitles(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  // The opening separator leaves the first column to the cycle or case number. Moduli and ratios
  // have five columns each (E1 to E5, U1 to U5), hence five separators after their titles against
  // four after the thickness.
  out.Put("%c", c);
  ThicknessTitle(out, src);
  out.Put("Layer Modulus (%s)%c%c%c%c%c", ModulusUnitLabel(Si(src)), c, c, c, c, c);
  out.Put("Poisson's Ratio%c%c%c%c%c", c, c, c, c, c);
}

// The step titles and codes under the per-layer maximum-strain files.
void StepColumns(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  if (Weekly(src)) {
    // Four separators here and the one in front of each name put week 1 in column 6, right after
    // the cycle and H1 to H4. The week numbers below fall in the same columns as the season names.
    out.Put("%c%c%c%c", c, c, c, c);
    for (int t = 0; t < 52; ++t) out.Put("%c%s", c, SeasonName(src.view.m_Steps.walk.season[t]));
    out.Put("\n%cH1%cH2%cH3%cH4", c, c, c, c);
    for (int t = 1; t <= 52; ++t) out.Put("%c%d", c, t);
  } else {
    out.Put("%c%c%c%c%cFall%cWinter%cSpring1%cSpring2%cSummer", c, c, c, c, c, c, c, c, c);
    // The codes end without a line end because the rows of the per-layer files begin with one;
    // adding it here would leave a blank line.
    out.Put("\n%cH1%cH2%cH3%cH4", c, c, c, c);
  }
}

std::string LayerFile(const ReportSource& src, int layer, bool strain) {
  ReportSink out(ReportSeparator(src.view.m_nExportFormat));
  const char c = out.Sep();
  CommonHead(out, src, kMaximumStrains, CrtFormat("Layer%c%s\n\n", c, std::to_string(layer)));
  const char* values = strain ? "Strain" : "Modulus";
  // Five separators put the caption over column 6, the first value column, where the strain or
  // modulus title of the next line also falls.
  out.Put("%c%c%c%c%c%s %s Values\n", c, c, c, c, c, Weekly(src) ? "Weekly" : "Seasonal", values);
  out.Put("Cycle%c", c);
  ThicknessTitle(out, src);
  if (strain) {
    // Layers count from 1 here and nMat from 0. Material types 0 and 1 take the horizontal strain
    // title, all others the vertical one.
    const bool asphalt = src.doc.nMat[layer - 1] < 2;
    out.Put("Layer %d Maximum %sStrain (microstrains)\n", layer, asphalt ? "Horizontal " : "Vertical ");
  } else {
    out.Put("Layer %d Modulus (%s)\n", layer, ModulusUnitLabel(Si(src)));
  }
  StepColumns(out, src);
  return out.Str();
}

// Maximum strains of one season in one file: the strains, deflections and
// principal stresses of each case in one row.
std::string SingleStrainFile(const ReportSource& src) {
  ReportSink out(ReportSeparator(src.view.m_nExportFormat));
  const char c = out.Sep();
  const bool si = Si(src);
  out.Put("Layrix Maximum Strain Simulations: %s\n", src.view.m_strPathName);
  out.Text("horizontal strain at bottom of HMA; vertical strain at top of other layers\n\n");
  out.Put("Cycle%c", c);
  ThicknessTitle(out, src);
  out.Put("Layer Modulus (%s)%c%c%c%c%c", ModulusUnitLabel(si), c, c, c, c, c);
  out.Put("Poisson's Ratio%c%c%c%c%c", c, c, c, c, c);
  out.Put("Maximum Strain (microstrains)%c%c%c%c", c, c, c, c);
  out.Put("Vertical Deflection at top (%s)%c%c%c%c", DeflectionUnitLabel(si), c, c, c, c);
  out.Put("Vertical Strain mid-layer (microstrains)%c%c%c%c", c, c, c, c);
  out.Put("L2 Principal Stress (%s)\n", PressureUnitLabel(si));
  // The codes must keep the widths of the titles above: 4 thicknesses, 5 moduli, 5 ratios, 4
  // maximum strains, 4 deflections, 4 mid-layer strains and 2 stresses, 28 in all. ev2 to ev4
  // occur twice because the maximum and the mid-layer strains both use them.
  for (const char* code : {"H1", "H2", "H3", "H4", "E1", "E2", "E3", "E4", "E5", "U1", "U2", "U3", "U4", "U5", "eh1",
                           "ev2", "ev3", "ev4", "dv1", "dv2", "dv3", "dv4", "ev1", "ev2", "ev3", "ev4", "sigma1",
                           "sigma3"})
    out.Put("%c%s", c, code);
  return out.Str();
}

// The second evaluation depth of each layer in percent of its thickness: the
// designer's own percentages, else the bottom of layer 1 and of asphalt
// layers 2 and 3, the middle of the others.
int SecondDepthPercent(const ReportSource& src, int layer) {
  // The layer counts from 0. The designer's percentages replace the whole rule, layer 1 included.
  // Without them, material types 0, 1, 2, 2 give 100, 100, 50, 50.
  if (src.work.m_bOutputZPct) return src.work.m_nZPct[layer];
  if (layer == 0) return 100;
  if (layer == 3) return 50;
  return src.doc.nMat[layer] < 2 ? 100 : 50;
}

std::string DetailsFile(const ReportSource& src, int season, int location) {
  ReportSink out(ReportSeparator(src.view.m_nExportFormat));
  const char c = out.Sep();
  const bool si = Si(src);
  CommonHead(out, src, kDetails,
             CrtFormat("Season%c%s%cLocation%c%s\n\n", c, std::to_string(season), c, c, std::to_string(location)));
  LayerPropertyTitles(out, src);
  const std::string pressure = PressureUnitLabel(si);
  const std::string groups[4] = {"Normal Stress (" + pressure + ")", "Shear Stress (" + pressure + ")",
                                 "Normal Strain (microstrains)", "Deflection (" + DeflectionUnitLabel(si) + ")"};
  for (const std::string& title : groups) {
    out.Text(title);
    // Each group covers 4 layers x 2 depths x 3 codes = 24 columns, so 24 separators bring the
    // next title over the first code of its own group.
    out.Seps(24);
  }
  out.Put("Principal Stress (%s)\n", pressure);
  out.Put("Case%cH1%cH2%cH3%cH4%cE1%cE2%cE3%cE4%cE5%cU1%cU2%cU3%cU4%cU5", c, c, c, c, c, c, c, c, c, c, c, c, c, c);
  // One row per title group, in the order the titles were written; reordering either alone would
  // put codes under the wrong title.
  static constexpr const char* codes[5][3] = {
      {"SX", "SY", "SZ"}, {"TXY", "TXZ", "TYZ"}, {"EX", "EY", "EZ"}, {"DX", "DY", "DZ"}, {"S1", "S2", "S3"}};
  for (const auto& group : codes)
    for (int layer = 0; layer < 4; ++layer) {
      // All three codes at the top of the layer come before the three at its second depth: SX1z0,
      // SY1z0, SZ1z0, then SX1z100, SY1z100, SZ1z100 when that depth is 100 percent.
      for (const char* code : group) out.Put("%c%s%dz0", c, code, layer + 1);
      for (const char* code : group) out.Put("%c%s%dz%d", c, code, layer + 1, SecondDepthPercent(src, layer));
    }
  // The drivers' rows of this file end in a line end rather than begin with
  // one, so the code line ends here and the first row has its own line.
  out.Put("%c\n", c);
  return out.Str();
}

void DeflectionTable(ReportSink& out, const ReportSource& src) {
  const char c = out.Sep();
  const bool si = Si(src);
  LayerPropertyTitles(out, src);
  out.Put("Sensor Deflections (%s)\n", DeflectionUnitLabel(si));
  out.Put("Cycle%cH1%cH2%cH3%cH4%cE1%cE2%cE3%cE4%cE5%cU1%cU2%cU3%cU4%cU5%c", c, c, c, c, c, c, c, c, c, c, c, c, c, c,
          c);
  const DoubleArray& offsets = src.doc.FWDOffset;
  // One column per entry of FWDOffset, so the table's width follows the sensor list. The code line
  // already ended in a separator, which puts the first offset right under the deflection title.
  for (int i = 0; i < offsets.GetSize(); ++i)
    out.Put("%s %s%c", DoubleToText(false, InchToMm(si, offsets[i]), si ? 0 : 1, true, true), LengthUnitLabel(si), c);
  out.Text("\n");
}

std::string DeflectionSeasonFile(const ReportSource& src, int season) {
  ReportSink out(ReportSeparator(src.view.m_nExportFormat));
  CommonHead(out, src, kDeflectionSimulation, CrtFormat("Season%c%s\n\n", out.Sep(), std::to_string(season)));
  DeflectionTable(out, src);
  return out.Str();
}

std::string DeflectionOneFile(const ReportSource& src) {
  ReportSink out(ReportSeparator(src.view.m_nExportFormat));
  out.Put("Layrix Batch FWD Simulation: %s\n\n", src.view.m_strPathName);
  DeflectionTable(out, src);
  return out.Str();
}

// The locations of the batch's axle: the load positions the details rows are
// written for, at most the path list's six.
int LocationCount(const OutputWork& w) {
  // An empty axle list selects the ESAL entry; otherwise the first listed axle decides, clamped so
  // that it stays a valid index into m_nWheels. The count is then held to 0..6: 8 wheels give six
  // locations, and 0 gives no details files at all.
  const int entry = w.m_AxleList.empty() ? OutputWork::kEsalEntry
                                         : std::clamp(w.m_AxleList[0], 0, OutputWork::kAxleEntries - 1);
  return std::clamp(w.m_nWheels[entry], 0, kPathEntries);
}

}  // namespace

std::string BatchFileBase(const std::string& batchPath) {
  const std::size_t name = batchPath.find_last_of('/');
  const std::size_t dot = batchPath.find_last_of('.');
  // A dot counts only after the last slash: "runs.v2/batch" comes back whole, "runs.v2/batch.txt"
  // as "runs.v2/batch". The missing slash needs its own test, since npos is the largest size_t
  // value and each dot would compare as lying before it.
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return batchPath;
  return batchPath.substr(0, dot);
}

std::vector<BatchDataFile> BatchDataFiles(const ReportSource& src, const BatchSettings& settings) {
  const LayrixDocData& d = src.doc;
  const OutputWork& w = src.work;
  const std::string batchPath = d.m_ExportPathName[2];
  const std::string base = BatchFileBase(batchPath);
  // The extension comes from slot 0 and the path from slot 2, so the two may differ. With
  // extension txt, batch file run.txt makes the single file runData.txt, while run.csv makes it
  // run.txt.
  const std::string ext = "." + d.m_ExportFileExt[0];
  // A single data file never takes the batch file's own name.
  const std::string single = base + ext == batchPath ? base + "Data" + ext : base + ext;
  std::vector<BatchDataFile> files;
  switch (settings.kind) {
    case kMaximumStrains: {
      // Scans indices 1 to 4 only. If all four are 0, no season but index 0 can be in use, and one
      // file holds its strains.
      const bool severalSeasons = std::any_of(w.m_bSeasonUsed + 1, w.m_bSeasonUsed + 5, [](int on) { return on != 0; });
      if (!severalSeasons) {
        files.push_back({0, 0, single, SingleStrainFile(src)});
        break;
      }
      // BottomLayer gives an index, so 1 is added for a count. The cap matches the four thickness
      // columns: bottom index 4 still gives four layers, thus eight files.
      const int layers = std::min(BottomLayer(src) + 1, 4);
      for (int layer = 1; layer <= layers; ++layer) {
        const std::string name = base + "L" + std::to_string(layer);
        files.push_back({layer - 1, 0, name + "Str" + ext, LayerFile(src, layer, true)});
        files.push_back({layer - 1, 1, name + "Mod" + ext, LayerFile(src, layer, false)});
      }
      break;
    }
    case kDetails:
      for (int s = 0; s < kPathRows; ++s) {
        // A skipped season leaves its row of the path list unused instead of moving later ones up.
        // With seasons 0 and 2 shown, the files are named S1 and S3 and belong to rows 0 and 2.
        if (!SeasonShown(src, s)) continue;
        for (int l = 1; l <= LocationCount(w); ++l)
          files.push_back({s, l - 1, base + "S" + std::to_string(s + 1) + "L" + std::to_string(l) + ext,
                           DetailsFile(src, s + 1, l)});
      }
      break;
    case kDeflectionSimulation:
      if (src.view.m_bBatchOneFile) {
        files.push_back({0, 0, single, DeflectionOneFile(src)});
        break;
      }
      for (int s = 0; s < kPathRows; ++s)
        if (SeasonShown(src, s))
          files.push_back({s, 0, base + "S" + std::to_string(s + 1) + ext, DeflectionSeasonFile(src, s + 1)});
      break;
    default:
      break;
  }
  return files;
}

void WriteBatchSection(ReportSink& out, const ReportSource& src, const BatchSettings& settings) {
  // The section's columns are those of the drivers' case rows: one
  // description of them, with the rows (reports/RunDataFiles).
  out.Text(RunDataRowText(BatchHeaderOf(src.work, settings), {out.Sep(), Si(src)}));
}
