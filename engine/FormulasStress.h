#pragma once
// Stresses at a point of the layered structure: principal stresses of a
// stress state, geostatic (overburden) stresses, and the equivalent thickness
// of a stack of layers. Stresses in psi (compression positive), thicknesses in
// inches, unit weights in psi per inch.

// The principal stresses, largest first. Normal stresses below 0 count as 0;
// shear stresses below 0.001 in magnitude count as 0; when the magnitudes of
// the three shear stresses sum to less than 0.01 the normal stresses are the
// principal ones. With clamp set, results below 0 become 0.
void PrincipalStresses(int clamp, double sx, double sy, double sz, double txy, double txz,
                       double tyz, double& largest, double& middle, double& smallest);

// Geostatic stresses at the top (position 0), middle (1) or bottom (2) of
// structure layer 2, 3 or 4 (layer argument 1, 2 or 3), or, in percent mode,
// at `position` percent of that layer's thickness. h and unitWeight hold
// layers 1..4, k0 the at-rest coefficients of layers 2..4. Both horizontal
// stresses are K0 times the vertical one. The case is chosen by 3 * layer +
// position - 3 (so position 3 of a layer is the top of the next); an index
// outside 0..8, or in percent mode a layer outside 1..3, writes nothing.
void OverburdenStresses(const double h[4], const double unitWeight[4], const double k0[3], int layer,
                        int position, double& depth, double& horizontalX, double& horizontalY,
                        double& vertical, bool percentMode);

// The equivalent thickness of layers 0..n (n 0..3, held to that range) by
// Odemark's transformation: top-down in the material of layer 0, bottom-up in
// that of layer n. With n = 0 the result is h[0] and no modulus is read.
double EquivalentThickness(int n, const double h[4], const double moduli[], const double poisson[],
                           bool topDown);
