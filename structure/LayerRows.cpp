/*
 * Builds the texts of the five layer rows in two passes. The first picks each layer's long and
 * short text by design level, with test results taking the place of the material at level 1, and
 * then lets the special cases of soils and asphalt layers replace them. The second derives the
 * Basic and Intermediate page texts from the finished pair, so it must run last.
 */
#include "structure/LayerRows.h"

#include <algorithm>

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "engine/SiltClay.h"
#include "structure/DefaultStructures.h"
#include "structure/LayerTypes.h"

namespace {

using LT = LayerType;

// By test method (Mr, R-value, DCP, CBR); the design modulus of "Other"
// layers is written as an Mr.
struct TestLabel {
  const char* prefix;
  const char* shortPrefix;
  const char* unit;
  const char* siUnit;
  double siFactor;
};
// Indexed by test method, so the order must match TestMethod. The stored moduli are in ksi;
// 6.894757 turns them into MPa.
constexpr TestLabel kTestLabels[4] = {
    {"Mr = ", ": Mr", " ksi", " MPa", 6.894757},
    {"R-Value = ", ": R", "", "", 1.0},
    {"DCP = ", ": DCP", " mm/blow", " mm/blow", 1.0},
    {"CBR = ", ": CBR", "", "", 1.0},
};
constexpr int kSiltClayMethod = 3;

std::string RemoveAll(std::string s, char c) {
  s.erase(std::remove(s.begin(), s.end(), c), s.end());
  return s;
}

// The short material name inside the parentheses of a test row: without its
// colon, and then without blanks.
std::string BareShortName(const std::string& shortName) {
  // The size differs only when a colon was removed, and then the blanks go too: ": A B" becomes
  // "AB", while "A B" stays.
  const std::string s = RemoveAll(shortName, ':');
  return s.size() == shortName.size() ? s : RemoveAll(s, ' ');
}

int CodeOf(const LayrixDocData& d, int layer) {
  const int type = d.nMat[layer];
  // A type outside the table counts as having no material instead of reading past the array.
  return type >= 0 && type < LT::Count ? d.LayerMaterialCodes[layer][type] : kUndefinedMaterial;
}

void TestRow(int method, double value, bool si, const std::string& bare, std::string& longText,
             std::string& shortText) {
  const TestLabel& label = kTestLabels[std::clamp(method, 0, 3)];
  const std::string n = TestValueText(value * (si ? label.siFactor : 1.0));
  longText = label.prefix + n + (si ? label.siUnit : label.unit) + " (" + bare + ")";
  shortText = label.shortPrefix + n;
}

void IntermediateRow(const LayrixDocData& d, int i, std::string& longText, std::string& shortText) {
  const int type = d.nMat[i], code = CodeOf(d, i);
  const bool si = d.SIUnits != 0;
  const std::string bare = BareShortName(MaterialName(true, type, code));
  // The first box set wins: aggregate, then soil, then other; the material name is left for a
  // layer with none.
  if (d.bAggtest[i]) {
    const int t = std::clamp(d.AggTest, 0, 3);
    TestRow(t, d.AggTestValues[t][i], si, bare, longText, shortText);
  } else if (d.bSoiltest[i]) {
    const int t = std::clamp(d.SoilTest, 0, 3);
    const auto& values = d.SoilTestValues[type == LT::EngineeredSoil ? 0 : 1];
    if (t == kSiltClayMethod) {
      longText = SiltClayLabel(values[t][i], false);
      shortText = SiltClayLabel(values[t][i], true);
    } else {
      TestRow(t, values[t][i], si, bare, longText, shortText);
    }
  } else if (d.m_bOtherTest[i]) {
    const TestLabel& mr = kTestLabels[0];
    const std::string n = TestValueText(d.OtherTest[i] * (si ? mr.siFactor : 1.0));
    longText = "Design Modulus = " + n + (si ? mr.siUnit : mr.unit);
    shortText = ": E" + n;
  } else {
    longText = MaterialName(false, type, code);
    shortText = MaterialName(true, type, code);
  }
}

bool UndisturbedUnderEngineered(const LayrixDocData& d, int i) {
  return i >= 1 && d.nMat[i] == LT::UndisturbedSoil && d.nMat[i - 1] == LT::EngineeredSoil;
}

// The lifts of layer 0 are asphalt lifts, not sub-layers, so they don't count here.
bool HasSubLayers(const LayrixDocData& d, int i) { return (i == 1 || i == 2) && d.nLifts[i] > 0; }

}  // namespace

// Rounded twice: 12,346 becomes 12,350 at 4 significant digits, and 85.15 then loses its decimals
// and is written as 85.
std::string TestValueText(double value) { return DoubleToText(false, RoundTo(true, value, 4), 0, true, true); }

LayerRowTexts BuildLayerRowTexts(const LayrixDocData& d) {
  LayerRowTexts r;
  const int level = d.StrucMode;
  for (int i = 0; i < 5; ++i) {
    const int type = d.nMat[i], code = CodeOf(d, i);
    std::string& longText = r.longText[i];
    std::string& shortText = r.shortText[i];
    if (level >= 2) {
      longText = "User Defined";
      shortText = "User";
    } else if (level == 0) {
      longText = MaterialName(false, type, code);
      shortText = MaterialName(true, type, code);
      if (d.m_nGeogrid() == i) {
        longText += " Geogrid";
        shortText += " Geo";
      }
    } else {
      IntermediateRow(d, i, longText, shortText);
    }
    // Comes after IntermediateRow because it replaces that text; the box that counts is the one of
    // the engineered soil in the row above.
    if (level == 1 && i >= 2 && UndisturbedUnderEngineered(d, i) && d.bSoiltest[i - 1]) {
      longText = "Engineered Soil Modulus/2";
      shortText = MaterialName(true, type, code);
    }
    // Last, at every level: an undisturbed soil under an engineered soil
    // without a class shows nothing; an asphalt layer of a user mix or in
    // lifts shows the description its mix dialog gave it.
    if (UndisturbedUnderEngineered(d, i) && code == kUndefinedMaterial) {
      longText.clear();
    } else if (i < 4 && IsAsphaltType(type) &&
               (d.m_BinderGrade[i] == kOtherMaterial || (i < 3 && d.nLifts[i] > 0))) {
      longText = d.m_LayerText2[i];
      shortText = d.m_ExtraText4[i];
    }
  }

  for (int i = 0; i < 5; ++i) {
    const bool multi = HasSubLayers(d, i);
    r.basicTypeName[i] = LayerTypeName(false, d.nMat[i]);
    r.basicDescription[i] = r.longText[i] + (multi ? " (Multi)" : "");
    std::string s = RemoveAll(r.shortText[i], ':');
    // Only a text that had a colon loses its leading blanks: ": R45" becomes "R45". The min covers
    // a text of blanks alone, where the search finds nothing, and empties it.
    if (s.size() != r.shortText[i].size()) s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    // Compared before the suffix is added, or a layer with sub-layers would keep "undefined".
    if (s == "undefined") s = "Other";
    r.intermediateDescription[i] = s + (multi ? " (M)" : "");
  }
  if (d.Overlay) r.basicTypeName[0] += " Overlay";
  return r;
}
