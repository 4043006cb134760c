#include "structure/StructureDefaults.h"

#include "engine/SiltClay.h"

namespace {

constexpr double kBaseModulus[3] = {20000, 30000, 25000};
constexpr double kSubbaseModulus[4] = {20000, 18000, 15000, 12000};

struct Texture {
  int soilClass;
  double clay, silt;  // percent
};

// Each textural class at a point inside its own region of the texture
// triangle; the AASHTO and Unified classes at a texture typical of them.
constexpr Texture kTextures[] = {
    {0, 2, 3},    {1, 3, 5},    {2, 6, 12},   {3, 8, 25},   {40, 15, 25}, {4, 18, 40},  {5, 8, 65},
    {42, 18, 65}, {41, 5, 88},  {6, 27, 13},  {7, 25, 35},  {8, 25, 55},  {9, 42, 6},   {10, 35, 55},
    {11, 60, 20},
    // AASHTO A-1-a .. A-7-6
    {12, 2, 5},   {13, 3, 8},   {14, 2, 5},   {15, 8, 20},  {16, 8, 25},  {17, 15, 20}, {18, 18, 20},
    {19, 12, 50}, {20, 10, 60}, {21, 30, 40}, {22, 40, 45}, {23, 50, 35},
    // Unified GW .. Pt
    {24, 2, 3},   {25, 2, 3},   {26, 5, 20},  {27, 15, 15}, {28, 2, 4},   {29, 2, 4},   {30, 6, 25},
    {31, 20, 15}, {32, 10, 65}, {33, 30, 40}, {34, 25, 50}, {35, 35, 55}, {36, 55, 35}, {37, 40, 45},
    {38, 20, 40},
};
constexpr Texture kLoam = {4, 18, 40};

}  // namespace

double AggregateClassModulus(int layerType, int classCode) {
  if (layerType == 2 && classCode >= 0 && classCode < 3) return kBaseModulus[classCode];
  if (layerType == 3 && classCode >= 0 && classCode < 4) return kSubbaseModulus[classCode];
  return 0;
}

double ResistanceFactor(int, int) { return 1.0; }

double DefaultPackedSoilTexture(int soilClass) {
  for (const Texture& t : kTextures)
    if (t.soilClass == soilClass) return PackTwoPercents(t.clay, t.silt);
  return PackTwoPercents(kLoam.clay, kLoam.silt);
}
