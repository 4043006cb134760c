#pragma once
// The seasonal moduli and Poisson's ratios of an asphalt layer at the Basic
// and Intermediate levels, from its mix at the season's pavement
// temperature. The structure's refresh and the HMA mix dialog's openers
// (the structure view, its pages and the output view) recompute them here.

#include "app/LayrixDocData.h"

// The mix record a layer's moduli come from: the last lift of a single
// asphalt layer, else the layer's own.
int AsphaltMixRecord(const LayrixDocData& d, int layer);

// The row of m_DepthPaveT holding an asphalt layer's seasonal pavement
// temperatures (the user-entered rows with user climate data).
int PavementTempRow(const LayrixDocData& d, int layer);

// The modulus (psi) of old HMA from deflection tests at a pavement
// temperature: log10 of the modulus in ksi is a line over the temperature,
// less 2 % per reduction step unless the mean modulus is used.
double DeflectionTestModulus(const LayrixDocData& d, double temperature);

// Asphalt layer `layer` (0..3; any other type is left alone): its binder
// volumes recomputed, then per season the mix modulus at the season's
// pavement temperature; Basic modulus = the mix modulus (old HMA shifted to
// 77 F), Intermediate = the same or, for old HMA with moduli from deflection
// tests, the tests' curve at that temperature, at least the Basic one;
// Poisson's ratios of the mix. A layer without a binder (code 59) has no
// modulus yet: 0 at both levels.
void UpdateAsphaltSeasonModuli(LayrixDocData& d, int layer);
