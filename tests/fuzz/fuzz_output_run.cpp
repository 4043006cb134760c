// Feeds a project file that the reader accepts through the output view's
// update, as the program opens a project and shows its output: the copy into
// the working members, the spring deflection check of an overlay, the
// standard-axle damage run and the results, then the texts the output shows,
// the damage, reliability and life reports, the PDF design summary, and the
// rows of the data files: the damage run's row of a batch, a Monte Carlo run
// of one cycle with the rows of all cycles and once more as a reliability
// batch case with its row. The traffic is taken as standard-axle traffic, so
// that one input stays well within the time limit (a load spectrum is tens of
// thousands of engine calls), and inputs whose engine calls would each take
// the engine's whole work bound are passed over (WithinTimeLimit).
//
// It must never crash or read out of bounds, and nothing it shows or writes
// may be a number without a value: no "nan" or "inf" word (the program's own
// words "Infinite" and "NA" are not those) and no "#" after a digit and a
// point ("1.#INF", "-1.#IND", the run-time's spelling). A word the project's
// own texts hold (a note, a name) is the user's and is let through.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"
#include "app/ProjectFileItems.h"
#include "engine/Batch.h"
#include "inputs/AxleConfiguration.h"
#include "engine/LayeredElastic.h"
#include "engine/MonteCarlo.h"
#include "engine/ParallelRuns.h"
#include "engine/RunDataRows.h"
#include "reports/DesignReport.h"
#include "reports/DesignSummary.h"
#include "output/OutputUpdate.h"
#include "output/OutputWorkCopy.h"
#include "reports/PdfSummary.h"
#include "reports/RecordingPdfPage.h"
#include "reports/ReportSink.h"
#include "reports/RunDataFiles.h"
#include "checks/SpringDeflection.h"
#include "platform/CrtRandom.h"
#include "platform/MessageBox.h"
#include "structure/RefreshStructure.h"

namespace {

// Answers every box as Enter would and keeps its text.
class KeptMessages : public platform::IMessageBox {
 public:
  platform::MbAnswer Show(const platform::MessageRequest& request) override {
    texts.push_back(request.text);
    return platform::DefaultAnswer(request);
  }
  std::vector<std::string> texts;
};

// Keeps the rows the runs write, spelled as their files spell them.
class KeptRows : public IRunDataFiles {
 public:
  WriteAsideResult Write(const std::string&, std::span<const RunDataRow> rows, const DataRowStyle& style) override {
    for (const RunDataRow& row : rows) text += RunDataRowText(row, style);
    return {};
  }
  std::string text;
};

// Hears whether the update ended on a refusal. The refusal text in the
// working members cannot say so: a later run the update turns down (the
// selected-axle run of a Basic page that shows one) clears it.
class RefusalHeard : public IOutputObserver {
 public:
  void OnOutputEvent(OutputEvent event, int) override { refused = refused || event == OutputEvent::RunRefused; }
  bool refused = false;
};

// Every text the project file holds, walked as the writer walks the items;
// the other items are passed over.
class StoredTexts {
 public:
  static constexpr bool kLoading = false;
  std::string all;
  void String(const std::string& text) { all += text + '\n'; }
  template <class... Limit>
  void Strings(const StringArray& texts, const Limit&...) {
    for (const std::string& text : texts) String(text);
  }
  template <class... Item> void Int(const Item&...) {}
  template <class... Item> void Double(const Item&...) {}
  template <class... Item> void Result(const Item&...) {}
  template <class... Item> void Results(const Item&...) {}
  template <class... Item> void Date(const Item&...) {}
  template <class... Item> void Pair(const Item&...) {}
  template <class... Item> void Ints(const Item&...) {}
  template <class... Item> void Doubles(const Item&...) {}
  template <class... Item> void Version(const Item&...) {}
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The marks of a number without a value in `text`: the words "nan", "inf",
// "infinity", "ind" (letters only, any case) and a digit, a point and "#".
std::vector<std::string> ValuelessMarks(std::string_view text) {
  std::vector<std::string> marks;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
      if (i + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && text[i + 1] == '.' &&
          text[i + 2] == '#')
        marks.push_back(std::string(text.substr(i, 3)));
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    const std::string word = Lower(text.substr(i, end - i));
    if (word == "nan" || word == "inf" || word == "infinity" || word == "ind") marks.push_back(word);
    i = end;
  }
  return marks;
}

// A text the output shows or writes, and where.
struct Shown {
  std::string where, text;
};

void ExpectValued(const Shown& shown, const std::string& userTexts) {
  for (const std::string& mark : ValuelessMarks(shown.text)) {
    if (Lower(userTexts).find(Lower(mark)) != std::string::npos) continue;  // the user's own words
    std::fprintf(stderr, "A number without a value (\"%s\") in the %s:\n%s\n", mark.c_str(), shown.where.c_str(),
                 shown.text.c_str());
    std::abort();
  }
}

// A load far wider than the top layer is thick makes the engine take up to
// its whole work bound on every call: under a second for a run in the
// program, more than the time limit under the sanitizers. Such inputs (a
// contact radius over a hundred times the first layer's thickness, the
// 6 in. load of the spring and rut-depth checks included) are passed over.
// So are wheel and axle spacings outside the ranges the windows take (6 to
// 36 and 18 to 120 in.; 0 where an axle has no such spacing): the engine's
// cost grows with a load's offset from the points, and tires 50,000 in. apart
// take it to its work bound on every call. It is the spacings, not the
// moduli, that make such projects slow: a project of 1 psi moduli runs in
// moments and stays in.
bool SpacingsWithinTheWindowsRanges(const OutputWork& w) {
  const QuantityInfo& wheel = AxleQuantityInfo(AxleQuantity::WheelSpacing);
  const QuantityInfo& axle = AxleQuantityInfo(AxleQuantity::AxleSpacing);
  const auto within = [](double spacing, const QuantityInfo& range) {
    return spacing == 0 || (spacing >= range.low && spacing <= range.high);
  };
  for (int e = 0; e < OutputWork::kAxleEntries; ++e)
    if (!within(w.m_dAxleScaleX[e], wheel) || !within(w.m_dAxleScaleY[e], axle)) return false;
  return true;
}

bool WithinTimeLimit(const LayrixDocData& doc) {
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  if (!SpacingsWithinTheWindowsRanges(w)) return false;
  const double stored = w.m_dLoadRadius.empty() ? 0.0 : w.m_dLoadRadius[0];
  const double radius = std::max(stored, 6.0);
  double h1 = doc.H[0];
  if (doc.m_HDesign[0] > 0) h1 = std::min(h1, doc.m_HDesign[0]);
  // A stored contact radius a thousand times below the first layer's
  // thickness (1e-56 in. under 5 in.) is as slow the other way: the
  // integration runs to its work bound without converging.
  const bool pinpointLoad = stored > 0 && stored * 1000 < h1;
  return !(h1 > 0) || (radius <= 100 * h1 && !pinpointLoad);
}

// The rows the runs after a damage run write: the damage run's row in a
// damage batch data file, in both column forms, then a Monte Carlo run of
// one cycle writing the rows of all cycles, and one as a reliability batch
// case writing its row. The cycle keeps the mean thicknesses, which
// WithinTimeLimit passed (a thinner first layer drawn under a wide load would
// take the engine's whole work bound); the moduli are drawn as a run draws
// them.
void AddRunRows(const OutputWork& work, const OutputViewData& view, const DamageServices& services,
                std::vector<Shown>& shown) {
  for (bool research : {false, true}) {
    BatchSettings settings;
    settings.researchColumns = research;
    settings.files.batchModulusColumns = true;
    settings.files.exportFormat = view.m_nExportFormat;
    shown.push_back({"damage batch row", RunDataRowText(DamageCaseOf(work, settings), BatchRowStyle(work, settings))});
  }
  for (bool batch : {false, true}) {
    OutputWork cycles = work;
    std::fill(std::begin(cycles.m_dHCOV), std::end(cycles.m_dHCOV), 0.0);
    cycles.m_nMCCycles = 1;
    cycles.m_bSaveAllCycles = 1;
    cycles.m_bBatchRun = batch;
    cycles.m_nBatchCycle = 0;
    cycles.m_nBatchCycles = 1;
    KeptRows rows;
    DamageServices withRows = services;
    withRows.dataFiles = &rows;
    MonteCarloFiles files;
    files.allCyclesPath = "cycles.txt";
    files.batchPath = "batch.txt";
    files.exportFormat = view.m_nExportFormat;
    files.batchModulusColumns = true;
    platform::CrtRandom random(1);
    MonteCarloRunner(cycles, withRows, files, &random).Run();
    shown.push_back({batch ? "reliability batch row" : "Monte Carlo rows of all cycles", rows.text});
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One thread: the fuzzing runs several jobs side by side.
  setenv("LAYRIX_THREADS", "1", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const LayrixDocData fresh;
  LayrixDocData doc = fresh;
  std::string error;
  HeldOnReading held;
  if (!ReadProjectBytes(std::string_view(reinterpret_cast<const char*>(data), size), doc, error, &held))
    return 0;
  RestoreUnstoredMembers(doc, held);  // as the program does after every read
  doc.LoadSpectrum = 0;
  if (!WithinTimeLimit(doc)) return 0;
  StoredTexts stored;
  projectfile::Serialize(stored, std::as_const(doc), kProjectFileVersion);

  KeptMessages messages;
  WorkerProgress progress;
  StillClock clock;
  DamageServices services;
  services.progress = &progress;
  services.clock = &clock;
  services.messages = &messages;
  EngineRuns runs(services);
  OutputLoadHooks hooks;
  hooks.messages = &messages;
  hooks.springDeflectionAllowed = [](const LayrixDocData& d, const OutputWork&) {
    LayrixDocData copy = d;
    return RunSpringDeflectionCheck(copy, false, LayeredElasticEngine::Shared());
  };
  OutputWork work;
  OutputViewData view;
  RefusalHeard refusal;
  OutputUpdate update(work, view, runs, &refusal, hooks);
  update.InitialUpdate(doc);

  std::vector<Shown> shown = {{"fatigue result", ShownResultText(work, true)},
                              {"rutting result", ShownResultText(work, false)},
                              {"fatigue result text", work.m_strFatigueResult},
                              {"rutting result text", work.m_strRutResult},
                              {"overlay limit", view.basic.m_strOverlayLimit},
                              {"overlay note", view.basic.m_strOverlayNote}};
  for (const auto& row : work.m_strTable)
    for (const std::string& cell : row) shown.push_back({"results table", cell});
  const ReportSource source{doc, work, view, "01/02/24", "fuzz.txt"};
  for (int kind : {kDamageReport, kReliabilityReport, kLifeSummaryReport}) {
    ReportSink report(ReportSeparator(view.m_nExportFormat));
    WriteDesignReport(report, source, kind);
    shown.push_back({"report of kind " + std::to_string(kind), report.Str()});
  }
  RecordingPdfPage page;
  DrawPdfDesignSummary(page, CollectDesignSummary(doc, work, "fuzz"), {});
  for (const PdfCall& call : page.Calls()) shown.push_back({"PDF design summary", call.text});

  // The rows of the runs that follow a damage run: none after a run the
  // engine refused (a batch case whose run is refused writes no row, and a
  // Monte Carlo cycle would meet the same refusal, often only after the
  // engine's whole work bound).
  if (!refusal.refused) AddRunRows(work, view, services, shown);
  for (const std::string& text : messages.texts) shown.push_back({"message box", text});

  for (const Shown& text : shown) ExpectValued(text, stored.all);
  return 0;
}
