#pragma once
// Asphalt mixture formulas: the dynamic modulus and Poisson's ratio of a mix,
// binder volumes, performance-grade temperatures and temperature shifts of a
// modulus. Temperatures in degrees Fahrenheit, moduli in psi.

// The sigmoidal dynamic modulus predictive equation with the binder viscosity
// from its viscosity-temperature line. mix[13]: 0 percent retained on the
// 3/4-in. sieve, 1 on the 3/8-in., 2 on the No. 4, 3 percent passing the No.
// 200, 5 air voids Va (%), 9 effective binder volume Vbeff (%), 10 loading
// frequency (Hz), 11 and 12 the viscosity-temperature intercept A and slope
// VTS (entries 4, 6, 7, 8 are not read). c[16] the equation's coefficients.
// The modulus is capped at 5,000,000 psi; the Poisson's ratio follows from it.
void MixModulusAndPoisson(double temperature, const double mix[13], const double c[16],
                          double& modulus, double& poisson);

// Total and effective binder volume of a mix in percent (2 decimals) from the
// binder content Pb, air voids Va and absorbed binder Pba (percent) and the
// specific gravities of binder Gb and aggregate Gsb.
double BinderVolumePercent(double pb, double va, double pba, double gb, double gsb);
double EffectiveBinderVolumePercent(double pb, double va, double pba, double gb, double gsb);

// High (46..82) or low (-10..-46) temperature in degrees Celsius of a
// performance-grade binder code 14..56; 0 for codes that name no grade.
int BinderGradeTemperature(bool high, int binderCode);

// With apply set: the modulus shifted by the factor 10^c of the temperature
// (c = -0.8 up to 20 F, -0.23 above 120 F, else 0.0057 T - 0.914).
double ApplyModulusTempShift(bool apply, double modulus, double temperature);

// The modulus of a cold in-place recycled or full-depth reclaimed layer at a
// temperature, reduced by a percentage.
double HmaModulusAtTemperature(double temperature, double reductionPercent);
