#pragma once
// The sieves of aggregate gradations, from the 62.5 mm (2½") sieve down to
// the 0.038 mm (#400) sieve, indexed 0..25; index 26 is the empty entry.

#include <string>

// The sieve's name: its opening in millimetres when metric, else the US name
// (2½" ... 1/4", then #4 ... #400). Index 26, and any index outside 0..26,
// gives the empty text.
std::string SieveName(bool metric, int index);

// The opening of sieve 0..25 in millimetres; 0 for any other index.
double SieveOpeningMm(int index);
