#include "structure/TrafficInStep.h"

#include <algorithm>
#include <array>

#include "inputs/SpectrumTraffic.h"
#include "structure/DerivedLayerData.h"

namespace {

// The traffic view's structural number, the project left as it was: the
// design thicknesses and the layers' numbers it is worked out through belong
// to the structure, which writes them at its own refresh. Written here at
// every change, they would make a change of one module move another's
// members (and the project's comparison of before and after with them).
double StructuralNumberOfTheStructure(LayrixDocData& d) {
  const auto design = std::to_array(d.m_HDesign);
  const auto numbers = std::to_array(d.m_LayerSN);
  const double structuralNumber = TrafficStructuralNumber(d);
  std::copy(design.begin(), design.end(), d.m_HDesign);
  std::copy(numbers.begin(), numbers.end(), d.m_LayerSN);
  return structuralNumber;
}

}  // namespace

std::string KeepFinishedTrafficInStep(LayrixDocData& d) {
  // Only a finished load spectrum has anything to keep; the structural
  // number is not worked out for any other traffic.
  if (!d.LoadSpectrum || !d.m_TrafficDone) return {};
  switch (KeepFinishedSpectrumInStep(d, StructuralNumberOfTheStructure(d))) {
    case FinishedSpectrumStep::NotFinished: return {};
    case FinishedSpectrumStep::InStep: return kSpectrumInStepLine;
    case FinishedSpectrumStep::Cleared: return kSpectrumUnfinishedLine;
  }
  return {};
}
