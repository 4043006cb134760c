/*
 * Each call builds a fresh engine runner over the caller's OutputWork and runs it at once; only
 * the services and the borrowed random source, which must outlive this object, carry over.
 */
#include "results/OutputRuns.h"

#include "engine/Damage.h"
#include "models/ResultModels.h"

EngineRuns::EngineRuns(DamageServices services, platform::CrtRandom* random) : s_(services), random_(random) {
  if (!s_.models) s_.models = &DefaultResultModels();
}

void EngineRuns::CalculateDamage(OutputWork& w) { DamageRunner(w, s_).CalculateDamage(); }
void EngineRuns::CalculateAxleDamage(OutputWork& w) { DamageRunner(w, s_).CalculateAxleDamage(); }
void EngineRuns::RunMonteCarlo(OutputWork& w, const MonteCarloFiles& files) {
  MonteCarloRunner(w, s_, files, random_).Run();
}
void EngineRuns::SimulateSelectedAxle(OutputWork& w, const SelectedAxleOptions& options, SelectedAxleResult& result) {
  SelectedAxleRunner runner(w, options, s_);
  runner.Run(&result);
  // Replaced only after Run has returned, since Run is handed the previous table.
  result = runner.Result();
}
void EngineRuns::RunBatch(OutputWork& w, const BatchSettings& b) { BatchRunner(w, b, s_, random_).Run(); }
