#include "output/ToolLaunchers.h"

#include <algorithm>

#include "engine/FormulasSteps.h"
#include "models/Serviceability.h"

namespace {

double SubgradeDesignModulus(const LayrixDocData& d) {
  const int level = std::clamp(d.StrucMode, 0, 2), layer = std::clamp(d.m_EvalLayer, 0, 4);
  return d.m_LevelProps[level][4][0][layer];
}

}  // namespace

OverlayPsrInputs OverlayPsrInputsOfDesign(const LayrixDocData& d) {
  return OverlayPsrInputsOf(d, SubgradeDesignModulus(d));
}

std::optional<double> OverlayPsrAtAge(const LayrixDocData& d) {
  return ComputeOverlayPsr(OverlayPsrInputsOfDesign(d)).psr;
}

int StepPsrAge(int age, int delta) {
  return std::clamp(static_cast<int>(SnapToStep(delta, age, 0.0, 20.0, 1.0)), 1, 20);
}

