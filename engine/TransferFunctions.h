#pragma once
// The fatigue and rutting transfer functions of the damage runs and the Monte
// Carlo cycles: allowed repetitions from a critical strain, the fatigue
// coefficient variant, the low-strain limits and the weight of a time step.
// Strains in in./in. as the engine gives them (tension negative, compression
// positive); moduli in psi; allowed repetitions in millions.

struct OutputWork;

// Weight of a step's damage: the season's share of the year in seasonal runs,
// 1/52 (0.019230769230769232) for a week.
inline constexpr double kWeekWeight = 1.0 / 52;
double StepWeight(const OutputWork& w, int season);

// The damage a load adds: its weighted repetitions `share` (step weight x
// repetitions) over the allowed repetitions. No repetitions add no damage,
// even on a layer that one pass would fail (allowed 0: 0 / 0 has no value);
// otherwise a layer that fails at once takes an infinite damage.
double DamageIncrement(double share, double allowed);

// Coefficient variant of fatigue model j: 1 when the asphalt thickness
// m_dAsphaltH is at or below the model's threshold, else 0.
int FatigueVariant(const OutputWork& w, int model);

// Allowed repetitions of fatigue model j at lift L (millions):
// floor(E^K3 tension^K2 K1 C) x 1e-6 with the variant's K1, K2, K3 from
// m_FatigueK and the lift's C from m_FatigueC; `tension` positive. A strain so
// large that the repetitions floor to 0 gives 0: the lift fails at once.
double FatigueAllowed(const OutputWork& w, int model, int variant, int lift, double modulus, double tension);

// Allowed repetitions of rutting model m (millions): floor(eps^K2 F K1) x 1e-6
// with F the model's factor chosen by m_nRutFactorSel.
double RutAllowed(const OutputWork& w, int model, double verticalStrain);

// Whether a microstrain counts against the low-strain limits: the
// load-spectrum runs leave out a strain exactly at the limit, the standard-
// axle runs count it.
bool FatigueStrainCounts(double microstrain, double limit, bool loadSpectrum);
bool RutStrainCounts(double microstrain, double limit, bool loadSpectrum);
