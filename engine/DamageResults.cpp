#include "engine/DamageResults.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "engine/DesignLife.h"
#include "engine/OutputWork.h"
#include "engine/RunServices.h"

void SizeResultArrays(OutputWork& w) {
  const size_t f = w.m_FatigueModels.size(), r = w.m_RutModels.size();
  w.m_dFatigueNf.resize(15 * f);
  w.m_dFatigueSeasonDamage.resize(15 * f);
  w.m_dFatigueTotal.resize(3 * f);
  w.m_dFatigueDamage.resize(f);
  w.m_dFatigueDamageResult.resize(f);
  w.m_FatigueVariant.resize(f);
  w.m_FatigueModelLayer.resize(f);
  w.m_dRutNr.resize(15 * r);
  w.m_dRutSeasonDamage.resize(15 * r);
  w.m_dRutTotal.resize(3 * r);
  w.m_dRutDamage.resize(r);
  w.m_dRutDamageResult.resize(r);
}

namespace {

// The damage of a sum of weighted repetitions over allowed ones (millions)
// under the design traffic, to 3 significant digits. No traffic does no
// damage, even to a layer that one pass would fail (0 x infinity has no
// value). A sum without a finite value (+infinity and -infinity met, or a
// season of no allowed repetitions at all) is a layer failed at once:
// +infinity, never NaN.
double DesignDamage(double traffic, double sum) {
  if (traffic == 0) return 0.0;
  if (!std::isfinite(sum)) return std::numeric_limits<double>::infinity();
  return RoundTo(true, traffic * 1e-6 * sum, 3);
}

bool IsPlusInfinity(double v) { return std::isinf(v) && v > 0; }

}  // namespace

void TotalsToDamage(OutputWork& w) {
  const double t = w.m_dDesignTraffic;
  for (double& v : w.m_dFatigueTotal) v = DesignDamage(t, v);
  for (double& v : w.m_dRutTotal) v = DesignDamage(t, v);
}

void FillResultsPerModel(OutputWork& w) {
  for (size_t j = 0; j < w.m_FatigueModels.size(); ++j) {
    const int L = std::clamp(w.m_FatigueModelLayer[j], 0, 2);
    w.m_dFatigueDamageResult[j] = w.m_dFatigueTotal[3 * j + L];
    w.m_dFatigueDamage[j] = w.m_dFatigueDamageResult[j];
  }
  const int e = std::clamp(w.m_nEvalLayer, 1, 3);
  for (size_t m = 0; m < w.m_RutModels.size(); ++m) {
    w.m_dRutDamageResult[m] = w.m_dRutTotal[3 * m + e - 1];
    w.m_dRutDamage[m] = w.m_dRutDamageResult[m];
  }
}

void ComputeSeasonPercentages(OutputWork& w) {
  const double t = w.m_dDesignTraffic;
  auto percentages = [&](std::vector<double>& season, std::vector<double>& total, int models, int L0,
                         int L1, int offset) {
    for (int j = 0; j < models; ++j)
      for (int L = L0; L <= L1; ++L) {
        double& tot = total[3 * j + L - offset];
        if (!std::isfinite(tot)) {
          // A strain so large that a single pass fails the layer: the seasons
          // with such a pass (+infinity) share the damage and every other
          // season shows 0. A total without a value (NaN: +infinity and
          // -infinity met) is taken the same way, where the plain rule would
          // give no shares and leave the sums as they are, infinities and NaN
          // that no cell can show; with no season at +infinity all show 0.
          int n = 0;
          for (int s = 0; s < 5; ++s) n += IsPlusInfinity(season[OutputWork::DamageIndex(j, s, L - offset)]);
          for (int s = 0; s < 5; ++s) {
            double& v = season[OutputWork::DamageIndex(j, s, L - offset)];
            v = IsPlusInfinity(v) ? RoundTo(false, 100.0 / n, 1) : 0.0;
          }
        } else if (tot > 0.0) {
          for (int s = 0; s < 5; ++s) {
            double& v = season[OutputWork::DamageIndex(j, s, L - offset)];
            v = RoundTo(false, (100.0 / tot) * v, 1);
          }
        }
        tot = DesignDamage(t, tot);
      }
  };
  percentages(w.m_dFatigueSeasonDamage, w.m_dFatigueTotal, static_cast<int>(w.m_FatigueModels.size()), 0,
              w.m_nLastHmaLayer, 0);
  percentages(w.m_dRutSeasonDamage, w.m_dRutTotal, static_cast<int>(w.m_RutModels.size()),
              w.m_nLastHmaLayer + 1, w.m_nLastThickLayer, 1);
}

void FormatDamageResults(OutputWork& w, IResultModels* models) {
  if (!w.m_bResultsEnabled) return;
  w.m_strFatiguePrefix = " ";
  w.m_strRutPrefix = " ";
  w.m_strKimPrefix = "";
  const double t = w.m_dDesignTraffic;
  const int j = std::clamp(w.m_nFatigueModelShown, 0, std::max(0, static_cast<int>(w.m_FatigueModels.size()) - 1));
  const int m = std::clamp(w.m_nRutModelShown, 0, std::max(0, static_cast<int>(w.m_RutModels.size()) - 1));
  const bool rut = w.m_bRutEvaluation && !w.m_RutModels.empty();
  bool fatigueFailed = false, rutFailed = false;
  if (!w.m_bRutRelCancelled) {
    const int lift = w.m_FatigueModels.empty() ? 0 : std::clamp(w.m_FatigueModelLayer[j], 0, 2);
    w.m_dFatigueResult = w.m_FatigueModels.empty() ? 0 : w.m_dFatigueTotal[3 * j + lift];
    w.m_dRutResult = rut ? w.m_dRutTotal[3 * m + std::clamp(w.m_nEvalLayer, 1, 3) - 1] : 0;
    if (models) models->ComputeKimRutting(w);
    w.m_dKimResult = w.m_dKimAllowedTraffic > 0 ? RoundTo(false, t / w.m_dKimAllowedTraffic, 2) : 0;
    fatigueFailed = std::isinf(w.m_dFatigueResult);
    rutFailed = std::isinf(w.m_dRutResult);
    if (!w.m_bShowDamage) {
      auto life = [&](double damage, std::string& prefix) {
        // A layer that fails at the first pass has no life left.
        if (std::isinf(damage)) return 0.0;
        const ShownLife shown =
            CapLife(YearsToFailure(t, w.m_dTrafficBase, w.m_dGrowthRate, damage, w.m_bCompoundGrowth));
        if (shown.prefix[0] == '>') prefix = ">";
        return shown.years;
      };
      w.m_dFatigueResult = life(w.m_dFatigueResult, w.m_strFatiguePrefix);
      w.m_dRutResult = rut ? life(w.m_dRutResult, w.m_strRutPrefix) : 0;
    w.m_dKimResult = w.m_dKimAllowedTraffic > 0 ? life(w.m_dKimResult, w.m_strKimPrefix) : 0;
    }
  } else {
    w.m_dFatigueResult = w.m_dRutResult = w.m_dKimResult = 0;
  }
  const int sd = w.m_bShowDamage ? 1 : 0;
  w.m_strFatigueResult = fatigueFailed ? "Failed" : DoubleToText(false, w.m_dFatigueResult, 2 * sd, 1 - sd, false);
  w.m_strRutResult =
      !rut ? "" : rutFailed ? "Failed" : DoubleToText(false, w.m_dRutResult, 2 * sd, 1 - sd, false);

  for (int s = 0; s < 5; ++s)
    for (int L = 0; L <= w.m_nLastThickLayer; ++L) w.m_dShownStrain[s][L] = RoundTo(true, w.m_dShownStrain[s][L], 4);

  if (models) models->ComputeOverlayPSR(w);
  if (w.m_bBatchRun || w.m_bSelectedAxleRun || w.m_nResultView >= 3) return;
  const int view = w.m_nResultView;
  // No cell is written from a value that is not finite, which DoubleToText
  // would spell as the run-time does ("1.#INF"). A share is finite once
  // ComputeSeasonPercentages has run; a sum that never became shares shows
  // no share. Allowed repetitions past every number (E^K3 overflowing at a
  // modulus far out) are as unlimited as those of an excluded strain. The
  // engine gives no strain without a value; one would show nothing.
  auto shareText = [](double v) { return std::isfinite(v) ? DoubleToText(false, v, 1, false, false) : std::string("0"); };
  auto allowedText = [](double n) {
    return n < 0.0 || !std::isfinite(n) ? std::string("Infinite") : DoubleToText(true, n, 4, true, true);
  };
  auto strainText = [](double x) {
    return std::isfinite(x) ? DoubleToText(true, x, 4, std::fabs(x) < 1.0, false) : std::string();
  };
  for (int L = 0; L <= w.m_nLastHmaLayer; ++L) {
    for (int s = 0; s < 5; ++s) {
      std::string& cell = w.m_strTable[L][s];
      if (w.m_bForceFatigue || w.m_FatigueModels.empty())
        cell = "0";
      else if (view == 0)
        cell = w.m_bRutRelCancelled ? "0" : shareText(w.m_dFatigueSeasonDamage[OutputWork::DamageIndex(j, s, L)]);
      else if (view == 1)
        cell = strainText(w.m_dShownStrain[s][L]);
      else
        cell = allowedText(w.m_dFatigueNf[OutputWork::DamageIndex(j, s, L)]);
    }
    w.m_strTableRowLabel[L] = view == 1 ? "Horizontal Tension" : "(noncritical strain)";
  }
  for (int L = w.m_nLastHmaLayer + 1; L <= w.m_nLastThickLayer; ++L) {
    for (int s = 0; s < 5; ++s) {
      std::string& cell = w.m_strTable[L][s];
      if (view == 0)
        cell = (!w.m_bRutRelCancelled && rut) ? shareText(w.m_dRutSeasonDamage[OutputWork::DamageIndex(m, s, L - 1)])
                                               : "0";
      else if (view == 1)
        cell = strainText(w.m_dShownStrain[s][L]);
      else
        cell = rut ? allowedText(w.m_dRutNr[OutputWork::DamageIndex(m, s, L - 1)]) : "";
    }
    w.m_strTableRowLabel[L] = "Vertical Compression";
  }
  if (view != 1) {
    w.m_strFatigueCaption = w.m_FatigueModels.empty() ? "" : w.m_FatigueModels[j] + " Fatigue";
    w.m_strRutCaption = rut ? w.m_RutModels[m] + " Rutting" : "";
    // The two rows the shown models' damage comes from carry the models'
    // captions in place of "(noncritical strain)" and "Vertical Compression",
    // so that the page names the model whose results it shows: the fatigue
    // model's critical lift (the row the page always shows) and the rutting
    // layer. Without rutting evaluated that row keeps "Vertical Compression".
    const int lift = w.m_FatigueModels.empty() ? -1 : std::clamp(w.m_FatigueModelLayer[j], 0, 2);
    if (lift >= 0 && lift <= w.m_nLastHmaLayer) w.m_strTableRowLabel[lift] = w.m_strFatigueCaption;
    const int rutRow = w.m_nEvalLayer;
    if (!w.m_strRutCaption.empty() && rutRow > w.m_nLastHmaLayer && rutRow <= std::min(w.m_nLastThickLayer, 3))
      w.m_strTableRowLabel[rutRow] = w.m_strRutCaption;
  }
  if (!w.m_bBatchRun) {
    if (!w.m_bRutRelCancelled) {
      w.m_dFatigueRelShown = j < static_cast<int>(w.m_dFatigueRel.size()) ? w.m_dFatigueRel[j] : 0;
      w.m_dRutRelShown = rut && m < static_cast<int>(w.m_dRutRel.size()) ? w.m_dRutRel[m] : 0;
    } else {
      w.m_dFatigueRelShown = w.m_dRutRelShown = 0;
    }
  }
}
