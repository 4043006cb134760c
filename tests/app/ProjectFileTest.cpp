#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ProjectArchive.h"
#include "app/ProjectFile.h"
#include "app/ProjectFileItems.h"
#include "engine/FormulasMaterials.h"
#include "inputs/Climate.h"
#include "inputs/ClimateSeasons.h"
#include "res/Ids.h"

namespace fs = std::filesystem;
using projectfile::ArchiveReader;
using projectfile::ArchiveWriter;
using projectfile::ListLimit;
using projectfile::ProjectFileError;

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// ---- archives of the tests' own, walking the one item description

// Records every item as text, in order, so that two projects can be compared
// item by item.
class Recorder {
 public:
  static constexpr bool kLoading = false;
  std::vector<std::string> items;
  void Int(const int& v) { items.push_back("i" + std::to_string(v)); }
  void Int(const int& v, const projectfile::ItemRange&) { Int(v); }
  void Double(const double& v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    items.push_back("d" + std::to_string(bits));
  }
  void Double(const double& v, const projectfile::ItemRange&) { Double(v); }
  void Result(const double& v, double) { Double(v); }
  void String(const std::string& s) { items.push_back("s" + s); }
  void Date(const OleDateTime& d) {
    Int(d.status);
    Double(d.days);
  }
  void Pair(const DocPoint& p) {
    items.push_back("p" + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  template <class A>
  void List(const A& a, const char* kind) {
    std::string s = kind + std::to_string(a.GetSize());
    for (const auto& v : a) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
        s += "|" + v;
      else
        s += "|" + std::to_string(v);
    }
    items.push_back(s);
  }
  void Ints(const IntArray& a, const ListLimit* = nullptr) { List(a, "I"); }
  void Doubles(const DoubleArray& a, const ListLimit* = nullptr) { List(a, "D"); }
  void Results(const DoubleArray& a, const DoubleArray&) { Doubles(a); }
  void Strings(const StringArray& a, const ListLimit* = nullptr) { List(a, "S"); }
  void Version(const int&, int version) { Int(version); }
};

std::vector<std::string> Items(const LayrixDocData& d) {
  Recorder r;
  projectfile::Serialize(r, d, kProjectFileVersion);
  return r.items;
}

void ExpectSameItems(const LayrixDocData& a, const LayrixDocData& b) {
  const auto x = Items(a), y = Items(b);
  ASSERT_EQ(x.size(), y.size());
  for (size_t i = 0; i < x.size(); ++i)
    ASSERT_EQ(x[i].substr(0, 200), y[i].substr(0, 200)) << "item " << i;
  EXPECT_TRUE(x == y);
}

// Gives every item of the current sequence a value of its own, within the
// item's range where it has one.
class Filler {
 public:
  static constexpr bool kLoading = false;
  int n = 0;
  void Int(int& v) { v = 1000 + ++n; }
  void Int(int& v, const projectfile::ItemRange& r) {
    v = static_cast<int>(r.low) + ++n % static_cast<int>(r.high - r.low + 1);
  }
  void Double(double& v) { v = ++n + 0.25; }
  void Double(double& v, const projectfile::ItemRange& r) { v = r.low + (r.high - r.low) * (++n % 97 + 1) / 98.0; }
  void Result(double& v, double) { Double(v); }
  void String(std::string& s) { s = "item " + std::to_string(++n); }
  void Date(OleDateTime& d) { d = {OleDateTime::Valid, 40000.0 + ++n}; }
  void Pair(DocPoint& p) { p = {++n, -n}; }
  void Ints(IntArray& a, const ListLimit* = nullptr) {
    a.SetSize(60);
    for (int& v : a) v = ++n;
  }
  void Doubles(DoubleArray& a, const ListLimit* = nullptr) {
    a.SetSize(60);
    for (double& v : a) v = ++n * 0.5;
  }
  void Results(DoubleArray& a, const DoubleArray&) { Doubles(a); }
  void Strings(StringArray& a, const ListLimit* = nullptr) { a.Assign({"list " + std::to_string(++n)}); }
  void Version(const int&, int) {}
};

// A project with its own value in every stored item, kept within the ranges
// the reader checks and away from the values its fix-ups change.
LayrixDocData FilledProject() {
  LayrixDocData d;
  Filler filler;
  projectfile::Serialize(filler, d, kProjectFileVersion);
  d.StrucMode = 2, d.SpecMode = 0, d.HMALayers = 4, d.m_LastHMALayer = 1;
  d.m_LastAsphaltLayer = 2, d.m_EvalLayer = 3, d.AggTest = 3, d.SoilTest = 0;
  d.m_PropertyTab = 0, d.m_ExtraInt1 = 0;  // every reader clears both
  d.m_ThicknessDisplay = 2, d.WitczakVersion = 0, d.SpecTrafficType = 8;
  d.m_SelectedSeason() = 5, d.m_nGeogrid() = 2, d.Confidence() = 90;
  for (int layer = 0; layer < 5; ++layer) {
    d.nMat[layer] = (layer * 5) % 12;
    for (int t = 0; t < 12; ++t) d.LayerMaterialCodes[layer][t] = (layer * 12 + t) % 59;
  }
  for (int& lifts : d.nLifts) lifts = 3;
  for (int k = 0; k < 4; ++k)
    d.m_BinderGrade[k] = 40 + k, d.BinderSpec[k] = 7 - k, d.NomMaxSize[k] = k;
  d.FatSel = 5, d.RutSel = 6;  // the user models
  d.AxleSelection = 5, d.m_EsalDataSet = 3, d.m_LocationMode = 1, d.m_ExtraInt3 = 8;
  d.m_ResultView = 4, d.m_LWDInts[2] = 3, d.m_Pt = 2.75;
  for (int k = 0; k < 8; ++k) d.m_SubLayerClass(1 + k / 4, k % 4) = k - 1;  // -1 .. 6
  for (int load = 0; load < d.m_TrafficIntList1.GetSize(); ++load)
    d.m_TrafficIntList1[load] = load % 8, d.m_TrafficIntList2[load] = load % 45;
  for (int layer = 0; layer < 5; ++layer)
    for (int sieve = 0; sieve < 14; ++sieve) d.m_ExtraInt14[layer][sieve] = layer + sieve + 8;
  for (int axle = 0; axle < 7; ++axle)
    for (int k = 0; k < 3; ++k) d.m_ModelInt1[axle][k] = 44 - axle - k;
  d.m_ExtraIntList1.SetSize(1), d.m_ExtraValueList7.SetSize(8);  // one FWD row
  // Friction angles and binder contents the reader keeps: Spring 40,
  // Summer/Fall 40.1 to 41.2 degrees; 5.25 to 8.25 %.
  int k = 0;
  for (auto& kind : d.m_StrengthPairs)
    for (auto& pair : kind) pair[1] = 400400 + ++k + 0.25;
  for (auto& mix : d.m_MixRecord) mix[kMixPb] = 5.25 + (++k - 13);
  // Seasons' shares of the year the reader keeps: 1/8 to 5/8, 1/16 to 5/16.
  for (int s = 0; s < 5; ++s) d.userDur[s] = (s + 1) / 8.0, d.m_LocDur[s] = (s + 1) / 16.0;
  // Seasons' start weeks the reader keeps: within the year and in order.
  for (int s = 0; s < 5; ++s) d.m_SeasonWeek[s] = 2 + 10 * s, d.m_LocSeasonWeek[s] = 3 + 10 * s;
  // Values every reader recomputes.
  for (int c = 0; c < 58; ++c) d.m_AByGrade[c] = d.m_GradeA[c], d.m_VTSByGrade[c] = d.m_GradeVTS[c];
  d.m_WitczakCoef[14] = -2.5;
  for (int i = 0; i < 14; ++i) d.aValues[i] = d.m_WitczakCoef[i];
  d.aValues[22] = d.m_WitczakCoef[14], d.aValues[23] = d.m_WitczakCoef[15];
  return d;
}

std::string Text(size_t length, unsigned char first) {
  std::string s(length, '\0');
  for (size_t i = 0; i < length; ++i) s[i] = static_cast<char>(1 + (first + i) % 255);
  return s;
}

// ---- item encodings

TEST(ProjectArchive, WritesTheItemEncodings) {
  struct Case {
    const char* what;
    std::function<void(ArchiveWriter&)> write;
    std::string bytes;
  };
  const Case cases[] = {
      {"int32", [](ArchiveWriter& w) { w.Int(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {"double", [](ArchiveWriter& w) { w.Double(1.5); }, Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
      {"empty string", [](ArchiveWriter& w) { w.String(""); }, Bytes({0})},
      {"date",
       [](ArchiveWriter& w) {
         w.Date({OleDateTime::Null, 2.0});
       },
       Bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40})},
      {"8-byte block",
       [](ArchiveWriter& w) {
         w.Pair({120, 193});
       },
       Bytes({120, 0, 0, 0, 193, 0, 0, 0})},
      {"empty list", [](ArchiveWriter& w) { w.Doubles({}); }, Bytes({0, 0})},
      {"int list",
       [](ArchiveWriter& w) {
         w.Ints({7, -1});
       },
       Bytes({2, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"string list",
       [](ArchiveWriter& w) {
         w.Strings({"a", ""});
       },
       Bytes({2, 0, 1, 'a', 0})},
  };
  for (const Case& c : cases) {
    ArchiveWriter w;
    c.write(w);
    EXPECT_EQ(w.Bytes(), c.bytes) << c.what;
  }
}

TEST(ProjectArchive, StringAndCountPrefixesChangeFormAtTheirLimits) {
  struct Case {
    size_t length;
    std::string prefix;
  };
  const Case strings[] = {{254, Bytes({0xFE})},
                          {255, Bytes({0xFF, 0xFF, 0x00})},
                          {65533, Bytes({0xFF, 0xFD, 0xFF})},
                          {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0})}};
  for (const Case& c : strings) {
    ArchiveWriter w;
    const std::string text = Text(c.length, 7);
    w.String(text);
    EXPECT_EQ(w.Bytes(), c.prefix + text) << c.length;
    std::string back;
    ArchiveReader r(w.Bytes());
    r.String(back);
    EXPECT_EQ(back, text);
    EXPECT_EQ(r.Remaining(), 0u);
  }
  const Case counts[] = {{0xFFFE, Bytes({0xFE, 0xFF})},
                         {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})}};
  for (const Case& c : counts) {
    IntArray values;
    values.SetSize(static_cast<int>(c.length));
    values[values.GetUpperBound()] = 5;
    ArchiveWriter w;
    w.Ints(values);
    EXPECT_EQ(w.Bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
    IntArray back;
    ArchiveReader r(w.Bytes());
    r.Ints(back);
    EXPECT_EQ(back, values);
  }
}

TEST(ProjectArchive, ReadsUtf16TextAsWindows1252) {
  // 0xFF 0xFFFE announces 16-bit text; "A", the euro sign, a CJK character.
  const std::string bytes = Bytes({0xFF, 0xFE, 0xFF, 3, 'A', 0, 0xAC, 0x20, 0x2D, 0x4E});
  ArchiveReader r(bytes);
  std::string text;
  r.String(text);
  EXPECT_EQ(text, Bytes({'A', 0x80, '?'}));
}

TEST(ProjectArchive, RefusesLengthsAndCountsPastTheEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(ArchiveReader&)> read;
  };
  std::string s;
  IntArray ints;
  DoubleArray doubles;
  StringArray strings;
  const Case cases[] = {
      {"string length", Bytes({0xFF, 0x10, 0x00, 'a'}), [&](ArchiveReader& r) { r.String(s); }},
      {"32-bit string length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       [&](ArchiveReader& r) { r.String(s); }},
      {"UTF-16 length", Bytes({0xFF, 0xFE, 0xFF, 2, 'a', 0}),
       [&](ArchiveReader& r) { r.String(s); }},
      {"count 0xFFFFFFFF", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}),
       [&](ArchiveReader& r) { r.Ints(ints); }},
      {"double count", Bytes({2, 0, 1, 2, 3, 4, 5, 6, 7, 8}),
       [&](ArchiveReader& r) { r.Doubles(doubles); }},
      {"string count", Bytes({3, 0, 0, 0}), [&](ArchiveReader& r) { r.Strings(strings); }},
      {"int32", Bytes({1, 2, 3}),
       [&](ArchiveReader& r) {
         int i;
         r.Int(i);
       }},
  };
  for (const Case& c : cases) {
    ArchiveReader r(c.bytes);
    EXPECT_THROW(c.read(r), ProjectFileError) << c.what;
  }
}

// ---- the file of the current version

TEST(ProjectFile, NewProjectFileHasThePinnedLayout) {
  const LayrixDocData d;
  const std::string bytes = WriteProjectBytes(d);
  EXPECT_EQ(ProjectItemCount(kProjectFileVersion), 9163);
  // Sums of the item sizes of a new project: items 0-1770 take 12019 bytes
  // (empty texts, "User Defined n" in the tSpec block, empty lists),
  // the whole file 54180.
  ASSERT_EQ(bytes.size(), 54180u);
  int version;
  std::memcpy(&version, bytes.data() + 12019, 4);
  EXPECT_EQ(version, 6504);
  // Items 0-4, then District: five int32 and an empty string.
  EXPECT_EQ(bytes.substr(0, 21), std::string(21, '\0'));
  // Item 400, nMat[0], after the 300 layer properties.
  EXPECT_EQ(bytes.substr(2883, 4), Bytes({0, 0, 0, 0}));
  // Then two empty texts, an int32 and two doubles: the three modulus
  // distribution flags (1) and LayerMaterialCodes[0][0] (59).
  EXPECT_EQ(bytes.substr(2883 + 26, 16), Bytes({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 59, 0, 0, 0}));
}

// Offsets in a new project's file of items given a value of their own: the
// sums of the sizes of the items before them in the item list.
TEST(ProjectFile, NamedItemsSitAtTheirPositions) {
  struct Case {
    const char* member;
    std::function<void(LayrixDocData&)> set;
    size_t offset;
    bool isDouble;
  };
  const Case cases[] = {
      {"ThawDepth (17)", [](auto& d) { d.ThawDepth = 7; }, 43, true},
      {"m_ThawSplit (20)", [](auto& d) { d.m_ThawSplit = 7; }, 59, false},
      {"H[1] (88)", [](auto& d) { d.H[1] = 7; }, 411, true},
      {"m_LevelProps[1][0][0][0] (101)", [](auto& d) { d.m_LevelProps[1][0][0][0] = 7; }, 491,
       true},
      {"m_TrafficValue1 (1404)", [](auto& d) { d.m_TrafficValue1 = 7; }, 10335, true},
      {"GrowthRatePct (1405)", [](auto& d) { d.GrowthRatePct = 7; }, 10343, true},
      {"CriticalStress2 (1877)", [](auto& d) { d.CriticalStress2 = 7; }, 12653, false},
      {"mph (1913)", [](auto& d) { d.mph = 7; }, 12929, true},
      {"ResearchMode (1995)", [](auto& d) { d.ResearchMode = 7; }, 13733, false},
      {"m_MapPoint (2023)",
       [](auto& d) {
         d.m_MapPoint = {7, 0};
       },
       13931, false},
      {"BinderWarning (2025)", [](auto& d) { d.BinderWarning = 7; }, 13957, false},
      {"PFInter[0] (2037)", [](auto& d) { d.PFInter[0] = 7; }, 13975, true},
      {"UOther[0] (2038)", [](auto& d) { d.UOther[0] = 7; }, 13983, true},
      {"AADT (2059)", [](auto& d) { d.AADT = 7; }, 14695, true},
      {"Perpetual (9039)", [](auto& d) { d.Perpetual = 7; }, 53137, false},
      {"InterpolateStrains (9061)", [](auto& d) { d.InterpolateStrains = 7; }, 53607, false},
      {"m_ModelInt1[0][0] (9070)", [](auto& d) { d.m_ModelInt1[0][0] = 7; }, 53640, false},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    c.set(d);
    const std::string bytes = WriteProjectBytes(d);
    ASSERT_EQ(bytes.size(), 54180u) << c.member;
    const std::string expected =
        c.isDouble ? Bytes({0, 0, 0, 0, 0, 0, 0x1C, 0x40}) : Bytes({7, 0, 0, 0});
    EXPECT_EQ(bytes.substr(c.offset, expected.size()), expected) << c.member;
  }
}

TEST(ProjectFile, RoundTripKeepsEveryStoredItem) {
  LayrixDocData original = FilledProject();
  original.District = "";
  original.County = Text(254, 0x7F);  // every byte value, Windows-1252 kept as it is
  original.City = Text(255, 3);
  original.Notes = "first line\r\nsecond line\r\n" + Text(65534 - 25, 9);
  original.m_ExtraDate1 = {OleDateTime::Invalid, -1.25};
  original.m_ExtraValueList3.SetSize(70000);  // a count past 16 bits
  original.m_ExtraValueList3[69999] = 3.5;
  original.m_ModelValueList3.RemoveAll();  // an empty list
  original.m_ExtraTextList1.Assign({Text(300, 1)});

  LayrixDocData back;
  std::string error;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(original), back, error)) << error;
  EXPECT_EQ(back.m_FileVersion, 6504);
  EXPECT_EQ(back.Notes.size(), 65534u);
  EXPECT_EQ(back.Notes.substr(0, 12), "first line\r\n");
  EXPECT_EQ(back.County, original.County);
  EXPECT_EQ(back.m_ExtraValueList3[69999], 3.5);
  EXPECT_EQ(back.m_ExportPathName[0], "");  // the path of slot 0 is not stored
  EXPECT_EQ(back.m_CompoundGrowthFlag, original.CompoundGrowth());
  ExpectSameItems(original, back);
}

TEST(ProjectFile, ReadingRunsTheFixUpsOfEveryFile) {
  LayrixDocData original;
  original.m_PropertyTab = 2;
  original.m_ExtraInt1 = 4;
  original.m_AByGrade[10] = 99;
  original.m_AByGrade[58] = 98;
  original.m_WitczakCoef[14] = 1.63;
  original.m_WitczakCoef[15] = -1;
  original.LayerMaterialCodes[1][3] = 59;
  original.LayerMaterialCodes[3][4] = 59;
  original.LayerMaterialCodes[0][0] = 59;
  original.m_nGeogrid() = 0;
  original.CompoundGrowth() = 1;
  original.aValues[20] = 4;
  LayrixDocData back;
  std::string error;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(original), back, error)) << error;
  EXPECT_EQ(back.m_PropertyTab, 0);
  EXPECT_EQ(back.m_ExtraInt1, 0);
  EXPECT_EQ(back.m_AByGrade[10], 0);   // refreshed from the grade table
  EXPECT_EQ(back.m_AByGrade[58], 98);  // beyond 57 the file's value stays
  EXPECT_EQ(back.m_WitczakCoef[14], -1.63);
  EXPECT_EQ(back.m_WitczakCoef[15], 3.84e-6);
  EXPECT_EQ(back.aValues[22], -1.63);
  EXPECT_EQ(back.aValues[20], 4);
  EXPECT_EQ(back.LayerMaterialCodes[1][3], 2);
  EXPECT_EQ(back.LayerMaterialCodes[3][4], 7);
  EXPECT_EQ(back.LayerMaterialCodes[0][0], 59);
  EXPECT_EQ(back.m_nGeogrid(), -1);
  EXPECT_EQ(back.m_CompoundGrowthFlag, 1);
}

// ---- older versions

// Items of the current sequence that a file of each version holds: 0-1869
// always, then the groups of the version gates; below 5108 a block of 22
// unused items precedes item 1870.
TEST(ProjectFile, EachVersionHoldsTheItemsOfItsGates) {
  struct Gate {
    int threshold, first, last;
  };
  const Gate gates[] = {
      {0, 0, 1869},       {0, 1870, 1909},    {5018, 1910, 1911}, {5020, 1912, 1994},
      {5021, 1995, 1995}, {5023, 1996, 1998}, {5025, 1999, 2001}, {5026, 2002, 2016},
      {5027, 2017, 2022}, {5030, 2023, 2024}, {5100, 2025, 2036}, {5103, 2037, 2046},
      {5104, 2047, 2051}, {5106, 2052, 2058}, {5107, 2059, 2091}, {5108, 2092, 2456},
      {5109, 2457, 2464}, {5110, 2465, 2493}, {5111, 2494, 2494}, {5200, 2495, 4663},
      {5201, 4664, 4712}, {5202, 4713, 9038}, {5206, 9039, 9041}, {5301, 9042, 9043},
      {6000, 9044, 9052}, {6103, 9053, 9058}, {6300, 9059, 9060}, {6301, 9061, 9162}};
  for (int version : {4000, 5017, 5018, 5019, 5020, 5021, 5023, 5025, 5026, 5027, 5030,
                      5100, 5103, 5104, 5106, 5107, 5108, 5109, 5110, 5111, 5200, 5201,
                      5202, 5206, 5301, 6000, 6103, 6300, 6301, 6504, 7000}) {
    int expected = version < 5108 ? 22 : 0;
    for (const Gate& g : gates)
      if (version >= g.threshold) expected += g.last - g.first + 1;
    EXPECT_EQ(ProjectItemCount(version), expected) << "version " << version;
  }
}

LayrixDocData ReadAs(const LayrixDocData& written, int version) {
  LayrixDocData back;
  std::string error;
  EXPECT_TRUE(ReadProjectBytes(WriteProjectBytesAsVersion(written, version), back, error))
      << version << ": " << error;
  return back;
}

// For each gate: a file written as the gate's version and as the one before,
// with the value a test member takes on reading.
TEST(ProjectFile, OlderVersionsKeepDefaultsOrConvert) {
  struct Case {
    int version;
    std::function<void(LayrixDocData&)> set;
    std::function<void(const LayrixDocData&)> expect;
  };
  const LayrixDocData fresh;
  const Case cases[] = {
      {5017, [](auto& d) { d.m_ExtraValue1 = 7; }, [](auto& d) { EXPECT_EQ(d.m_ExtraValue1, 0); }},
      {5018, [](auto& d) { d.m_ExtraValue1 = 7; }, [](auto& d) { EXPECT_EQ(d.m_ExtraValue1, 7); }},
      {5019, [](auto& d) { d.mph = 45; }, [](auto& d) { EXPECT_EQ(d.mph, 60); }},
      {5020, [](auto& d) { d.mph = 45, d.m_PropertyTab = 3; },
       [](auto& d) {
         EXPECT_EQ(d.mph, 45);
         EXPECT_EQ(d.m_PropertyTab, 0);
       }},
      {5020, [](auto& d) { d.ResearchMode = 0; }, [](auto& d) { EXPECT_EQ(d.ResearchMode, 1); }},
      {5021, [](auto& d) { d.ResearchMode = 0; }, [](auto& d) { EXPECT_EQ(d.ResearchMode, 0); }},
      {5022, [](auto& d) { d.m_CountyIndex = 40; },
       [](auto& d) { EXPECT_EQ(d.m_CountyIndex, 17); }},
      {5023, [](auto& d) { d.m_CountyIndex = 40; },
       [](auto& d) { EXPECT_EQ(d.m_CountyIndex, 40); }},
      {5024, [](auto& d) { d.m_ExtraInt5 = 3; }, [](auto& d) { EXPECT_EQ(d.m_ExtraInt5, 0); }},
      {5025, [](auto& d) { d.m_ExtraInt5 = 3; }, [](auto& d) { EXPECT_EQ(d.m_ExtraInt5, 3); }},
      {5025, [](auto& d) { d.m_bOtherTest[4] = 1; },
       [](auto& d) { EXPECT_EQ(d.m_bOtherTest[4], 0); }},
      {5026, [](auto& d) { d.m_bOtherTest[4] = 1; },
       [](auto& d) { EXPECT_EQ(d.m_bOtherTest[4], 1); }},
      {5026, [](auto& d) { d.m_ExtraText2 = "lon"; },
       [](auto& d) { EXPECT_EQ(d.m_ExtraText2, ""); }},
      {5027, [](auto& d) { d.m_ExtraText2 = "lon"; },
       [](auto& d) { EXPECT_EQ(d.m_ExtraText2, "lon"); }},
      {5029,
       [](auto& d) {
         d.m_MapPoint = {1, 2};
       },
       [](auto& d) {
         EXPECT_EQ(d.m_MapPoint, (DocPoint{120, 193}));
       }},
      {5030,
       [](auto& d) {
         d.m_MapPoint = {1, 2};
       },
       [](auto& d) {
         EXPECT_EQ(d.m_MapPoint, (DocPoint{1, 2}));
       }},
      {5033, [](auto& d) { d.nMat[3] = 6; }, [](auto& d) { EXPECT_EQ(d.nMat[3], 11); }},
      {5034, [](auto& d) { d.nMat[3] = 6; }, [](auto& d) { EXPECT_EQ(d.nMat[3], 6); }},
      {5099, [](auto& d) { d.BinderWarning = 0; }, [](auto& d) { EXPECT_EQ(d.BinderWarning, 1); }},
      {5100, [](auto& d) { d.BinderWarning = 0; }, [](auto& d) { EXPECT_EQ(d.BinderWarning, 0); }},
      {5102, [](auto& d) { d.PFInter[2] = 0.5; }, [](auto& d) { EXPECT_EQ(d.PFInter[2], 1); }},
      {5103, [](auto& d) { d.PFInter[2] = 0.5; }, [](auto& d) { EXPECT_EQ(d.PFInter[2], 0.5); }},
      {5103, [](auto& d) { d.BatchLimits = 0; }, [](auto& d) { EXPECT_EQ(d.BatchLimits, 1); }},
      {5104, [](auto& d) { d.BatchLimits = 0; }, [](auto& d) { EXPECT_EQ(d.BatchLimits, 0); }},
      {5104, [](auto& d) { d.MCCycles = 2000; }, [](auto& d) { EXPECT_EQ(d.MCCycles, 2500); }},
      {5105, [](auto& d) { d.MCCycles = 2000; }, [](auto& d) { EXPECT_EQ(d.MCCycles, 2000); }},
      {5105, [](auto& d) { d.m_MixRecord[2][kMixKV] = 1; },
       [](auto& d) { EXPECT_EQ(d.m_MixRecord[2][kMixKV], 407); }},
      {5106, [](auto& d) { d.m_MixRecord[2][kMixKV] = 1; },
       [](auto& d) { EXPECT_EQ(d.m_MixRecord[2][kMixKV], 1); }},
      {5106, [](auto& d) { d.AADT = 1000, d.nLoadRange[3][37] = 9; },
       [](auto& d) {
         EXPECT_EQ(d.AADT, 343);
         EXPECT_EQ(d.nLoadRange[3][37], 0);
       }},
      {5107, [](auto& d) { d.AADT = 1000, d.nLoadRange[3][37] = 9, d.nLoadRange[3][41] = 8; },
       [](auto& d) {
         EXPECT_EQ(d.AADT, 1000);
         EXPECT_EQ(d.nLoadRange[3][37], 9);
         EXPECT_EQ(d.nLoadRange[3][41], 0);
       }},
      {5108, [](auto& d) { d.nLoadRange[3][41] = 8, d.tSpec2[1] = "B"; },
       [](auto& d) {
         EXPECT_EQ(d.nLoadRange[3][41], 8);
         EXPECT_EQ(d.tSpec2[1], "B");
       }},
      {5108, [](auto& d) { d.m_SetupInt14 = 4; }, [](auto& d) { EXPECT_EQ(d.m_SetupInt14, -1); }},
      {5109, [](auto& d) { d.m_SetupInt14 = 4, d.FWDOffset.Add(84); },
       [](auto& d) {
         EXPECT_EQ(d.m_SetupInt14, 4);
         EXPECT_EQ(d.FWDOffset.GetSize(), 10);
       }},
      {5109, [](auto& d) { d.SpecTrafficType = 5; },
       [](auto& d) { EXPECT_EQ(d.SpecTrafficType, 3); }},
      {5110, [](auto& d) { d.SpecTrafficType = 5; },
       [](auto& d) { EXPECT_EQ(d.SpecTrafficType, 5); }},
      {5110, [](auto& d) { d.MohrWt[7] = 34000; }, [](auto& d) { EXPECT_EQ(d.MohrWt[7], 0); }},
      {5111, [](auto& d) { d.MohrWt[7] = 34000; }, [](auto& d) { EXPECT_EQ(d.MohrWt[7], 34000); }},
      {5199, [](auto& d) { d.m_MixSaved[1][4] = 3, d.WIMdays[5] = 7; },
       [](auto& d) {
         EXPECT_EQ(d.m_MixSaved[1][4], 0);
         EXPECT_EQ(d.WIMdays[5], 0);
       }},
      {5200, [](auto& d) { d.m_MixSaved[1][4] = 3, d.WIMdays[5] = 7; },
       [](auto& d) {
         EXPECT_EQ(d.m_MixSaved[1][4], 3);
         EXPECT_EQ(d.WIMdays[5], 7);
       }},
      {5200, [](auto& d) { d.m_SpectrumInt1[5][7] = 1; },
       [](auto& d) { EXPECT_EQ(d.m_SpectrumInt1[5][7], 0); }},
      {5201, [](auto& d) { d.m_SpectrumInt1[5][7] = 1, d.nWIMRange[5][7][44] = 3; },
       [](auto& d) {
         EXPECT_EQ(d.m_SpectrumInt1[5][7], 1);
         EXPECT_EQ(d.nWIMRange[5][7][44], 0);
       }},
      {5202, [](auto& d) { d.nWIMRange[5][7][44] = 3, d.Perpetual = 1; },
       [](auto& d) {
         EXPECT_EQ(d.nWIMRange[5][7][44], 3);
         EXPECT_EQ(d.Perpetual, 0);
       }},
      {5206, [](auto& d) { d.Perpetual = 1; }, [](auto& d) { EXPECT_EQ(d.Perpetual, 1); }},
      {5209, [](auto&) {}, [](auto& d) { EXPECT_DOUBLE_EQ(d.m_WitczakCoef[0], 8.750063); }},
      {5210, [](auto&) {}, [](auto& d) { EXPECT_EQ(d.m_WitczakCoef[0], 3.750063); }},
      {5299, [](auto& d) { d.FatSel = 2, d.RutSel = 0; },
       [](auto& d) {
         EXPECT_EQ(d.FatSel, 3);
         EXPECT_EQ(d.RutSel, 0);
       }},
      {5300, [](auto& d) { d.FatSel = 2, d.FatMCRel[1] = 0.9; },
       [](auto& d) {
         EXPECT_EQ(d.FatSel, 2);
         EXPECT_EQ(d.FatMCRel[1], 0);
       }},
      {5301, [](auto& d) { d.FatMCRel[1] = 0.9; }, [](auto& d) { EXPECT_EQ(d.FatMCRel[1], 0.9); }},
      // The values appended below 5300 (70) and below 6202 (0.2) land after
      // the stored ones; a research project keeps the stored reliability.
      {5299, [](auto& d) { d.m_OptionValues.Assign({3}), d.ResearchMode = 1; },
       [](auto& d) {
         EXPECT_EQ(d.m_OptionValues[1], 70);
         EXPECT_EQ(d.m_OptionValues[2], 0.2);
       }},
      {5300, [](auto& d) { d.m_OptionValues.Assign({3}), d.ResearchMode = 1; },
       [](auto& d) {
         EXPECT_EQ(d.m_OptionValues[1], 0.2);
         EXPECT_EQ(d.m_OptionValues[2], 0);
       }},
      // The flags appended below 5305, 6001, 6103, 6200 (two) and 6202 (a 1).
      {5304,
       [](auto& d) {
         d.m_OptionFlags.Assign({0, 0}), d.ResearchMode = 1;
       },
       [](auto& d) {
         EXPECT_EQ(d.m_OptionFlags[6], 0);
         EXPECT_EQ(d.m_OptionFlags[7], 1);
       }},
      {5305,
       [](auto& d) {
         d.m_OptionFlags.Assign({0, 0}), d.ResearchMode = 1;
       },
       [](auto& d) {
         EXPECT_EQ(d.m_OptionFlags[6], 1);
         EXPECT_EQ(d.m_OptionFlags[7], 0);
       }},
      {5304, [](auto& d) { d.Confidence() = 95; }, [](auto& d) { EXPECT_EQ(d.Confidence(), 70); }},
      {5304, [](auto& d) { d.Confidence() = 95, d.ResearchMode = 1; },
       [](auto& d) { EXPECT_EQ(d.Confidence(), 95); }},
      {5305, [](auto& d) { d.Confidence() = 95; }, [](auto& d) { EXPECT_EQ(d.Confidence(), 95); }},
      {6000, [](auto& d) { d.bRPoly[2] = 1; }, [](auto& d) { EXPECT_EQ(d.bRPoly[2], 1); }},
      // Below 6001 the strength pairs are a new project's (here the last
      // subbase class's friction angles, 32 and 36 degrees packed); later
      // files keep theirs, a pair never entered (0/0) too.
      {6000, [](auto& d) { d.m_StrengthPairs[1][5][1] = 3; },
       [](auto& d) { EXPECT_EQ(d.m_StrengthPairs[1][5][1], 320360); }},
      {6001, [](auto& d) { d.m_StrengthPairs[1][5][1] = 3; },
       [](auto& d) { EXPECT_EQ(d.m_StrengthPairs[1][5][1], 3); }},
      {6001, [](auto& d) { d.m_StrengthPairs[0][2][0] = d.m_StrengthPairs[0][2][1] = 0; },
       [](auto& d) { EXPECT_EQ(d.m_StrengthPairs[0][2][0] + d.m_StrengthPairs[0][2][1], 0); }},
      {6102, [](auto& d) { d.m_ModelIntList2.Add(4); },
       [](auto& d) { EXPECT_EQ(d.m_ModelIntList2.GetSize(), 0); }},
      {6102, [](auto& d) { d.m_StructureDone = d.m_InfoDone = 1; },
       [](auto& d) {
         EXPECT_EQ(d.m_StructureDone, 0);
         EXPECT_EQ(d.m_InfoDone, 1);
       }},
      {6103, [](auto& d) { d.m_ModelIntList2.Add(4); },
       [](auto& d) { EXPECT_EQ(d.m_ModelIntList2, IntArray{4}); }},
      {6199,
       [](auto& d) {
         d.m_OptionFlags.Assign({0, 0, 0, 0, 0});
       },
       [](auto& d) {
         EXPECT_EQ(d.m_OptionFlags[5], 0);
         EXPECT_EQ(d.m_OptionFlags[7], 1);
       }},
      {6200,
       [](auto& d) {
         d.m_OptionFlags.Assign({0, 0, 0, 0, 0});
       },
       [](auto& d) {
         EXPECT_EQ(d.m_OptionFlags[5], 1);
         EXPECT_EQ(d.m_OptionFlags[7], 0);
       }},
      {6201,
       [](auto& d) {
         d.m_OptionFlags.Assign({0, 0, 0, 0, 0, 0, 0});
         d.m_OptionValues.SetSize(7);
       },
       [](auto& d) {
         EXPECT_EQ(d.m_OptionFlags[7], 1);
         EXPECT_EQ(d.m_OptionValues[7], 0.2);
       }},
      {6202,
       [](auto& d) {
         d.m_OptionFlags.Assign({0, 0, 0, 0, 0, 0, 0});
         d.m_OptionValues.SetSize(7);
       },
       [](auto& d) {
         EXPECT_EQ(d.m_OptionFlags[7], 0);
         EXPECT_EQ(d.m_OptionValues[7], 0);
       }},
      {6299, [](auto& d) { d.m_ModelValueList8.Add(4); },
       [](auto& d) { EXPECT_EQ(d.m_ModelValueList8.GetSize(), 0); }},
      {6300, [](auto& d) { d.m_ModelValueList8.Add(4), d.m_TrafficDone = 1; },
       [](auto& d) {
         EXPECT_EQ(d.m_ModelValueList8, DoubleArray{4});
         EXPECT_EQ(d.m_TrafficDone, 0);
       }},
      {6301, [](auto& d) { d.m_TrafficDone = 1, d.m_ModelText1 = "x"; },
       [](auto& d) {
         EXPECT_EQ(d.m_TrafficDone, 1);
         EXPECT_EQ(d.m_ModelText1, "x");
       }},
      {6500, [](auto& d) { d.OtherTest[1] = 50000, d.OtherTest[2] = 1; },
       [](auto& d) {
         EXPECT_EQ(d.OtherTest[1], 50);
         EXPECT_EQ(d.OtherTest[2], 1);
       }},
      {6501, [](auto& d) { d.OtherTest[1] = 50000; },
       [](auto& d) { EXPECT_EQ(d.OtherTest[1], 50000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    LayrixDocData written;
    c.set(written);
    const LayrixDocData back = ReadAs(written, c.version);
    EXPECT_EQ(back.m_FileVersion, c.version);
    c.expect(back);
  }
}

TEST(ProjectFile, OptionArraysOfOldFilesComeBackInTodaysShape) {
  struct Case {
    int version;
    std::vector<int> flags, ints;
    std::vector<double> values;
  };
  // Below 6203 the arrays are cut to 12, 10 and 10 and re-filled; below 6300
  // extended to 20. A 6250 file keeps what it stored.
  const Case cases[] = {
      {5000,
       {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
       {0, 0, 100, 25, 25, 25, 0, 100, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0},
       {0, 70, 2, 0.5, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Elements a short file lacks: filled up from a new project's values,
      // except where a conversion sets the size (doubles 3-9 below 6300).
      {6250, {1, 2, 3}, {4, 5, 6, 7, 8, 9, 0, 1, 1, 1}, {0, 80, 3, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    LayrixDocData written;
    written.m_OptionFlags.Assign({1, 2, 3});
    written.m_OptionInts.Assign({4, 5, 6, 7, 8, 9, 0, 1, 1, 1});
    written.m_OptionValues.Assign({0, 80, 3});
    const LayrixDocData back = ReadAs(written, c.version);
    const auto ints = [](const IntArray& a) { return std::vector<int>(a.begin(), a.end()); };
    // Arrays shorter than a new project's are filled up from its values.
    std::vector<int> flags = c.flags, evals = c.ints;
    std::vector<double> values = c.values;
    const LayrixDocData fresh;
    for (size_t i = flags.size(); i < 12; ++i) flags.push_back(fresh.m_OptionFlags[int(i)]);
    for (size_t i = evals.size(); i < 20; ++i) evals.push_back(fresh.m_OptionInts[int(i)]);
    for (size_t i = values.size(); i < 20; ++i) values.push_back(fresh.m_OptionValues[int(i)]);
    EXPECT_EQ(ints(back.m_OptionFlags), flags) << c.version;
    EXPECT_EQ(ints(back.m_OptionInts), evals) << c.version;
    EXPECT_EQ(std::vector<double>(back.m_OptionValues.begin(), back.m_OptionValues.end()), values)
        << c.version;
  }
}

TEST(ProjectFile, LiftRecordsOfFilesBefore5020AreRebuilt) {
  LayrixDocData written;
  for (int r = 0; r < 3; ++r)
    for (int v = 0; v < 10; ++v) written.m_MixSaved[r][v] = 10 * r + v;  // o0..o9 of mix r
  written.m_MixSaved[0][5] = 40;                                         // the speed
  written.m_MixGradation[1][2][3][0] = 30;
  written.m_MixGradation[1][2][3][3] = 6;
  written.LayerMaterialCodes[0][0] = 34;
  written.m_OldLiftSpec[0][0] = 1;
  written.m_OldLiftSpec[0][1] = 4;
  written.m_MaterialValue10[1] = 11.5;
  written.m_LastHMALayer = 1;  // keeps each record's own mix
  written.nMat[1] = 1;         // old HMA takes the second grade tables
  written.m_AByGrade[34] = 8;  // the file's first table; the second is not in the file
  const LayrixDocData back = ReadAs(written, 5019);
  const double expected1[9] = {16, 17, 18, 19, 11, 10, 12, 13, 14};
  for (int v = 0; v < 9; ++v) {
    EXPECT_EQ(back.m_MixRecord[1][v], expected1[v]) << v;
    EXPECT_EQ(back.m_MixSaved[1][v], 0) << "cleared for every file before 5200";
  }
  EXPECT_EQ(back.m_MixGradation[1][2][3][0], 70);
  EXPECT_EQ(back.m_MixGradation[1][2][3][3], 6);
  for (int lift = 0; lift < 4; ++lift) {
    EXPECT_EQ(back.m_BinderGrade[lift], 34);
    EXPECT_EQ(back.BinderSpec[lift], 1);
    EXPECT_EQ(back.NomMaxSize[lift], 4);
    EXPECT_EQ(back.m_MixRecord[lift][kMixFreq], 12.5);  // 0.3125 x 40
  }
  EXPECT_EQ(back.m_MixRecord[1][kMixVbeff], 11.5);
  EXPECT_EQ(back.m_MixRecord[0][kMixA], 8);       // grade 34 for the HMA layer
  EXPECT_EQ(back.m_MixRecord[1][kMixA], 11.725);  // old HMA, second table
  EXPECT_EQ(back.m_MixRecord[2][kMixA], 10.61);   // a soil layer keeps its value
  EXPECT_EQ(back.m_LiftGradeFactor1[0], 0.061);   // the grade's polymer factor
  EXPECT_EQ(back.ResearchMode, 1);

  written.m_LastHMALayer = 0;  // every record takes the first mix
  const LayrixDocData first = ReadAs(written, 5019);
  EXPECT_EQ(first.m_MixRecord[3][kMixPb], 1);
}

TEST(ProjectFile, RuttingListOfFilesBefore5037MovesUserModelsToTheEnd) {
  LayrixDocData written;
  written.TRut.Assign({"Layrix", "Layrix2002", "Morvane", "mine A", "mine B"});
  written.m_RutKList.Assign({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  written.CRut.SetSize(15);
  written.bCalcRutC.SetSize(5);
  const LayrixDocData back = ReadAs(written, 5036);
  EXPECT_EQ(back.TRut, (StringArray{"Layrix", "Layrix2002", "Morvane", "Chevron",
                                    "Asphalt Institute", "mine A", "mine B"}));
  EXPECT_EQ(back.m_RutKList, (DoubleArray{1, 2, 3, 4, 5, 6, 0.000000001388, -4.4843, 0.000000001365,
                                          -4.4477, 7, 8, 9, 10}));
  written.TRut.SetSize(3);
  EXPECT_EQ(ReadAs(written, 5036).TRut.GetSize(), 3);
}

TEST(ProjectFile, ModelListsOfFilesBefore6000GainTheUserSlots) {
  LayrixDocData written;
  written.TFat.Assign({"f1", "f2"});
  written.TRut.Assign({"r1"});
  written.FatMCRel.Assign({1, 2, 3, 4, 5, 6});
  written.RutMCRel.Assign({1, 2, 3, 4, 5, 6, 7});
  written.FatSel = 7;  // nF + 5: kept
  written.RutSel = 8;  // beyond nR + 6: the first model
  written.m_OutputIntList1.Assign({1, 0});
  written.m_ExtraValueList4.Assign({0.5, 0.6, 0.7});
  written.ResearchMode = 0;
  written.AggTest = 0;
  written.ShowDamage = 1;
  const LayrixDocData back = ReadAs(written, 5999);
  EXPECT_EQ(back.FatMCRel, (DoubleArray{1, 2, 3, 4, 5, 0, 0, 6}));
  EXPECT_EQ(back.RutMCRel, (DoubleArray{1, 2, 3, 4, 5, 6, 0, 7}));
  EXPECT_EQ(back.FatSel, 0) << "seven models: index 7 lies past the list";
  EXPECT_EQ(back.RutSel, 0);
  EXPECT_EQ(back.bCalcFatC, (IntArray{1, 0}));
  EXPECT_EQ(back.m_LiftGradeFactor1[0], 0.5);
  EXPECT_EQ(back.m_LiftGradeFactor1[2], 0.7);
  EXPECT_EQ(back.AggTest, 2);
  EXPECT_EQ(back.ShowDamage, 0);
}

TEST(ProjectFile, DeflectionArraysOfOldFilesTakeTheirDefaults) {
  LayrixDocData written;
  written.m_LWDValues.Assign({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  written.m_ExtraValueList9.Assign({1});
  const LayrixDocData v6001 = ReadAs(written, 6001);
  const DoubleArray head{12, 72, 12, 72, 12, -100, 12, -100, 12, -100, 9, 1.4163};
  DoubleArray first12;
  for (int i = 0; i < 12; ++i) first12.Add(v6001.m_LWDValues[i]);
  EXPECT_EQ(first12, head);
  EXPECT_EQ(v6001.m_ExtraValueList9, (DoubleArray{60, 80, 6, 3.937}));
  EXPECT_EQ(v6001.m_LWDInts, (IntArray{1, 0, 1, 0}));

  const LayrixDocData v6050 = ReadAs(written, 6050);
  ASSERT_EQ(v6050.m_LWDValues.GetSize(), 40);
  EXPECT_EQ(v6050.m_LWDValues[0], 1);  // the file's own head
  const double tail[20] = {-99, 1,   0,   -99, -99, 1,   0,   -99, -99, 1,
                           0,   -99, -99, 1,   0,   -99, -99, 1,   0,   -99};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(v6050.m_LWDValues[20 + i], tail[i]) << 20 + i;
  EXPECT_EQ(v6050.m_LWDValues[15], 0);
}

TEST(ProjectFile, TheSecondBinderVolumeWinsFrom5020) {
  // The same member sits in two places; a reader keeps the later one. Build a
  // 5020 stream whose first copy differs from the second.
  LayrixDocData written;
  written.m_MaterialValue10[2] = 4;
  std::string bytes = WriteProjectBytesAsVersion(written, 5020);
  // Item 591 + 2 + 10 of mix 2: after items 0-590 and two whole mixes.
  const size_t firstCopy = 3937 + 2 * 1664 + 8 + 80;
  double value;
  std::memcpy(&value, bytes.data() + firstCopy, 8);
  ASSERT_EQ(value, 4);
  value = 1;
  std::memcpy(bytes.data() + firstCopy, &value, 8);
  LayrixDocData back;
  std::string error;
  ASSERT_TRUE(ReadProjectBytes(bytes, back, error)) << error;
  EXPECT_EQ(back.m_MaterialValue10[2], 4);
}

// ---- damaged and foreign files

// Every index a file brings is checked against its range after reading; the
// first one outside names itself in the message.
TEST(ProjectFile, IndexesOutsideTheirRangesAreRefused) {
  struct Case {
    const char* message;
    std::function<void(LayrixDocData&)> set;
  };
  const Case cases[] = {
      {"custom axle (6)", [](auto& d) { d.AxleSelection = 6; }},
      {"custom axle (-1)", [](auto& d) { d.AxleSelection = -1; }},
      {"functional type (5)", [](auto& d) { d.m_EsalDataSet = 5; }},
      {"climate map overlay (4)", [](auto& d) { d.m_LocationMode = 4; }},
      {"district (9)", [](auto& d) { d.m_ExtraInt3 = 9; }},
      {"result table (5)", [](auto& d) { d.m_ResultView = 5; }},
      {"LWD layer (5)", [](auto& d) { d.m_LWDInts[2] = 5; }},
      {"sub-layer class (7)", [](auto& d) { d.m_SubLayerClass(2, 3) = 7; }},
      {"design load axle type (9)",
       [](auto& d) {
         d.m_TrafficIntList1.Assign({0, 9});
         d.m_TrafficIntList2.Assign({0, 0});
       }},
      {"design load level (46)", [](auto& d) { d.m_TrafficIntList2.Assign({0, 46}); }},
      {"design load level (-1)", [](auto& d) { d.m_TrafficIntList2.Assign({-1}); }},
      {"design load axle type (-1)",
       [](auto& d) {
         d.m_SpectrumIntList1.Assign({0, 0}), d.m_TrafficIntList1.Assign({0, -1});
       }},
      {"sieve (27)", [](auto& d) { d.m_ExtraInt14[4][13] = 27; }},
      {"strain estimate load level (45)", [](auto& d) { d.m_ModelInt1[6][2] = 45; }},
      {"fatigue model (5)", [](auto& d) { d.FatSel = 5; }},
      {"fatigue model (-1)", [](auto& d) { d.FatSel = -1; }},
      {"rutting model (7)", [](auto& d) { d.TRut.Assign({"mine"}), d.RutSel = 7; }},
  };
  for (const Case& c : cases) {
    LayrixDocData written;
    c.set(written);
    LayrixDocData back;
    std::string error;
    EXPECT_FALSE(ReadProjectBytes(WriteProjectBytes(written), back, error)) << c.message;
    EXPECT_NE(error.find(std::string("its ") + c.message + " is out of range"), std::string::npos)
        << error;
  }
  // The ends of the ranges are accepted; a negative sub-layer class stands for
  // the layer's own class.
  LayrixDocData edges;
  edges.AxleSelection = 5, edges.m_EsalDataSet = 0, edges.m_LocationMode = 3;
  edges.m_ExtraInt3 = 8, edges.m_ResultView = 4, edges.m_LWDInts[2] = 4;
  edges.m_SubLayerClass(1, 0) = -7, edges.m_SubLayerClass(1, 1) = 6;
  // 8: the standard ESAL axle that "Finished Traffic" writes.
  edges.m_TrafficIntList1.Assign({8, 7}), edges.m_TrafficIntList2.Assign({0, 45});  // 90 kips
  edges.m_ExtraInt14[0][0] = 26, edges.m_ModelInt1[0][0] = 0;
  edges.TFat.Assign({"mine"}), edges.FatSel = 5, edges.RutSel = 5;
  LayrixDocData back;
  std::string error;
  EXPECT_TRUE(ReadProjectBytes(WriteProjectBytes(edges), back, error)) << error;
  EXPECT_EQ(back.FatSel, 5);
}

// Bytes of a project whatever it holds: the writer itself refuses what its
// reader would.
std::string UncheckedBytes(const LayrixDocData& d) { return WriteProjectBytesAsVersion(d, kProjectFileVersion); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The number items a program cannot work with are refused, named by their
// names or, for the plain inputs, by their positions in the item sequence.
// The writer refuses the same project.
TEST(ProjectFile, NumberItemsOutsideWhatAProjectHoldsAreRefused) {
  struct Case {
    const char* problem;
    std::function<void(LayrixDocData&)> set;
  };
  const Case cases[] = {
      {"design life (2147483647) is out of range", [](auto& d) { d.BitDesignLife = INT_MAX; }},
      {"design life (101) is out of range", [](auto& d) { d.BitDesignLife = 101; }},
      {"design life (-1) is out of range", [](auto& d) { d.BitDesignLife = -1; }},
      {"ESAL design period (2147483647) is out of range", [](auto& d) { d.m_EsalDesignLife = INT_MAX; }},
      {"ESAL design period (-2147483648) is out of range", [](auto& d) { d.m_EsalDesignLife = INT_MIN; }},
      {"item 35 is not a finite number", [](auto& d) { d.userDur[1] = kNaN; }},
      {"item 83 is not a finite number", [](auto& d) { d.H[0] = kInf; }},
      {"item 1405 is not a finite number", [](auto& d) { d.GrowthRatePct = kNaN; }},
      {"item 2406 is not a finite number", [](auto& d) { d.m_Pt = -kInf; }},
      {"item 2497 (element 3) is not a finite number", [](auto& d) { d.m_OptionValues[3] = kNaN; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    LayrixDocData written;
    c.set(written);
    LayrixDocData back;
    std::string error;
    EXPECT_FALSE(ReadProjectBytes(UncheckedBytes(written), back, error));
    EXPECT_NE(error.find(std::string("not a valid project: its ") + c.problem), std::string::npos) << error;
    try {
      WriteProjectBytes(written);
      ADD_FAILURE() << "the writer wrote a file its reader refuses";
    } catch (const ProjectFileError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("the project's ") + c.problem);
    }
  }
  // The ends of the ranges: no design period at all, a century, a season
  // with no share or the whole year.
  LayrixDocData edges;
  edges.BitDesignLife = 0, edges.m_EsalDesignLife = 100;
  edges.userDur[0] = 0, edges.userDur[1] = 1;
  LayrixDocData back;
  std::string error;
  EXPECT_TRUE(ReadProjectBytes(WriteProjectBytes(edges), back, error)) << error;
  EXPECT_EQ(back.BitDesignLife, 0);
  EXPECT_EQ(back.m_EsalDesignLife, 100);
}

// Results the program computed may hold NaN or infinity in files of the
// original program: they come back as their constructor values, the other
// elements as they were.
TEST(ProjectFile, NonFiniteResultsTakeTheirConstructorValues) {
  const LayrixDocData fresh;
  LayrixDocData written;
  written.FatMCRel.Assign({0.5, 0.75, kNaN, 0.25, 0.5, 0.5, 0.5, kInf});  // a user model past the constructor's
  written.RutMCRel[6] = -kInf;
  written.m_ExtraValueList2.Assign({1, kNaN, 3, 4, 5});
  written.m_ExtraValueList3.Assign({kInf, 2});
  written.m_ModelValueList7.Assign({kNaN});
  written.m_ModelValueList8.Assign({7, kNaN});
  written.m_ExtraValueList8[1] = kNaN;
  written.m_ExtraValueList8[4] = 2.5;
  written.m_FirstYearESALsValue = kInf;
  written.m_TrafficValue3 = kNaN;
  written.m_MaterialValue10[1] = kNaN;
  written.m_MixRecord[2][kMixVbeff] = -kInf;
  written.m_MixRecord[2][kMixPb] = 5.5;
  LayrixDocData back;
  std::string error;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(written), back, error)) << error;
  EXPECT_EQ(back.FatMCRel, (DoubleArray{0.5, 0.75, 0, 0.25, 0.5, 0.5, 0.5, 0}));
  EXPECT_EQ(back.RutMCRel, fresh.RutMCRel);
  EXPECT_EQ(back.m_ExtraValueList2, (DoubleArray{1, 0, 3, 4, 5}));
  EXPECT_EQ(back.m_ExtraValueList3, (DoubleArray{0, 2}));
  EXPECT_EQ(back.m_ModelValueList7, DoubleArray{0});
  EXPECT_EQ(back.m_ModelValueList8, (DoubleArray{7, 0}));
  EXPECT_EQ(back.m_ExtraValueList8, (DoubleArray{60, 80, 0, 0, 2.5, 0, 343, 0.11}));
  EXPECT_EQ(back.m_FirstYearESALsValue, fresh.m_FirstYearESALsValue);
  EXPECT_EQ(back.m_TrafficValue3, fresh.m_TrafficValue3);
  EXPECT_EQ(back.m_MaterialValue10[1], fresh.m_MaterialValue10[1]);
  EXPECT_EQ(back.m_MixRecord[2][kMixVbeff], fresh.m_MixRecord[2][kMixVbeff]);
  EXPECT_EQ(back.m_MixRecord[2][kMixPb], 5.5);

  // The 22 items that files older than 5108 hold and no version uses.
  LayrixDocData old;
  old.m_OutputValue13[4] = 1234.5;  // item 1869, the last before them
  std::string bytes = WriteProjectBytesAsVersion(old, 5107);
  const double last = 1234.5;
  const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&last), 8));
  ASSERT_NE(at, std::string::npos);
  const size_t block = at + 8;
  for (size_t item : {block + 4, block + 4 + 8 * 2})  // two doubles after the first int
    std::memcpy(bytes.data() + item, &kNaN, 8);
  LayrixDocData oldBack;
  EXPECT_TRUE(ReadProjectBytes(bytes, oldBack, error)) << error;
}

// Lists that grow with the project have limits; a file beyond one is refused
// before the list's elements are built, and the writer will not write one.
// Earlier builds saved friction angles of 90 degrees and more and any binder
// content. The reader holds each to what the windows take, both angles of
// all twelve strength pairs (the cohesions keep their item) and the binder
// content of the four mix records, of a current file and of one whose mixes
// the older layout kept, and names each; the project it read saves into a
// file that reads with nothing held.
TEST(ProjectFile, FrictionAnglesAndBinderContentsAreHeldToTheWindowsRanges) {
  LayrixDocData d;
  for (int kind = 0; kind < 2; ++kind)
    for (int cls = 0; cls < 6; ++cls) {
      double springC = 1 + cls, summerFallC = 2 + cls, springPhi = 90 + cls, summerFallPhi = 40;
      PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, d.m_StrengthPairs[kind][cls][0],
                       d.m_StrengthPairs[kind][cls][1], true);
    }
  d.m_StrengthPairs[1][5][1] = -600;  // Spring -0.1, Summer/Fall 40.0
  d.m_MixRecord[0][kMixPb] = -0.01;
  d.m_MixRecord[1][kMixPb] = 1000.5;
  d.m_MixRecord[3][kMixPb] = -1e300;
  LayrixDocData back;
  std::string error;
  HeldOnReading read;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(d), back, error, &read)) << error;
  std::string held = HeldValuesMessage(read.lines);
  for (int kind = 0; kind < 2; ++kind)
    for (int cls = 0; cls < 6; ++cls) {
      SCOPED_TRACE(testing::Message() << kind << " " << cls);
      double springC = 0, summerFallC = 0, springPhi = 0, summerFallPhi = 0;
      PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, back.m_StrengthPairs[kind][cls][0],
                       back.m_StrengthPairs[kind][cls][1], false);
      EXPECT_EQ(springPhi, kind == 1 && cls == 5 ? 0 : 89.9);
      EXPECT_EQ(summerFallPhi, 40);
      EXPECT_EQ(back.m_StrengthPairs[kind][cls][0], d.m_StrengthPairs[kind][cls][0]);
    }
  const double pb[4] = {0, 1000, 5, 0};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(back.m_MixRecord[r][kMixPb], pb[r]) << r;
  for (const char* line :
       {"This project holds values that Layrix no longer takes. They were held to the nearest value it takes:\n\n"
        "Aggregate Base, FDR: Spring friction angle 90 held to 89.9\n",
        "Aggregate Base, class 3: Spring friction angle 93 held to 89.9\n",
        "Aggregate Subbase, Druvo Granular: Spring friction angle 93 held to 89.9\n",
        "Aggregate Subbase, Other: Spring friction angle -0.1 held to 0\n",
        "HMA lift 1: binder content -0.01 % held to 0 %\nHMA lift 2: binder content 1,000.5 % held to 1,000 %\n"
        "HMA lift 4: binder content -1e+300 % held to 0 %\n\n"
        "The project file keeps the old values until the project is saved."})
    EXPECT_NE(held.find(line), std::string::npos) << line << "\nin\n" << held;
  EXPECT_EQ(held.find("Summer/Fall"), std::string::npos) << held;

  LayrixDocData again;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(back), again, error, &read)) << error;
  EXPECT_TRUE(read.lines.empty());
  ExpectSameItems(back, again);

  // Before 5020 the binder content was the second of a mix's values; every
  // lift record is built from the first mix, then held.
  LayrixDocData old;
  old.m_MixSaved[0][1] = 1e300;
  LayrixDocData converted;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytesAsVersion(old, 5018), converted, error, &read)) << error;
  held = HeldValuesMessage(read.lines);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(converted.m_MixRecord[r][kMixPb], 1000) << r;
  EXPECT_NE(held.find("HMA lift 4: binder content 1e+300 % held to 1,000 %"), std::string::npos) << held;
}

// A season's share of the year below 0 or beyond the year, typed (userDur)
// or the map point's (m_LocDur), is held to 0 or a whole year and said in
// days; a share of the map point's past the fifth season is no season's.
// The project uses the map point's climate: the reader says that its seasons
// are brought back to the year and leaves that to the after-read rule, which
// works the point's climate out again; the typed shares are held only. Saved
// again, the project reads with nothing held.
TEST(ProjectFile, SeasonSharesAreHeldToTheYear) {
  LayrixDocData d;
  ASSERT_EQ(d.UserClimateData, 0);
  d.userDur[0] = -0.5, d.userDur[2] = 1.5, d.userDur[4] = DBL_MAX;
  d.m_LocDur.Assign({-3, 0.25, 0.25, 0.25, 1, -7});
  LayrixDocData back;
  std::string error;
  HeldOnReading kinds;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(d), back, error, &kinds)) << error;
  const double typed[5] = {0, d.userDur[1], 1, d.userDur[3], 1};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(back.userDur[s], typed[s]) << s;
  EXPECT_EQ(back.m_LocDur, (DoubleArray{0, 0.25, 0.25, 0.25, 1, -7}));
  EXPECT_TRUE(kinds.userShares);
  EXPECT_TRUE(kinds.stationShares);
  EXPECT_FALSE(kinds.stationWeeks);
  EXPECT_EQ(HeldValuesMessage(kinds.lines),
            "This project holds values that Layrix no longer takes. They were held to the nearest value it takes:\n\n"
            "User-defined climate: Fall length -182.5 days held to 0 days\n"
            "User-defined climate: Early Spring length 547.5 days held to 365 days\n"
            "User-defined climate: Summer length 1.79769e+308 years held to 365 days\n"
            "Map point's climate: Fall length -1,095 days held to 0 days\n"
            "Map point's climate: season lengths brought back to a whole year, worked out again from the map point\n\n"
            "The project file keeps the old values until the project is saved.");

  RestoreUnstoredClimate(back, kinds);
  LayrixDocData point;
  DeriveStationClimate(point);
  EXPECT_EQ(back.m_LocDur, point.m_LocDur);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(back.userDur[s], typed[s]) << s;

  LayrixDocData again;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(back), again, error, &kinds)) << error;
  EXPECT_TRUE(kinds.lines.empty());
  EXPECT_FALSE(kinds.userShares || kinds.stationShares || kinds.stationWeeks);
}

// The reliabilities stored with a project were computed from its values as
// stored: when the reader holds any value, they are zeroed (sizes kept) and
// the message says so in a line of its own after every held value. With
// none stored the message is as before; with nothing held they stay.
TEST(ProjectFile, ReliabilitiesComputedFromHeldValuesAreZeroed) {
  const char* const kReliabilitiesZeroedLine =
      "Monte Carlo reliabilities and quick estimates: set to 0, as they were computed from the values before "
      "they were held\n";
  struct Case {
    const char* name;
    bool held, stored;
  };
  for (const Case c : {Case{"held, stored", true, true}, Case{"held, none stored", true, false},
                       Case{"nothing held", false, true}}) {
    SCOPED_TRACE(c.name);
    LayrixDocData d;
    if (c.held) {
      d.m_MixRecord[0][kMixPb] = -1;
      d.userDur[1] = -0.1;
    }
    if (c.stored) {
      d.FatMCRel[0] = 39.7;
      d.RutMCRel[d.RutMCRel.GetSize() - 1] = 88;
    }
    LayrixDocData back;
    std::string error;
    HeldOnReading read;
    ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(d), back, error, &read)) << error;
    const std::string held = HeldValuesMessage(read.lines);
    const bool zeroed = c.held && c.stored;
    const auto expected = [&](const DoubleArray& written) {
      DoubleArray a = written;
      if (zeroed) std::fill(a.begin(), a.end(), 0.0);
      return a;
    };
    EXPECT_EQ(back.FatMCRel, expected(d.FatMCRel));
    EXPECT_EQ(back.RutMCRel, expected(d.RutMCRel));
    const std::string end = std::string("User-defined climate: Winter length -36.5 days held to 0 days\n") +
                            (zeroed ? kReliabilitiesZeroedLine : "") +
                            "\nThe project file keeps the old values until the project is saved.";
    if (c.held) {
      ASSERT_GE(held.size(), end.size());
      EXPECT_EQ(held.substr(held.size() - end.size()), end);
    } else {
      EXPECT_EQ(held, "");
    }
  }
}

TEST(ProjectFile, CountsBeyondWhatAProjectHoldsAreRefused) {
  struct Case {
    const char* what;
    std::function<void(LayrixDocData&, int)> set;
    int most;
  };
  const Case cases[] = {
      {"user fatigue models", [](auto& d, int n) { d.TFat.SetSize(n); }, kMostUserModels},
      {"user fatigue models", [](auto& d, int n) { d.m_ModelTextList1.SetSize(n); }, kMostUserModels},
      {"user rutting models", [](auto& d, int n) { d.TRut.SetSize(n); }, kMostUserModels},
      {"user rutting models", [](auto& d, int n) { d.m_ModelTextList2.SetSize(n); }, kMostUserModels},
      {"FWD test rows", [](auto& d, int n) { d.m_ExtraTextList1.SetSize(n); }, kMostFwdTestRows},
      {"FWD test rows", [](auto& d, int n) { d.m_ExtraIntList1.SetSize(n); }, kMostFwdTestRows},
      {"FWD test rows", [](auto& d, int n) { d.m_ExtraValueList7.SetSize(8 * n); }, kMostFwdTestRows},
      {"design loads", [](auto& d, int n) { d.m_TrafficIntList1.SetSize(n); }, kMostDesignLoads},
      {"design loads", [](auto& d, int n) { d.m_TrafficValueList2.SetSize(n); }, kMostDesignLoads},
      {"design loads", [](auto& d, int n) { d.m_SpectrumIntList1.SetSize(n); }, kMostDesignLoads},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayrixDocData atLimit, beyond;
    c.set(atLimit, c.most);
    c.set(beyond, c.most + 1);
    LayrixDocData back;
    std::string error;
    EXPECT_TRUE(ReadProjectBytes(WriteProjectBytes(atLimit), back, error)) << error;
    const std::string excess = "holds " + std::to_string(c.most + 1) + " " + c.what + ", more than the " +
                               std::to_string(c.most) + " a project can hold";
    LayrixDocData refused;
    EXPECT_FALSE(ReadProjectBytes(WriteProjectBytesAsVersion(beyond, kProjectFileVersion), refused, error));
    EXPECT_NE(error.find("not a valid project: it " + excess), std::string::npos) << error;
    try {
      WriteProjectBytes(beyond);
      ADD_FAILURE() << "the writer wrote a file its reader refuses";
    } catch (const ProjectFileError& e) {
      EXPECT_EQ(std::string(e.what()), "the project " + excess);
    }
  }
}

// The count is judged before a single element is built: a file cut right
// after a count beyond the limit names the limit, not the missing bytes.
TEST(ProjectFile, CountLimitsComeBeforeTheElements) {
  LayrixDocData none, many;
  many.TFat.SetSize(kMostUserModels + 1);
  const std::string a = WriteProjectBytes(none);
  const std::string b = WriteProjectBytesAsVersion(many, kProjectFileVersion);
  size_t count = 0;
  while (a[count] == b[count]) ++count;  // the first byte of the TFat count
  LayrixDocData back;
  std::string error;
  EXPECT_FALSE(ReadProjectBytes(b.substr(0, count + 2), back, error));
  EXPECT_NE(error.find("holds 1001 user fatigue models"), std::string::npos) << error;
}

// Every list comes back with the size the file gave it, so that what the
// program accepts saves into what it accepts; only the option arrays and the
// E* coefficients, which the program reads at fixed positions, grow to a new
// project's length.
class ListSizes {
 public:
  static constexpr bool kLoading = false;
  std::vector<int> sizes;
  void Int(const int&) {}
  void Int(const int&, const projectfile::ItemRange&) {}
  void Double(const double&) {}
  void Double(const double&, const projectfile::ItemRange&) {}
  void Result(const double&, double) {}
  void String(const std::string&) {}
  void Date(const OleDateTime&) {}
  void Pair(const DocPoint&) {}
  void Ints(const IntArray& a, const ListLimit* = nullptr) { sizes.push_back(a.GetSize()); }
  void Doubles(const DoubleArray& a, const ListLimit* = nullptr) { sizes.push_back(a.GetSize()); }
  void Results(const DoubleArray& a, const DoubleArray&) { sizes.push_back(a.GetSize()); }
  void Strings(const StringArray& a, const ListLimit* = nullptr) { sizes.push_back(a.GetSize()); }
  void Version(const int&, int) {}
};

class OneElementLists : public ListSizes {
 public:
  void Ints(IntArray& a, const ListLimit* = nullptr) { a.SetSize(1); }
  void Doubles(DoubleArray& a, const ListLimit* = nullptr) { a.SetSize(1); }
  void Results(DoubleArray& a, const DoubleArray&) { a.SetSize(1); }
  void Strings(StringArray& a, const ListLimit* = nullptr) { a.SetSize(1); }
};

std::vector<int> SizesOf(const LayrixDocData& d) {
  ListSizes sizes;
  projectfile::Serialize(sizes, d, kProjectFileVersion);
  return sizes.sizes;
}

TEST(ProjectFile, ListsComeBackWithTheSizesTheFileGaveThem) {
  LayrixDocData written;
  OneElementLists shorten;
  projectfile::Serialize(shorten, written, kProjectFileVersion);
  written.m_TrafficIntList1.SetSize(kMostDesignLoads);  // the design load lists disagree
  written.m_SpectrumIntList1.SetSize(0);
  LayrixDocData back;
  std::string error;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(written), back, error)) << error;

  LayrixDocData expected = written;
  const LayrixDocData fresh;
  expected.m_OptionFlags.SetSize(fresh.m_OptionFlags.GetSize());
  expected.m_OptionInts.SetSize(fresh.m_OptionInts.GetSize());
  expected.m_OptionValues.SetSize(fresh.m_OptionValues.GetSize());
  expected.m_WitczakCoef.SetSize(fresh.m_WitczakCoef.GetSize());
  expected.m_ModulusCoef.SetSize(fresh.m_ModulusCoef.GetSize());
  EXPECT_EQ(SizesOf(back), SizesOf(expected));
  EXPECT_EQ(WriteProjectBytes(back).size(), WriteProjectBytes(written).size() +
                                                 8 * (20 - 1 + 16 - 1 + 11 - 1) + 4 * (12 - 1 + 20 - 1));
  EXPECT_EQ(back.FWDOffset, DoubleArray{0}) << "one sensor stays one sensor";
}

// Read from an older version a project gains the items of the current one;
// a file that would then save beyond the size limit is refused, since it
// could not be opened again.
TEST(ProjectFile, AFileThatWouldSaveBeyondTheSizeLimitIsRefused) {
  LayrixDocData written;
  written.Notes = std::string(static_cast<size_t>(kLargestProjectFile) - 30000, 'n');
  const std::string old = WriteProjectBytesAsVersion(written, 5000);
  ASSERT_LE(old.size(), static_cast<size_t>(kLargestProjectFile));
  LayrixDocData back;
  std::string error;
  EXPECT_FALSE(ReadProjectBytes(old, back, error));
  EXPECT_NE(error.find("saved again it would take more than the 8 MB a project file may hold"), std::string::npos)
      << error;

  written.Notes.resize(written.Notes.size() - 30000);  // room for the current items
  LayrixDocData fits;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytesAsVersion(written, 5000), fits, error)) << error;
  EXPECT_LE(WriteProjectBytes(fits).size(), static_cast<size_t>(kLargestProjectFile));
}

// The serviceability equation has no value from pt 4.2 on; the entry allows
// 2.0 to 3.0, so only a damaged file brings such a value.
TEST(ProjectFile, TerminalServiceabilityOf42OrMoreIsRefused) {
  for (double pt : {4.2, 4.5}) {
    LayrixDocData written;
    written.m_Pt = pt;
    LayrixDocData back;
    std::string error;
    EXPECT_FALSE(ReadProjectBytes(WriteProjectBytes(written), back, error)) << pt;
    EXPECT_NE(error.find("its terminal serviceability is not below 4.2"), std::string::npos) << error;
  }
  LayrixDocData written;
  written.m_Pt = 4.19;
  LayrixDocData back;
  std::string error;
  EXPECT_TRUE(ReadProjectBytes(WriteProjectBytes(written), back, error)) << error;
}

class ProjectFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/layrix-project-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  size_t FilesInDir() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  fs::path dir_;
};

TEST_F(ProjectFiles, BadFilesGiveAMessageAndLeaveTheProjectAsItWas) {
  const std::string good = WriteProjectBytes(LayrixDocData{});
  std::mt19937 random(12345);
  std::string noise(20000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string hugeCount = good;
  hugeCount.replace(11807, 2, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));         // item 1736
  std::string longText = good.substr(0, 30) + Bytes({0xFF, 0xF0, 0xFF}) + "short";  // item 10
  std::string badType = good;
  badType[2883] = 99;  // nMat[0]
  LayrixDocData longLife, notANumber;
  longLife.m_EsalDesignLife = INT_MAX;
  notANumber.ThawDepth = std::numeric_limits<double>::quiet_NaN();

  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty", "", "empty"},
      {"cut after one byte", good.substr(0, 1), "ends too early"},
      {"cut inside the texts", good.substr(0, 25), "ends too early"},
      {"cut at the version", good.substr(0, 12021), "ends too early"},
      {"cut before the last byte", good.substr(0, good.size() - 1), "ends too early"},
      {"random bytes", noise, "not"},
      {"text", "Layrix project notes\r\n", "not a complete project"},
      {"string longer than the file", longText, "text longer than the file"},
      {"count 0xFFFFFFFF", hugeCount, "4294967295 design loads, more than the 2161"},
      {"layer type 99", badType, "layer type (99) is out of range"},
      {"design life", WriteProjectBytesAsVersion(longLife, kProjectFileVersion),
       "ESAL design period (2147483647) is out of range"},
      {"NaN", WriteProjectBytesAsVersion(notANumber, kProjectFileVersion), "item 17 is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLayrixDoc doc;
    doc.Designer = "kept";
    doc.SetModifiedFlag(true);
    const std::string before = WriteProjectBytes(doc);
    std::string error;
    EXPECT_FALSE(doc.OnOpenDocument(Put("bad.lrv", c.bytes), error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("bad.lrv"), std::string::npos) << error;
    EXPECT_TRUE(WriteProjectBytes(doc) == before) << "the open project changed";
    EXPECT_TRUE(doc.IsModified());
  }
  // The system's reason is said in English, as the rest of the message, also
  // where the C library speaks the desktop's language.
  CLayrixDoc doc;
  std::string error;
  const std::string missing = (dir_ / "missing.lrv").string();
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "the de_DE.UTF-8 locale is missing (scripts/install-deps.sh generates it)";
  const std::string german = std::strerror(ENOENT);
  const bool opened = doc.OnOpenDocument(missing, error);
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_NE(german, "No such file or directory")
      << "the C library's German messages are missing (scripts/install-deps.sh installs them)";
  EXPECT_FALSE(opened);
  EXPECT_EQ(error, "Cannot open \"" + missing + "\": No such file or directory.");
  EXPECT_FALSE(doc.OnOpenDocument(dir_.string(), error));
  EXPECT_NE(error.find("not a file"), std::string::npos) << error;
}

// A pipe has no end until a writer closes it: it is refused before anything
// waits for one. Should the reader block, the test opens the pipe's other end
// so that it returns, and fails.
TEST_F(ProjectFiles, APipeIsRefusedWithoutWaiting) {
  const std::string pipe = (dir_ / "pipe.lrv").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto load = std::async(std::launch::async, [&] {
    LayrixDocData doc;
    std::string error;
    const bool read = LoadProjectFile(pipe, doc, error);
    return std::make_pair(read, error);
  });
  const bool returned = load.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!returned) {
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  const auto [read, error] = load.get();
  EXPECT_TRUE(returned) << "the reader waited for a writer";
  EXPECT_FALSE(read);
  EXPECT_NE(error.find("it is not a file"), std::string::npos) << error;
}

TEST_F(ProjectFiles, FilesBeyondTheSizeLimitAreNotRead) {
  const std::string path = Put("huge.lrv", WriteProjectBytes(LayrixDocData{}));
  fs::resize_file(path, static_cast<std::uintmax_t>(kLargestProjectFile) + 1);
  LayrixDocData doc;
  std::string error;
  EXPECT_FALSE(LoadProjectFile(path, doc, error));
  EXPECT_NE(error.find("far too large"), std::string::npos) << error;
  fs::resize_file(path, static_cast<std::uintmax_t>(kLargestProjectFile));
  error.clear();
  LoadProjectFile(path, doc, error);  // at the limit the file is read
  EXPECT_EQ(error.find("far too large"), std::string::npos) << error;
}

TEST_F(ProjectFiles, OpenAndSaveGoThroughTheDocument) {
  CLayrixDoc doc;
  doc.Hwy = "US 12";
  doc.SetModifiedFlag(true);
  const std::string path = (dir_ / "road.lrv").string();
  std::string error;
  ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error;
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_FileVersion, 6504);
  EXPECT_TRUE(Get(path) == WriteProjectBytes(doc));
  EXPECT_EQ(FilesInDir(), 1u) << "no temporary file is left behind";

  CLayrixDoc other;
  other.SetModifiedFlag(true);
  ASSERT_TRUE(other.OnOpenDocument(path, error)) << error;
  EXPECT_EQ(other.Hwy, "US 12");
  EXPECT_FALSE(other.IsModified());
  ASSERT_TRUE(other.OnCmdMsg(cmd::kShowBinderWarnings));  // handlers still reach this document
  EXPECT_EQ(other.BinderWarning, 0);
}

TEST_F(ProjectFiles, FailedSaveKeepsTheOldFile) {
  LayrixDocData doc;
  doc.Notes = "new notes";
  const std::string path = Put("road.lrv", "old contents");
  ::chmod(path.c_str(), 0640);
  std::string error;

  // A write that fails half way (a file-size limit stands in for a full disk).
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = SaveProjectFile(path, doc, error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(saved);
  EXPECT_NE(error.find("was not changed"), std::string::npos) << error;
  EXPECT_EQ(Get(path), "old contents");
  EXPECT_EQ(FilesInDir(), 1u);

  EXPECT_FALSE(SaveProjectFile((dir_ / "no" / "such" / "folder.lrv").string(), doc, error));
  EXPECT_NE(error.find("Cannot save"), std::string::npos);

  // A save that succeeds replaces the file and keeps its permissions.
  ASSERT_TRUE(SaveProjectFile(path, doc, error)) << error;
  EXPECT_TRUE(Get(path) == WriteProjectBytes(doc));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProjectFiles, SaveIntoAReadOnlyFolderFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const std::string path = Put("road.lrv", "old contents");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(SaveProjectFile(path, LayrixDocData{}, error));
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  EXPECT_EQ(Get(path), "old contents");
}

}  // namespace
