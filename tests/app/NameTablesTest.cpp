/*
 * Pins the tables that turn a layer type and a material code into display text, and the rules that
 * derive a soil class, an equivalence factor or a polymer flag from such numbers. The checks call
 * plain functions with literal codes and share no state, so they can run in any order. The same
 * material code means different things under different layer types, so most expectations depend on
 * the pair.
 */
#include "app/NameTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Codes 0 to 11 carry names; the neighbours on both sides, -1 and 12, must give an empty text.
TEST(LayerTypeName, LongAndShortNames) {
  EXPECT_EQ(LayerTypeName(false, 0), "Hot-Mix Asphalt");
  EXPECT_EQ(LayerTypeName(true, 0), "HMA");
  EXPECT_EQ(LayerTypeName(true, 7), "Gdwater");
  EXPECT_EQ(LayerTypeName(false, 9), "Cold-Inplace Recycling");
  EXPECT_EQ(LayerTypeName(true, 10), "SFDR");
  EXPECT_EQ(LayerTypeName(false, 11), "Other");
  EXPECT_EQ(LayerTypeName(false, 12), "");
  EXPECT_EQ(LayerTypeName(true, -1), "");
}

// The two forms differ only for the penetration grades, which lose "Pen.", and for code 59. Unused
// codes between the grade groups read "N/A", not empty.
TEST(MaterialName, BinderTable) {
  struct Case {
    int code;
    const char* longName;
    const char* shortName;
  } cases[] = {
      {0, "AC 2.5", "AC 2.5"},    {4, "AC 40", "AC 40"},        {5, "40/50 Pen.", "40/50"},
      {8, "120/150 Pen.", "120/150"}, {10, "N/A", "N/A"},       {13, "N/A", "N/A"},
      {14, "PG46-34", "PG46-34"}, {16, "PG46-46", "PG46-46"},   {17, "PG52-10", "PG52-10"},
      {28, "PG58-34", "PG58-34"}, {36, "PG64-40", "PG64-40"},   {37, "N/A", "N/A"},
      {38, "PG70-10", "PG70-10"}, {49, "PG76-34", "PG76-34"},   {50, "N/A", "N/A"},
      {52, "PG82-10", "PG82-10"}, {56, "PG82-34", "PG82-34"},   {57, "N/A", "N/A"},
      {58, "N/A", "N/A"},         {59, "Click Here", "undefined"},
  };
  for (const Case& c : cases) {
    // Layer types 0 and 1 must read the same binder table.
    for (int type : {0, 1}) {
      EXPECT_EQ(MaterialName(false, type, c.code), c.longName) << c.code;
      EXPECT_EQ(MaterialName(true, type, c.code), c.shortName) << c.code;
    }
  }
}

// Types 2 and 3 read a code differently: code 2 is ": Cl.5" for the first and ": SelGr" for the
// second. Short names here start with a colon and a space, unlike the binder names.
TEST(MaterialName, AggregateTableBySubbaseOffset) {
  EXPECT_EQ(MaterialName(false, 2, 1), "Druvo Class 6");
  EXPECT_EQ(MaterialName(true, 2, 2), ": Cl.5");
  EXPECT_EQ(MaterialName(false, 3, 0), "Druvo Class 4");
  EXPECT_EQ(MaterialName(true, 3, 2), ": SelGr");
  EXPECT_EQ(MaterialName(false, 3, 58), "Other");
  EXPECT_EQ(MaterialName(true, 2, 59), ": undefined");
  EXPECT_EQ(MaterialName(false, 3, 7), "Multi-Layer");
  EXPECT_EQ(MaterialName(false, 2, 4), "");
  // A code past the ten classes has no entry (the table would be overrun).
  EXPECT_EQ(MaterialName(false, 3, 12), "");
  EXPECT_EQ(MaterialName(false, 2, 30), "");
}

// Types 4 and 5 are soils. Codes 39 and 50 fall in gaps and give an empty text, as do type 6 and
// the codes -1 and 60.
TEST(MaterialName, SoilTableAndOtherTypes) {
  EXPECT_EQ(MaterialName(false, 4, 3), "Sandy Loam (slightly plastic)");
  EXPECT_EQ(MaterialName(true, 5, 3), ": SaL(sp)");
  EXPECT_EQ(MaterialName(false, 4, 12), "AASHTO A-1-a");
  EXPECT_EQ(MaterialName(true, 4, 23), ": A-7-6");
  EXPECT_EQ(MaterialName(false, 5, 24), "Unified GW");
  EXPECT_EQ(MaterialName(true, 5, 38), ": Pt");
  EXPECT_EQ(MaterialName(false, 4, 41), "Silt");
  EXPECT_EQ(MaterialName(true, 4, 42), ": SiL(p)");
  EXPECT_EQ(MaterialName(false, 4, 39), "");
  EXPECT_EQ(MaterialName(false, 4, 50), "");
  EXPECT_EQ(MaterialName(true, 4, 58), ": Other");
  EXPECT_EQ(MaterialName(false, 5, 59), "Click Here");
  EXPECT_EQ(MaterialName(false, 6, 1), "");
  EXPECT_EQ(MaterialName(false, 0, 60), "");
  EXPECT_EQ(MaterialName(false, 0, -1), "");
}

// Several pairs sit on either side of a class border: at 40 silt, clay 20 gives 4 but 21 gives 7;
// at 10 clay, silt 80 gives 5 but 81 gives 41. The results are soil codes of the table above,
// where 41 is "Silt".
TEST(SoilTextureClass, TextureTriangle) {
  struct Case {
    double silt, clay;
    int code;
  } cases[] = {
      {40, 20, 4},  {40, 21, 7},  {5, 3, 1},    {15, 3, 2},   {10, 35, 9},  {10, 25, 6},
      {20, 15, 40}, {20, 5, 3},   {85, 5, 41},  {30, 40, 11}, {45, 10, 4},  {55, 35, 10},
      {55, 25, 8},  {60, 15, 42}, {70, 5, 5},   {50, 30, 7},  {50, 31, 11}, {80, 10, 5},  {81, 10, 41},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoilTextureClass(c.silt, c.clay), c.code) << c.silt << " " << c.clay;
  }
}

// Exact comparison is fine here, since each expected factor is a binary fraction that a double
// holds exactly.
TEST(GranularEquivalentFactor, ByLayerTypeAndSubbaseClass) {
  EXPECT_EQ(GranularEquivalentFactor(0, 28), 2.25);
  EXPECT_EQ(GranularEquivalentFactor(1, 28), 0.0);
  EXPECT_EQ(GranularEquivalentFactor(2, 1), 1.0);
  EXPECT_EQ(GranularEquivalentFactor(3, 1), 0.75);
  EXPECT_EQ(GranularEquivalentFactor(3, 2), 0.5);
  EXPECT_EQ(GranularEquivalentFactor(3, 3), 0.0);
  for (int type : {8, 9, 10}) EXPECT_EQ(GranularEquivalentFactor(type, 0), 1.5);
  EXPECT_EQ(GranularEquivalentFactor(4, 0), 0.0);
}

TEST(IsPolymerBinder, TheModifiedGradesAndUserDefined) {
  int count = 0;
  for (int code = 0; code < 60; ++code) count += IsPolymerBinder(code) ? 1 : 0;
  // Together with the eight codes listed next, this count proves that no other code from 0 to 59
  // is accepted.
  EXPECT_EQ(count, 8);
  for (int code : {28, 29, 34, 35, 36, 41, 42, 58}) EXPECT_TRUE(IsPolymerBinder(code)) << code;
  EXPECT_FALSE(IsPolymerBinder(27));
}

}  // namespace
