#pragma once
// The project's batch ranges by batch variable: 0-3 the thickness of layers
// 1-4, 4-7 their COVs, 8-12 the first-season modulus of layers 1-5, 13-17
// their COVs (the numbering of engine/Batch.h). Each row holds its vary
// flag, Begin, End and Incr.; thicknesses in inches, moduli in psi, COVs in
// percent.

#include <type_traits>

#include "app/LayrixDocData.h"

template <class Int, class Real>
struct BatchRowRef {
  Int* vary;
  Real *begin, *end, *incr;
};

// The row of variable i (0..17) of a project, const or not.
template <class Doc>
auto BatchRowOf(Doc& d, int i) {
  using Int = std::remove_reference_t<decltype(d.m_OutputInt7[0])>;
  using Real = std::remove_reference_t<decltype(d.m_OutputValue2[0])>;
  using R = BatchRowRef<Int, Real>;
  if (i < 4) return R{&d.m_OutputInt7[i], &d.m_OutputValue2[i], &d.m_OutputValue3[i], &d.m_OutputValue4[i]};
  if (i < 8) {
    const int k = i - 4;
    return R{&d.m_OutputInt8[k], &d.m_OutputValue5[k], &d.m_OutputValue6[k], &d.m_OutputValue7[k]};
  }
  if (i < 13) {
    const int k = i - 8;
    return R{&d.m_OutputInt10[k], &d.m_OutputValue8[k], &d.m_OutputValue9[k], &d.m_OutputValue10[k]};
  }
  const int k = i - 13;
  return R{&d.m_OutputInt11[k], &d.m_OutputValue11[k], &d.m_OutputValue12[k], &d.m_OutputValue13[k]};
}

// The variable of a thickness row (layer 0..3) or a modulus row (layer
// 0..4) for the vary choice (0 the values, 1 their COVs).
inline int ThicknessVariable(int varyChoice, int layer) { return 4 * varyChoice + layer; }
inline int ModulusVariable(int varyChoice, int layer) { return 8 + 5 * varyChoice + layer; }
