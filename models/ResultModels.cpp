/*
 * Runs the rut-depth and overlay serviceability models on the working members and writes their
 * results back there. The rut-depth path sets up the Summer moduli, builds a layer stack, runs the
 * elastic engine for the responses and feeds these to the formula; a failure at any stage gives no
 * value.
 */
#include "models/ResultModels.h"

#include "base/Numbers.h"
#include "engine/DamageSetUp.h"
#include "engine/LayeredElastic.h"
#include "engine/OutputWork.h"
#include "models/Serviceability.h"

namespace {
constexpr int kSummer = 4;
}  // namespace

std::optional<double> KimRepetitionsOfDesign(OutputWork& w, LayeredElasticEngine& engine) {
  // The Summer design moduli, as the Summer step of a run sets them up (the
  // means with mean values on).
  ComputeSeasonDesignModuli(w, kSummer);
  double E[5], nu[5];
  for (int l = 0; l < 5; ++l) {
    // Read only after the set-up call above, which is given the same season.
    E[l] = w.m_dDesignE[kSummer][l];
    nu[l] = w.m_dSeasonNu[0][l];
  }
  const auto stack = BuildKimLayerStack(w.m_nDeepestAsphaltLayer, w.m_nEvalLayer, E, w.m_dStructureH, nu,
                                        w.m_dGoverningE, w.m_dEquivThickness);
  if (!stack) return std::nullopt;
  const auto responses = RunKimEngine(*stack, w.m_dEquivThickness, w.m_engOption, engine);
  if (!responses) return std::nullopt;
  KimInputs in;
  in.rutDepth = w.m_dKimRutDepth;
  in.coefs = w.m_KimRutCoefs;
  in.hAC = w.m_dEquivThickness;
  in.tAnnual = w.m_dAnalysisTemp;
  in.eAC = w.m_dGoverningE;
  in.eSG = w.m_dKimESG;
  in.kv = w.m_dKimKV;
  return KimAllowedRepetitions(in, *responses);
}

void ResultModels::ComputeKimRutting(OutputWork& w) {
  const auto n = KimRepetitionsOfDesign(w, engine_ ? *engine_ : LayeredElasticEngine::Shared());
  // Zero stands for no result, so a refused stack or engine run replaces an earlier value.
  w.m_dKimAllowedTraffic = n ? RoundTo(true, *n, 4) : 0.0;
}

void ResultModels::ComputeOverlayPSR(OutputWork& w) {
  // For other designs the PSR members keep what they held.
  if (!w.m_bOverlay) return;
  OverlayPsrInputs in;
  in.age = w.m_nPredictionYear;
  in.mill = w.m_bOverlayMill != 0;
  in.thickness = w.m_dNewHmaThickness;
  // From psi to ksi: 7,500 becomes 7.5.
  in.soilModulusKsi = w.m_dKimESG * 0.001;
  in.dailyEsal = w.m_dDailyEsal;
  const OverlayPsr psr = ComputeOverlayPsr(in);
  w.m_nPSRYear = psr.year;
  w.m_dOverlayPSR = psr.psr.value_or(0.0);
  w.m_OverlayPSRCoefs[0] = psr.coefficients.psrInitial;
  w.m_OverlayPSRCoefs[1] = psr.coefficients.a;
  w.m_OverlayPSRCoefs[2] = psr.coefficients.b;
  w.m_OverlayPSRCoefs[3] = psr.coefficients.c;
}

IResultModels& DefaultResultModels() {
  // Made without an engine of its own, so its rut-depth runs go to the shared one.
  static ResultModels models;
  return models;
}
