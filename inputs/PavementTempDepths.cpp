/*
 * Works out one depth in the HMA for each of four layer slots, either as a fraction of a thickness
 * or as a typed constant. ComputeTempDepths does this directly on the project. For editing,
 * PavementDepthsOf copies the project into a PavementDepths, the edit functions and
 * UpdatePavementDepths change only that copy, and TakeBackPavementDepths writes it back. With one
 * depth for all layers only slot 0 is kept current, so ConfirmPavementDepths must spread it before
 * the copy is written back.
 */
#include "inputs/PavementTempDepths.h"

#include <algorithm>

namespace {

constexpr double kThird = 1.0 / 3.0;
constexpr const char* kOutsideLayer = "Depth must be in the HMA layer.";
// The message as the program has always spelled it.
constexpr const char* kAboveLayer = "DDepth must be in the HMA layer.";
constexpr const char* kNegative = "Depth must be greater than zero.";

double FractionOf(DepthOption option) {
  return option == kDepthHalf ? 0.5 : option == kDepthThird ? kThird : 0.0;
}

}  // namespace

DepthOption DepthOptionOf(double fraction) {
  // Exact comparison works because 0.5 has an exact binary form. A third does not, so it is told
  // from the 0 of a constant by a threshold.
  if (fraction == 0.5) return kDepthHalf;
  return fraction <= 0.3 ? kDepthConstant : kDepthThird;
}

int TempDepthLastLayer(const LayrixDocData& d) {
  // The result is an index, held to 3 because there are four slots.
  return d.m_LastAsphaltLayer > 0 ? std::min(d.m_LastAsphaltLayer, 3) : std::clamp(d.nLifts[0], 0, 3);
}

double TempDepthThickness(const LayrixDocData& d, int layer) {
  return d.m_LastAsphaltLayer > 0 ? d.H[layer] : d.HMALifts[layer];
}

void ComputeTempDepths(LayrixDocData& d) {
  const int last = TempDepthLastLayer(d);
  double top = 0;
  for (int i = 0; i < 4; ++i) {
    const double thickness = TempDepthThickness(d, i);
    if (!d.m_UserTempDepth[i]) d.zT[i] = top + d.m_TempDepthFraction[i] * thickness;
    // Slots past the last layer add no thickness. With layers of 2 and 6 in. at one third, the
    // depths are 0.67 and 2 + 2 = 4 in.
    if (i <= last) top += thickness;
  }
  if (d.SameDepthAllHMA) {
    // Needs the loop finished, since top is now the full thickness: 8 in. at one half puts all
    // four depths at 4 in.
    const double z = d.m_UserTempDepth[0] ? d.zT[0] : d.m_TempDepthFraction[0] * top;
    for (int i = 0; i < 4; ++i) {
      d.m_UserTempDepth[i] = d.m_UserTempDepth[0];
      d.m_TempDepthFraction[i] = d.m_TempDepthFraction[0];
      d.zT[i] = z;
    }
  }
}

PavementDepths PavementDepthsOf(const LayrixDocData& d) {
  PavementDepths p;
  p.lastLayer = TempDepthLastLayer(d);
  p.sameDepth = d.SameDepthAllHMA != 0;
  double top = 0;
  for (int i = 0; i < 4; ++i) {
    p.thickness[i] = i <= p.lastLayer ? TempDepthThickness(d, i) : 0;
    p.top[i] = top;
    // The running top becomes this layer's bottom and the next one's top, so layers never leave a
    // gap.
    p.bottom[i] = top += p.thickness[i];
    p.fraction[i] = d.m_TempDepthFraction[i];
    p.constant[i] = d.m_UserTempDepth[i] != 0;
    p.z[i] = d.zT[i];
    p.defaultZ[i] = p.top[i] + p.thickness[i] / 3;
  }
  p.total = top;
  return p;
}

void TakeBackPavementDepths(LayrixDocData& d, const PavementDepths& p) {
  d.SameDepthAllHMA = p.sameDepth ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    d.m_UserTempDepth[i] = p.constant[i] ? 1 : 0;
    // A constant is stored with fraction 0, which DepthOptionOf reads back as a constant.
    d.m_TempDepthFraction[i] = p.constant[i] ? 0.0 : p.fraction[i];
    d.zT[i] = p.z[i];
  }
}

std::vector<std::string> UpdatePavementDepths(PavementDepths& p) {
  std::vector<std::string> messages;
  if (p.sameDepth) {
    if (!p.constant[0]) {
      p.z[0] = p.fraction[0] * p.total;
    } else if (p.z[0] < 0) {
      p.z[0] = 0;
      messages.push_back(kNegative);
    } else if (p.z[0] > p.total) {
      p.z[0] = p.total;
      messages.push_back(kOutsideLayer);
    }
    return messages;
  }
  // Typed depths are pulled to the nearest face of their own layer, with a message; slots past the
  // last layer are left alone.
  for (int i = 0; i <= p.lastLayer; ++i) {
    if (!p.constant[i]) {
      p.z[i] = p.top[i] + p.fraction[i] * p.thickness[i];
    } else if (p.z[i] < p.top[i]) {
      p.z[i] = p.top[i];
      messages.push_back(kAboveLayer);
    } else if (p.z[i] > p.bottom[i]) {
      p.z[i] = p.bottom[i];
      messages.push_back(kOutsideLayer);
    }
  }
  return messages;
}

void ChooseDepthOption(PavementDepths& p, int layer, DepthOption option) {
  const double base = p.sameDepth ? 0 : p.top[layer];
  const double scale = p.sameDepth ? p.total : p.thickness[layer];
  p.fraction[layer] = FractionOf(option);
  p.constant[layer] = option == kDepthConstant;
  // Choosing the constant option keeps the present depth as the starting value.
  if (!p.constant[layer]) p.z[layer] = base + scale * p.fraction[layer];
}

std::string TypeDepth(PavementDepths& p, int layer, double inches) {
  const double low = p.sameDepth ? 0 : p.top[layer];
  // std::clamp requires low not to exceed high, which a negative thickness would otherwise break.
  const double high = std::max(low, p.sameDepth ? p.total : p.bottom[layer]);
  p.constant[layer] = true;
  p.fraction[layer] = 0;
  p.z[layer] = std::clamp(inches, low, high);
  return inches < low || inches > high ? kOutsideLayer : "";
}

std::vector<std::string> RestoreDefaultDepths(PavementDepths& p) {
  p.sameDepth = false;
  for (int i = 0; i < 4; ++i) {
    p.z[i] = p.defaultZ[i];
    p.fraction[i] = kThird;
    p.constant[i] = false;
  }
  // Runs after sameDepth is cleared, so that each layer is placed by its own third and not by the
  // total thickness.
  return UpdatePavementDepths(p);
}

void ConfirmPavementDepths(PavementDepths& p) {
  if (!p.sameDepth) return;
  for (int i = 1; i < 4; ++i) {
    p.constant[i] = p.constant[0];
    p.fraction[i] = p.fraction[0];
    p.z[i] = p.z[0];
  }
}

void CancelPavementDepths(PavementDepths& p, const PavementDepths& atOpening) {
  // Only the depths return to their opening values; the fractions, constant flags and sameDepth
  // keep their edits.
  std::copy(std::begin(atOpening.z), std::end(atOpening.z), std::begin(p.z));
}
