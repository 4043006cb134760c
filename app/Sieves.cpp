/*
 * Looks up sieve names and openings in one fixed table, ordered from coarse to fine, so an index
 * means the same sieve in both functions. Index 11, for example, is named 4.75 or #4 and has the
 * opening 4.75.
 */
#include "app/Sieves.h"

#include <array>

namespace {

struct Sieve {
  const char* metric;
  const char* us;
  double openingMm;
};

// The US inch sizes carry '"' as inch mark; ½ and ¼ are single characters.
constexpr std::array<Sieve, 27> kSieves = {{
    {"62.5", "2\u00BD\"", 62.5},  {"50.0", "2\"", 50.0},     {"37.5", "1\u00BD\"", 37.5},
    {"31.5", "1\u00BC\"", 31.5},  {"25.0", "1\"", 25.0},     {"19.0", "3/4\"", 19.0},
    {"16.0", "5/8\"", 16.0},      {"12.5", "1/2\"", 12.5},   {"9.50", "3/8\"", 9.5},
    {"8.00", "5/16\"", 8.0},      {"6.30", "1/4\"", 6.3},    {"4.75", "#4", 4.75},
    {"2.36", "#8", 2.36},         {"2.00", "#10", 2.0},      {"1.18", "#16", 1.18},
    {"0.850", "#20", 0.85},       {"0.600", "#30", 0.6},     {"0.425", "#40", 0.425},
    {"0.300", "#50", 0.3},        {"0.180", "#80", 0.18},    {"0.150", "#100", 0.15},
    {"0.075", "#200", 0.075},     {"0.063", "#230", 0.063},  {"0.053", "#270", 0.053},
    {"0.045", "#325", 0.045},     {"0.038", "#400", 0.038},  {"", "", 0.0},
}};

}  // namespace

std::string SieveName(bool metric, int index) {
  // Index 26 passes this check and yields the empty strings of the last row.
  if (index < 0 || index >= static_cast<int>(kSieves.size())) return {};
  return metric ? kSieves[index].metric : kSieves[index].us;
}

double SieveOpeningMm(int index) {
  // The limit is 25 rather than the table size; the last row holds 0.0 too, so index 26 gives 0
  // either way.
  if (index < 0 || index > 25) return 0.0;
  return kSieves[index].openingMm;
}
