#include "base/BaseDigits.h"

#include <climits>
#include <cstdint>

int ToBaseDigits(int base, int value, int digits[], int nDigits) {
  if (base < 2 || base > 10) return -1;
  if (value < 0) return 0;

  // The digit count by integer division: a logarithm ratio such as
  // ln 243 / ln 3 comes out just below the whole number and loses a digit.
  int count = 1;
  for (int rest = value / base; rest > 0; rest /= base) ++count;

  // Digits are written only when the value fits them. A value of exactly
  // base^nDigits needs nDigits + 1 digits: writing base - 1 into every place,
  // as a test of base^nDigits >= value would, gives a number one below it.
  // A negative value has no digits in a base: nothing is written and the
  // count is 0.
  if (nDigits >= 1 && count <= nDigits) {
    int rest = value;
    for (int k = 0; k < nDigits; ++k) {
      digits[k] = rest % base;
      rest /= base;
    }
  }
  return count;
}

int FromBaseDigits(int base, const int digits[], int nDigits) {
  if (base < 2 || base > 10) return -1;
  if (nDigits < 1) return 0;
  std::int64_t value = 0;
  std::int64_t power = 1;
  for (int i = 0; i < nDigits; ++i) {
    if (digits[i] < 0 || digits[i] >= base) return -1;
    if (digits[i] != 0) {
      if (power > INT_MAX) return -1;
      value += digits[i] * power;
      if (value > INT_MAX) return -1;
    }
    if (power <= INT_MAX) power *= base;
  }
  return static_cast<int>(value);
}
