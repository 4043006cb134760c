#include "tools/ui/DeflectionSimRuns.h"

#include "app/LayrixDoc.h"
#include "platform/MessageBox.h"
#include "tools/ui/DeflectionSimDialog.h"

namespace {

// One modal run of the dialog; true after OK, `data` then holds its copies.
bool RunDialog(CLayrixDoc& doc, DeflSimData& data) {
  CDeflectionSimDialog dialog(data);
  dialog.m_WindowName = ProjectCaptureName(&doc);
  if (dialog.DoModal() != cmd::kOk) return false;
  data = dialog.m_Data;
  return true;
}

// Every input phase starts from what the project holds; the project holds
// the values of the last calculation. A failed LWD back-calculation or a
// simulation the engine refused is told once and goes back to the input.
void RunSimulation(CLayrixDoc& doc, DeflSimMode mode) {
  for (;;) {
    DeflSimData input = PrepareDeflSim(doc, mode);
    if (!RunDialog(doc, input)) return;
    DeflSimRun run;
    doc.Edit(DocField::DeflectionSimulation,
             [&](LayrixDocData& d) { run = StoreAndSimulate(d, input, mode, LayeredElasticDeflections()); });
    if (!run.refusal.empty()) {
      platform::MessageBox(run.refusal);
      continue;
    }
    if (run.modulusOutOfRange) {
      platform::MessageBox(kModulusOutOfRangeMessage);
      continue;
    }
    DeflSimData results = PrepareDeflSim(doc, mode);
    results.showResults = true;
    results.results = std::move(run.rows);
    if (!RunDialog(doc, results)) return;
    doc.Edit(DocField::DeflectionSimulation, [&](LayrixDocData& d) { StoreDeflSimUnits(d, results, mode); });
  }
}

}  // namespace

void RunFwdSimulation(CLayrixDoc& doc) { RunSimulation(doc, DeflSimMode::Fwd); }

void RunLwdSimulation(CLayrixDoc& doc) { RunSimulation(doc, DeflSimMode::Lwd); }

bool RunFwdBatchInput(CLayrixDoc& doc) {
  DeflSimData data = PrepareDeflSim(doc, DeflSimMode::FwdBatch);
  if (!RunDialog(doc, data)) return false;
  doc.Edit(DocField::DeflectionSimulation,
           [&](LayrixDocData& d) { StoreDeflSimInputs(d, data, DeflSimMode::FwdBatch); });
  return true;
}
