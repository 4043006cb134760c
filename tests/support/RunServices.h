#pragma once
// The services of a damage, Monte Carlo or batch run in a test: progress that
// records and can cancel, the stepping clock, the strict message recorder, an
// engine and the run's data files of its own.

#include "engine/Damage.h"
#include "engine/LayeredElastic.h"
#include "reports/RunDataFiles.h"
#include "support/Fakes.h"

namespace fixture {

struct Services {
  RecordingProgress progress;
  StepClock clock;
  MessageRecorder messages;
  LayeredElasticEngine engine;
  RunDataFiles files;
  DamageServices Get() { return {&engine, &progress, &clock, &messages, &files}; }
};

}  // namespace fixture
