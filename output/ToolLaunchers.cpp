/*
 * Works out the overlay's serviceability from one inputs record, so the figure at an age and the
 * curve start from the same values, and edits the project record directly around the FWD dialog.
 */
#include "output/ToolLaunchers.h"

#include <algorithm>

#include "engine/FormulasSteps.h"
#include "models/Serviceability.h"

namespace {

constexpr int kFwdParams = 8;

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

// The snap's range starts at 0, so the clamp is what keeps the age at 1 or more.
int StepPsrAge(int age, int delta) {
  return std::clamp(static_cast<int>(SnapToStep(delta, age, 0.0, 20.0, 1.0)), 1, 20);
}

void PrepareFwdDataLaunch(LayrixDocData& d) {
  d.StrucMode = 1;
  DoubleArray& params = d.m_ExtraValueList8;  // the FWD parameters
  // A list that already holds eight values keeps its own eighth.
  if (params.GetSize() < kFwdParams) {
    params.SetSize(kFwdParams);
    params[7] = 0.11;
  }
  params[6] = 2 * d.AADT;
}

void CancelFwdDataLaunch(LayrixDocData& d) {
  if (d.m_ExtraIntList1.GetSize() < 2) d.m_ModulusSource = 0;  // fewer than two FWD tests
}
