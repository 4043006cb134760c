#pragma once
// The default values the Basic and Intermediate levels of the structure
// start from, by material class. The values are this program's own choice
// (typical values for the classes); a project overrides them at the
// Intermediate and Advanced levels.

// The modulus (psi) of an aggregate class: base classes 0 FDR, 1 Class 6,
// 2 Class 5 (layerType 2); subbase classes 0 Class 4, 1 Class 3, 2 Select
// Granular, 3 Granular (layerType 3). 0 for anything else.
double AggregateClassModulus(int layerType, int classCode);

// The resistance factor of a layer's material (the seasonal multiplier of
// its late spring and summer).
double ResistanceFactor(int layerType, int materialCode);

// The packed clay and silt percentages (engine/SiltClay.h) typical of a soil
// class (textural 0-11 and 40-42, AASHTO 12-23, Unified 24-38); a loam's for
// any other code.
double DefaultPackedSoilTexture(int soilClass);
