#pragma once
// The output view's update as the program runs it, over the real engine, with
// the services of a test run (support/RunServices.h).

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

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

// The damage of every model, as the output's first update computes it for
// a project.
struct Damages {
  std::vector<double> fatigue, rutting;
  bool operator==(const Damages&) const = default;
  friend void PrintTo(const Damages& d, std::ostream* os) {
    *os << "fatigue " << testing::PrintToString(d.fatigue) << ", rutting " << testing::PrintToString(d.rutting);
  }
};
inline Damages OutputDamages(LayrixDocData d) {
  RealOutput output;
  EXPECT_TRUE(output.update.InitialUpdate(d));
  return {output.work.m_dFatigueDamageResult, output.work.m_dRutDamageResult};
}

}  // namespace fixture
