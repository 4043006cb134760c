#pragma once
// An integer and its digits in a small base (2..10); digits[i] is the
// coefficient of base^i. The evaluation points of the output keep the depth
// location of each layer as a base-3 digit of one code.

// Writes the nDigits lowest digits of value into digits when value >= 0,
// nDigits >= 1 and value < base^nDigits (otherwise writes nothing), and
// returns the number of digits value has (1 for 0, 0 for a negative value);
// -1 when the base is outside 2..10.
int ToBaseDigits(int base, int value, int digits[], int nDigits);

// The value of nDigits digits; 0 when nDigits < 1; -1 when the base is
// outside 2..10, a digit lies outside 0..base-1, or the value exceeds the
// int range.
int FromBaseDigits(int base, const int digits[], int nDigits);
