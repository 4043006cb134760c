#pragma once
// Small FWD test tables for the table and evaluation suites.

#include <initializer_list>

#include "tools/FwdTable.h"

struct FwdTestRow {
  double time, temperature, load, d0, d12, d24, d36;
  int nearCrack = 0;
};

inline FwdTable MakeFwdTable(std::initializer_list<FwdTestRow> rows) {
  FwdTable t;
  for (const FwdTestRow& r : rows) {
    t.nearCrack.Add(r.nearCrack);
    for (double v : {r.time, r.temperature, r.load, r.d0, r.d12, r.d24, r.d36, kFwdMissing}) t.values.Add(v);
    t.comments.Add("");
  }
  return t;
}

// Three tests in July on a plastic subgrade, 6 in. of asphalt not on soil,
// AADT 5000 both ways, no milling, no overlay. Expected results are from an
// independent evaluation of the same formulas in Python.
inline FwdTable ThreeJulyTests() {
  return MakeFwdTable({{10.5, 70, 9.0, 30, 22, 14, 8}, {11.25, 75, 9.5, 34, 25, 16, 9}, {13.0, 80, 8.8, 26, 19, 12, 7}});
}
inline DoubleArray ThreeJulyVector() { return {60, 80, 6, -0.015, 0, 0, 5000, 0.11}; }
