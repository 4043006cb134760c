#pragma once
// The output view's update as the program runs it, over the real engine, with
// the services of a test run (support/RunServices.h).

#include "output/OutputUpdate.h"
#include "results/OutputRuns.h"
#include "results/OutputViewData.h"
#include "support/RunServices.h"

namespace fixture {

struct RealOutput {
  OutputWork work;
  OutputViewData view;
  Services services;
  EngineRuns runs{services.Get()};
  OutputUpdate update{work, view, runs, nullptr, {&services.messages, {}}};
};

}  // namespace fixture
