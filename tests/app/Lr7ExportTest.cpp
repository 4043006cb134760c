/*
 * Exercises the Version 7 export of a project from the in-memory lists up to the user command.
 * Most tests change fields of a fresh document, build the lists from it, turn them into bytes and
 * read those bytes back with a small parser, so that what counts is the text in the file. Others
 * call the code tables, the punctuation replacement and the note splitting directly. The command
 * tests run the whole export against scripted dialogs and message boxes in a directory of their
 * own. Every fixture installs a fixed clock before it constructs the document.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/Lr7Export.h"
#include "app/LayrixDoc.h"
#include "engine/FormulasMaterials.h"
#include "platform/Clock.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/Fakes.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

namespace {

namespace fs = std::filesystem;

// The written file read back by its own small reader, independent of the
// writer's lists: per list the size attribute and the entries in file order.
struct ReadList {
  // Stays -1 until a list header has been read, so it cannot be mistaken for the size of a list
  // that is declared empty.
  int size = -1;
  std::string kind;
  std::vector<int> indexes;
  std::vector<std::string> comments, values;
  // Returns the first entry with this comment. Some comments occur twice in a list (FatSel in
  // iList, tSpec[0] in sList), and the second one can be reached only through values by index. A
  // missing entry gives a text with its name, so the failed comparison shows what was looked for.
  std::string Value(const std::string& comment) const {
    for (std::size_t i = 0; i < comments.size(); ++i)
      if (comments[i] == comment) return values[i];
    return "<missing " + comment + ">";
  }
};
struct ReadFileLists {
  std::string verify;
  std::vector<std::string> order;
  std::map<std::string, ReadList> lists;
  // A tag that was not in the file makes at() throw, which fails the test, where operator[] of the
  // map would quietly add an empty list.
  const ReadList& operator[](const std::string& tag) const { return lists.at(tag); }
};

// The three entities the writer uses, as an XML parser reads them.
std::string XmlEntitiesDecoded(std::string text) {
  // The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and decoding "&amp;"
  // first would turn it into "<". Each search goes on behind the character just put in, so a
  // decoded "&" is not examined again.
  for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  return text;
}

// Goes through the file line by line and remembers in current which list is open. Lines that fit
// none of the patterns are skipped without an error, so a malformed entry shows up later as a
// missing index or a wrong count.
ReadFileLists ReadLr7(const std::string& bytes) {
  ReadFileLists file;
  const std::regex verify("<verify>([^<]*)</verify>");
  std::smatch m;
  if (std::regex_search(bytes, m, verify)) file.verify = m[1];
  const std::regex start("^\t<(\\w+) size=\"(\\d+)\">$");
  // The back reference demands that the closing tag be the same as the opening one. A value may
  // not contain a raw "<" and a comment may not contain a quote; such a line does not match and
  // its entry is lost to the reader.
  const std::regex entry("^\t\t<(int|double|string) index=\"(\\d+)\" comment=\"([^\"]*)\">([^<]*)</\\1>$");
  std::string current;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Only CR LF ends a line here. The last line has no line end, so it runs to the end of the
    // bytes, and pos then lies beyond the size and ends the loop.
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(pos, end - pos);
    pos = end + 2;
    if (std::regex_match(line, m, start)) {
      current = m[1];
      // Kept apart from the map, which sorts its keys by tag and so loses the order in the file.
      file.order.push_back(current);
      file.lists[current].size = std::stoi(m[2]);
    } else if (!current.empty() && std::regex_match(line, m, entry)) {
      ReadList& list = file.lists[current];
      list.kind = m[1];
      list.indexes.push_back(std::stoi(m[2]));
      list.comments.push_back(m[3]);
      list.values.push_back(XmlEntitiesDecoded(m[4]));
    } else if (line == "\t</" + current + ">") {
      // Entries that follow a closing tag belong to no list and are ignored until the next header.
      current.clear();
    }
  }
  return file;
}

// Members are constructed in the order of declaration: the clock, then its registration, which
// refers to it, then the document. Keep doc_ last, so that it is constructed with the fixed clock
// already in place.
class Lr7Export : public ::testing::Test {
 protected:
  ReadFileLists Export() { return ReadLr7(Lr7FileBytes(BuildLr7Lists(doc_))); }

  FixedClock clock_{TestMoment()};
  platform::ScopedService<platform::IClock> clockInstalled_{clock_};
  CLayrixDoc doc_;
};

// ---------------------------------------------------------------- whole file

TEST_F(Lr7Export, NewProjectGivesTheReviewedFile) {
  const std::string expected = ReadFile(fs::path(LAYRIX_FIXTURES_DIR) / "lr7/new-project.lr7");
  const std::string actual = Lr7FileBytes(BuildLr7Lists(doc_));
  if (actual != expected) {
    // The bytes that differ are kept in the temporary directory for comparison with the fixture,
    // in binary mode so that the CR LF pairs stay as they are.
    std::ofstream(fs::temp_directory_path() / "new-project.actual.lr7", std::ios::binary) << actual;
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    // If one text is the beginning of the other, at is the length of the shorter one. The excerpt
    // has up to 160 bytes and starts 80 before the difference: at 200 it shows bytes 120 to 279,
    // at 50 it starts at 0.
    FAIL() << "differs from the fixture at byte " << at << ": ..."
           << actual.substr(at > 80 ? at - 80 : 0, 160);
  }
}

TEST_F(Lr7Export, ListsHaveTheirSizesOrderAndConsecutiveIndexes) {
  // Two user models of each kind and three note lines, so every list has entries.
  doc_.TFat.Add("F1");
  doc_.TFat.Add("F2");
  doc_.TRut.Add("R1");
  doc_.TRut.Add("R2");
  doc_.Notes = "one\r\ntwo\r\nthree";
  const std::string bytes = Lr7FileBytes(BuildLr7Lists(doc_));
  const ReadFileLists file = ReadLr7(bytes);

  EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<lrdata>\r\n\t<verify>"));
  // The file ends with the root's closing tag, without a line end after it.
  EXPECT_TRUE(bytes.ends_with("\t</rsList>\r\n</lrdata>"));
  EXPECT_EQ(file.verify, "233548830");
  // No bare line feed: the file is written as Windows text.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') {
      ASSERT_EQ(bytes[i - 1], '\r') << "at " << i;
    }

  struct Expected {
    const char* tag;
    const char* kind;
    int size;
  };
  // The first five lists have the same size for every project here, the others grow with the
  // content: three note lines give nsList 3, and each fatigue model adds 2 flags, 6 numbers and 1
  // name, each rutting model 2, 3 and 1. Two models of each kind give the 4, 12, 2 and 4, 6, 2
  // below.
  const Expected lists[] = {{"bList", "int", 88},     {"iList", "int", 5132},
                            {"dList", "double", 430}, {"sList", "string", 17},
                            {"vList", "int", 7},      {"nsList", "string", 3},
                            {"fbList", "int", 4},     {"fdList", "double", 12},
                            {"fsList", "string", 2},  {"rbList", "int", 4},
                            {"rdList", "double", 6},  {"rsList", "string", 2}};
  // This has to stop the test, since the loop below indexes file.order by the expected lists.
  ASSERT_EQ(file.order.size(), std::size(lists));
  for (std::size_t i = 0; i < std::size(lists); ++i) {
    SCOPED_TRACE(lists[i].tag);
    EXPECT_EQ(file.order[i], lists[i].tag);
    const ReadList& list = file[lists[i].tag];
    EXPECT_EQ(list.size, lists[i].size);
    // Fatal as well: the next loop reads as many indexes as the header announced.
    ASSERT_EQ(list.indexes.size(), std::size_t(lists[i].size));
    for (int k = 0; k < list.size; ++k) ASSERT_EQ(list.indexes[k], k);
    EXPECT_EQ(list.kind, lists[i].kind);
  }
}

TEST_F(Lr7Export, EntriesSitAtTheirPlannedIndexes) {
  const ReadFileLists file = Export();
  struct Place {
    const char* list;
    int index;
    const char* comment;
  };
  // The sums spell out start + row stride * row + column, so a wrong stride shows as a wrong
  // comment. nSeasRange[5][7][44] is at 400 + 1800 + 315 + 44 = 2559, directly before nWIMRange at
  // 2560. nDet has 78 places per layer, 26 for each of three lifts, and its five layers fill 4720
  // to 5109, up to BinderSpec at 5110. The doubled names FatSel and tSpec[0] are intended; only
  // their indexes tell them apart.
  const Place places[] = {
      {"bList", 7, "CompoundGrowth"},           {"bList", 30, "BatchLimits"},
      {"bList", 31, "bAggtest[0]"},             {"bList", 46, "bAxle[0]"},
      {"bList", 52, "bAxle[6]"},                {"bList", 53 + 7 * 2 + 3, "SpecEstHas3Loads[2][3]"},
      {"iList", 13, "nMat[0]"},                 {"iList", 40 + 45 * 3 + 7, "nLoadRange[3][7]"},
      {"iList", 400 + 360 * 5 + 45 * 7 + 44, "nSeasRange[5][7][44]"},
      {"iList", 2560, "nWIMRange[0][0][0]"},     {"iList", 4720 + 78 * 2 + 26 + 10, "nDet[2][1][10]"},
      {"iList", 5110, "BinderSpec[0]"},         {"iList", 5122, "nLWDLayer"},
      {"iList", 5128, "m_nGeogrid"},            {"iList", 5129, "FatSel"},
      {"iList", 5130, "FatSel"},                {"iList", 5131, "RutSel"},
      {"dList", 0, "ESAL"},                     {"dList", 1 + 3 * 2 + 1, "H[2][1]"},
      {"dList", 44 + 6 * 3 + 3 + 2, "AggTest[3][1][2]"}, {"dList", 68 + 4 * 3 + 1, "SoilTest[3][1]"},
      {"dList", 89 + 5 * 4 + 3, "userE[4][3]"}, {"dList", 164, "GrowthRatePct"},
      {"dList", 188 + 15, "aValues[15]"},       {"dList", 260 + 8 * 5 + 7, "MohrWt[5][7]"},
      {"dList", 308 + 2 * 5 + 1, "CAggBase[5][1]"}, {"dList", 344, "PhiSubbase[0][0]"},
      {"dList", 356, "m_MohrWt1"},              {"dList", 399, "FWDSIM[0]"},
      {"dList", 405, "FWDOffset[0]"},           {"dList", 415, "LWDSIM[0]"},
      {"dList", 418, "LWDmils[0]"},             {"dList", 426, "Effective geogrid modulus"},
      {"dList", 429, "m_AxleWt"},               {"sList", 10, "Notes"},
      {"sList", 11, "tSpec[0]"},                {"sList", 14, "tSpec[0]"},
      {"vList", 0, "Year"},                     {"vList", 6, "nLatLon[3]"},
      {"nsList", 0, "arrNotes[0]"}};
  for (const Place& p : places)
    EXPECT_EQ(file[p.list].comments.at(p.index), p.comment) << p.list << " " << p.index;
}

// ------------------------------------------------------------ values and formats

TEST_F(Lr7Export, WritesChangedValuesInTheirFormats) {
  doc_.ESAL = 1234567;
  doc_.CompoundGrowth() = 1;
  // Element 0 is written as the flag LWDSIM_SI in bList, while element 3 goes to dList divided by
  // 1000: 850 becomes LWDSIM[2] = 0.85.
  doc_.m_LWDInts[0] = 1;
  doc_.m_LWDInts[3] = 850;
  doc_.userDur[2] = 1.0 / 3;
  // Element 22 of the project's array is entry 14 in the file. The exponent is expected with three
  // digits and a capital E, unlike the model lists, which use a small e.
  doc_.aValues[22] = -1.63e-7;
  doc_.nLatLon[3] = 45;
  doc_.ProjectDate = OleDateTime::FromLocalTime({2023, 11, 30});
  // The fractions are written as codes in nzT: 0.5 gives 1 and 0.3 gives 2, while 0.31 matches
  // neither and gives 0.
  doc_.m_TempDepthFraction[0] = 0.5;
  doc_.m_TempDepthFraction[1] = 0.3;
  doc_.m_TempDepthFraction[2] = 0.31;
  // The number of offsets is written too, as nFWDSIM[2] = 3, and the places beyond the array are
  // filled with 0.00.
  doc_.FWDOffset.Assign({0, 12, 24});
  // Records start at element 20 with four values each, so the third value of record 0 is element
  // 22 and that of record 1 is element 26. They are written as codes in nLWDSIM: 35.7 gives 5 and
  // -15 gives 1.
  doc_.m_LWDValues[22] = 35.7;   // saturation offset of layer record 0
  doc_.m_LWDValues[26] = -15.0;  // and of record 1
  // The value lands in row 5 of the file's table, and row 4 stays 0.00. 0.125 is exact in binary
  // and so a true tie at two decimals; 0.13 pins rounding away from zero, where rounding half to
  // even would give 0.12.
  doc_.MohrWt[7] = 0.125;
  // This option and FatSel below are written under the same comment, FatSel, at 5129 and 5130.
  // They get different values so that a swap is noticed.
  doc_.m_OptionInts[OptionInt::Int18] = 4;
  doc_.FatSel = 2;
  doc_.FatMCRel[0] = 91.5;
  doc_.m_GeogridModulus() = 2500;
  double pairs[2];
  double c0 = 1.25, c1 = 3.5, phi0 = 38.5, phi1 = 42;
  // Called with true, it fills the two doubles from the two cohesions and two angles; pairs has no
  // value before that. The export has to unpack them again into separate C and Phi entries.
  PackPairedValues(c0, c1, phi0, phi1, pairs[0], pairs[1], true);
  // The first index picks the table: 1 is written to CSubbase and PhiSubbase, 0 to CAggBase. The
  // second index is the row in the file, here 4.
  doc_.m_StrengthPairs[1][4][0] = pairs[0];
  doc_.m_StrengthPairs[1][4][1] = pairs[1];
  double c2 = 12.5, c3 = 25;  // a Summer/Fall cohesion above 10 psi: the extended form
  PackPairedValues(c2, c3, phi0, phi1, pairs[0], pairs[1], true);
  doc_.m_StrengthPairs[0][1][0] = pairs[0];
  doc_.m_StrengthPairs[0][1][1] = pairs[1];

  const ReadFileLists file = Export();
  struct Case {
    const char* list;
    const char* comment;
    const char* value;
  };
  const Case cases[] = {
      {"dList", "ESAL", "1.234567"},
      {"bList", "CompoundGrowth", "1"},
      {"bList", "LWDSIM_SI", "1"},
      {"dList", "LWDSIM[2]", "0.85"},
      {"dList", "userDur[2]", "0.333333"},
      {"dList", "aValues[14]", "-1.63E-007"},
      {"dList", "aValues[0]", "3.75006"},
      {"vList", "nLatLon[3]", "45"},
      {"vList", "Year", "2023"},
      {"vList", "Month", "11"},
      {"vList", "Day", "30"},
      {"iList", "nzT[0]", "1"},
      {"iList", "nzT[1]", "2"},
      {"iList", "nzT[2]", "0"},
      {"iList", "nFWDSIM[2]", "3"},
      {"dList", "FWDOffset[2]", "24.00"},
      {"dList", "FWDOffset[3]", "0.00"},
      {"iList", "nLWDSIM[0]", "5"},
      {"iList", "nLWDSIM[1]", "1"},
      {"dList", "MohrWt[5][7]", "0.13"},
      {"dList", "MohrWt[4][7]", "0.00"},
      {"dList", "CAggBase[1][0]", "12.50"},
      {"dList", "CAggBase[1][1]", "25.00"},
      {"dList", "CSubbase[4][0]", "1.25"},
      {"dList", "CSubbase[4][1]", "3.50"},
      {"dList", "PhiSubbase[4][0]", "38.50"},
      {"dList", "PhiSubbase[4][1]", "42.00"},
      {"dList", "FatMCRel", "91.50"},
      {"dList", "Effective geogrid modulus", "2500.00"},
      {"dList", "m_AxleWt", "18000.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(file[c.list].Value(c.comment), c.value) << c.comment;
  // Looked up by index, because Value("FatSel") would return the entry at 5129 for both.
  EXPECT_EQ(file["iList"].values[5129], "4");
  EXPECT_EQ(file["iList"].values[5130], "2");
}

TEST_F(Lr7Export, EsalIsWrittenInMillions) {
  // Six decimals are just enough for a single ESAL, 1 / 1000000 = 0.000001, so no whole number
  // loses digits. Zero keeps the full format.
  const std::pair<int, const char*> cases[] = {{1, "0.000001"}, {1234567, "1.234567"}, {0, "0.000000"}};
  for (const auto& [esal, text] : cases) {
    doc_.ESAL = esal;
    EXPECT_EQ(Export()["dList"].Value("ESAL"), text);
  }
}

// The deflection records are groups of four from element 20 (deflection,
// factor, saturation offset, fourth value): each layer's deflection is written.
TEST_F(Lr7Export, WritesTheFieldDeflectionOfEachLayerRecord) {
  // Elements 20, 24, 28, 32 and 36 get 10.5 to 14.5. Distinct values show a wrong stride, which
  // equal ones would hide.
  for (int i = 0; i < 5; ++i) doc_.m_LWDValues[20 + 4 * i] = 10.5 + i;
  const ReadFileLists file = Export();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(file["dList"].Value("LWDmils[" + std::to_string(i) + "]"),
              std::to_string(10 + i) + ".50");
}

// Projects older than 6002 hold only 12 LWD doubles.
TEST_F(Lr7Export, ShortLwdArrayReadsAsTheDefaultRecords) {
  // The layer records start at element 20, so an array of 12 holds none of them. The export must
  // not read past its end and has to write the default deflection -99.00 and the default code 2
  // instead.
  doc_.m_LWDValues.SetSize(12);
  const ReadFileLists file = Export();
  EXPECT_EQ(file["dList"].Value("LWDmils[4]"), "-99.00");
  EXPECT_EQ(file["iList"].Value("nLWDSIM[4]"), "2");
  EXPECT_EQ(file["dList"].Value("FWDSIM[1]"), "9.00");
}

// One user model of each kind, with its values spread over several arrays of the project that the
// export has to gather into one run per model.
TEST_F(Lr7Export, ModelListsHoldTheUserModels) {
  doc_.TFat.Add("My <fatigue>");
  doc_.bCalcFatC.Add(1);
  doc_.bFPoly.Add(1);  // element 5: the first user model
  // Only the first of the three, 1.5, is expected in fdList. After it come the first two of
  // m_FatCF and then elements 0, 2 and 4 of m_FatK, which makes the six numbers of a model.
  doc_.CFat.Assign({1.5, 2, 3});
  doc_.m_FatCF.Assign({4.84, -0.69, 0});
  doc_.m_FatK.Assign({0.0000283, 0, -3.291, 0, -0.854, 0});
  doc_.TRut.Add("Rut & more");
  // The calculation flag is 0 and the other flag 1, so the expected {"0", "1"} also fixes their
  // order in rbList.
  doc_.bCalcRutC.Add(0);
  doc_.bRPoly.Add(1);  // element 6
  doc_.CRut.Assign({1.1, 1, 1});
  doc_.m_RutKList.Assign({0.0000000111, -3.949});

  const ReadFileLists file = Export();
  EXPECT_EQ(file["fbList"].values, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(file["fdList"].values,
            (std::vector<std::string>{"1.5", "4.84", "-0.69", "2.83e-005", "-3.291", "-0.854"}));
  EXPECT_EQ(file["fsList"].values, std::vector<std::string>{"My <fatigue>"});
  EXPECT_EQ(file["rbList"].values, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(file["rdList"].values, (std::vector<std::string>{"1.1", "1.11e-008", "-3.949"}));
  EXPECT_EQ(file["rsList"].values, std::vector<std::string>{"Rut & more"});
  EXPECT_EQ(file["rdList"].comments, (std::vector<std::string>{"CRut[0]", "KR1[0]", "KR2[0]"}));
}

// --------------------------------------------------------------- material codes

TEST(Version7Codes, LayerTypes) {
  // The position is the layer type in the project, the value its code in the file. The codes do
  // not rise with the type, and a type past the table gives -1.
  const int expected[12] = {0, 2, 10, 11, 13, 14, 20, 21, 7, 3, 4, 25};
  for (int t = 0; t < 12; ++t) EXPECT_EQ(Version7LayerCode(t), expected[t]) << t;
  EXPECT_EQ(Version7LayerCode(12), -1);
}

// The same code means different things under different layer types: 3 becomes 10 under type 2, 13
// under type 3 and 5 under type 4. Under type 2 the codes 3 to 6 are moved up by 7, with 3 and 6
// as the tested ends; under type 3 the codes 0 to 3 are moved up by 10. For every type tried, 59
// gives -1.
TEST(Version7Codes, MaterialsByLayerType) {
  struct Case {
    int type, code, expected;
  };
  const Case cases[] = {
      {0, 0, 0},   {0, 57, 57},  {1, 28, 28},  {0, 58, 62},  {1, 59, -1},
      {2, 2, 2},   {2, 3, 10},   {2, 6, 13},   {2, 7, 7},    {2, 58, 62},  {2, 59, -1},
      {3, 0, 10},  {3, 3, 13},   {3, 4, 4},    {3, 57, 57},
      {4, 0, 0},   {4, 1, 2},    {5, 2, 3},    {4, 3, 5},    {4, 4, 7},    {5, 9, 12},
      {4, 10, 18}, {5, 21, 29},  {4, 22, 38},  {5, 36, 52},  {4, 37, 37},  {5, 38, 1},
      {4, 39, 6},  {5, 40, 4},   {4, 41, 41},  {5, 57, 57},  {4, 58, 62},  {5, 59, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Version7MaterialCode(c.type, c.code), c.expected) << c.type << "/" << c.code;
}

TEST_F(Lr7Export, MaterialTableCarriesEachLayersRememberedCodes) {
  // The first index is the layer and the second the slot for one kind of material. Each slot has
  // its own column in nDet, so a layer carries codes for kinds it is not using at present.
  doc_.LayerMaterialCodes[1][2] = 4;   // aggregate base class 4 -> 11
  doc_.LayerMaterialCodes[3][4] = 38;  // engineered soil 38 -> 1
  doc_.LayerMaterialCodes[0][0] = 33;  // HMA binder grade code
  const ReadFileLists file = Export();
  const ReadList& i = file["iList"];
  // Addresses the table by position: layer 3, lift 0, column 13 is 4720 + 234 + 0 + 13 = 4967. An
  // index outside the list throws.
  auto nDet = [&](int layer, int sub, int column) {
    return i.values.at(4720 + 78 * layer + 26 * sub + column);
  };
  EXPECT_EQ(nDet(1, 0, 10), "11");
  EXPECT_EQ(nDet(1, 0, 11), "12");  // its subbase slot: code 2 -> 12
  EXPECT_EQ(nDet(3, 0, 13), "1");
  EXPECT_EQ(nDet(3, 0, 14), "10");  // undisturbed soil 7 -> 10
  EXPECT_EQ(nDet(0, 0, 0), "33");
  EXPECT_EQ(nDet(0, 0, 2), "-1");   // old HMA slot: not chosen
  EXPECT_EQ(nDet(0, 0, 20), "-1");  // bedrock column is never written
  EXPECT_EQ(nDet(0, 1, 0), "-1");   // single lift: no sub-layer codes
}

// ----------------------------------------------------------------- layer folding

class FoldedExport : public Lr7Export {
 protected:
  // A numbered structure, so every moved value shows where it came from.
  void SetStructure(int type1, double layer1Thickness) {
    // Layer 0 is asphalt and layer 1 the one under test; the types 2, 4 and 5 below it have
    // distinct file codes, 10, 13 and 14, so a shift by one layer is visible.
    const int types[5] = {0, type1, 2, 4, 5};
    for (int k = 0; k < 5; ++k) {
      doc_.nMat[k] = types[k];
      doc_.bAggtest[k] = k;
      doc_.OtherTest[k] = 100 + k;
      doc_.PFInter[k] = 0.5 + k;
      // Thousands carry the layer and units the first index: 3001 is layer 2 with index 1, so
      // finding it at userE[1][1] proves that layer 2 moved up to place 1.
      for (int s = 0; s < 5; ++s) doc_.userE()[s][k] = 1000 * (k + 1) + s;
    }
    doc_.H[0] = 4.0;
    doc_.H[1] = layer1Thickness;
    doc_.H[2] = 8.0;
    doc_.H[3] = 12.0;
    for (int k = 0; k < 4; ++k) doc_.HCOV[k] = 10 + k;
    doc_.HMALifts[0] = 4.0;
    doc_.HMALayers = 4;
  }
  static std::vector<std::string> Values(const ReadList& list, const std::string& name, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(list.Value(name + "[" + std::to_string(i) + "]"));
    return v;
  }
  using Strings = std::vector<std::string>;
};

// Type 9 in layer 1 is folded into layer 0 as two lifts, all but the last inch and the last inch:
// 5.0 gives 4.00 and 1.00 after layer 0's own 4.00. The layers below move up one place and the
// last one is repeated at the end, as in 0, 2, 3, 4, 4.
TEST_F(FoldedExport, RecycledLayerBecomesTwoLiftsOfLayerZero) {
  SetStructure(9, 5.0);
  doc_.BinderSpec[0] = 5;
  doc_.bitPb(0) = 5.5;
  const ReadFileLists file = Export();
  const ReadList& i = file["iList"];
  const ReadList& d = file["dList"];
  // nLifts counts the lifts beyond the first, so 2 stands for three.
  EXPECT_EQ(i.Value("nLifts[0]"), "2");
  EXPECT_EQ(i.Value("HMALayers"), "3");
  EXPECT_EQ(Values(d, "H[0]", 3), (Strings{"4.00", "4.00", "1.00"}));
  EXPECT_EQ(Values(d, "H[1]", 3), (Strings{"8.00", "0.00", "0.00"}));
  EXPECT_EQ(Values(d, "H[3]", 3), (Strings{"12.00", "0.00", "0.00"}));
  EXPECT_EQ(Values(i, "nMat", 5), (Strings{"0", "10", "13", "14", "14"}));
  EXPECT_EQ(Values(d, "HCOV", 4), (Strings{"10.00", "12.00", "13.00", "13.00"}));
  EXPECT_EQ(Values(file["bList"], "bAggtest", 5), (Strings{"0", "2", "3", "4", "4"}));
  EXPECT_EQ(Values(d, "OtherTest", 5), (Strings{"100.00", "102.00", "103.00", "104.00", "104.00"}));
  EXPECT_EQ(d.Value("userE[1][1]"), "3001.00");
  EXPECT_EQ(d.Value("userE[1][4]"), "5001.00");
  // Values read straight from the project do not move.
  EXPECT_EQ(Values(d, "PFInter", 5), (Strings{"0.50", "1.50", "2.50", "3.50", "4.50"}));
  // Lift records 1 and 2 follow record 0, with their own binder grades.
  EXPECT_EQ(Values(i, "BinderSpec", 3), (Strings{"5", "5", "5"}));
  EXPECT_EQ(Values(d, "bitPb", 3), (Strings{"5.50", "5.50", "5.50"}));
  EXPECT_EQ(Values(d, "bitVa", 3), (Strings{"6.00", "6.00", "8.00"}));
  // Column 0 of lifts 1 and 2 of layer 0, at 4746 and 4772. A lift made by folding needs its own
  // code here, where a single-lift layer has -1.
  EXPECT_EQ(i.values.at(4720 + 26), "11");
  EXPECT_EQ(i.values.at(4720 + 52), "27");
}

TEST_F(FoldedExport, RecycledLayerThinnerThanOneInchGivesNoNegativeLift) {
  // Taking an inch off 0.6 would leave -0.4. The upper lift is held at zero and the lower one gets
  // the whole 0.60, so the total thickness is kept.
  SetStructure(9, 0.6);
  EXPECT_EQ(Values(Export()["dList"], "H[0]", 3), (Strings{"4.00", "0.00", "0.60"}));
}

TEST_F(FoldedExport, AsphaltOnAsphaltKeepsEveryLiftOfLayerZero) {
  SetStructure(1, 3.0);
  // The three lifts add up to 4.0, the same as H[0]. In the file they appear as one lift of 4.00,
  // followed by the folded layer with 3.00, so nLifts[0] is 1.
  doc_.nLifts[0] = 2;  // three lifts
  doc_.HMALifts[0] = 2.0, doc_.HMALifts[1] = 1.5, doc_.HMALifts[2] = 0.5;
  const ReadFileLists file = Export();
  EXPECT_EQ(file["iList"].Value("nLifts[0]"), "1");
  EXPECT_EQ(Values(file["dList"], "H[0]", 3), (Strings{"4.00", "3.00", "0.00"}));
}

TEST_F(FoldedExport, SubLayersOfLayerTwoMoveToLayerOne) {
  // Type 0 in layer 1 is folded as a single lift of layer 0. Layer 2 then takes place 1 and has to
  // bring its sub-layer count, thicknesses and classes along.
  SetStructure(0, 2.0);
  doc_.nLifts[2] = 2;
  doc_.m_SubLayerClass(2, 1) = 4;  // option ints 15, 16
  doc_.m_SubLayerClass(2, 2) = 1;
  // The sub-layers 3, 4 and 5 replace the thickness 8.0 that SetStructure gave the layer, which is
  // why H[1] reads 3, 4, 5.
  for (int k = 0; k < 3; ++k) doc_.m_SubLayerThickness(2, k) = 3.0 + k;
  const ReadFileLists file = Export();
  const ReadList& i = file["iList"];
  EXPECT_EQ(Values(i, "nLifts", 3), (Strings{"1", "2", "0"}));
  EXPECT_EQ(Values(file["dList"], "H[1]", 3), (Strings{"3.00", "4.00", "5.00"}));
  EXPECT_EQ(Values(file["dList"], "H[2]", 3), (Strings{"12.00", "0.00", "0.00"}));
  // Layer 1 is now aggregate base (column 10): sub-layer codes, + 7 above 2.
  EXPECT_EQ(i.values.at(4720 + 78 + 26 + 10), "11");
  EXPECT_EQ(i.values.at(4720 + 78 + 52 + 10), "1");
  // Layer 0's second lift (the folded HMA layer) carries lift record 1's grade.
  EXPECT_EQ(i.values.at(4720 + 26), "28");
}

TEST_F(FoldedExport, OtherLayerTypesAreNotFolded) {
  // An aggregate layer in place 1 stays a layer of its own: the layer count remains 4 and its 6.00
  // stays in H[1].
  SetStructure(2, 6.0);
  const ReadFileLists file = Export();
  EXPECT_EQ(file["iList"].Value("HMALayers"), "4");
  EXPECT_EQ(Values(file["dList"], "H[1]", 3), (Strings{"6.00", "0.00", "0.00"}));
}

// ------------------------------------------------------------------------ texts

TEST(Lr7Texts, PunctuationBecomesCharacterCodes) {
  // Each mark becomes "chr" and its decimal code, "&" for instance chr38. Curly quotes take the
  // codes of the straight ones, and both dashes, 0x96 and 0x97, give chr150. Accented letters, CR,
  // LF and tab pass unchanged. The literals are split after the hex escapes because a following b
  // or c would be read as another hex digit.
  const std::pair<std::string, std::string> cases[] = {
      {"A&B <North>", "Achr38B chr60Northchr62"},
      {"Hwy 12.5/7", "Hwy 12chr465chr477"},
      {"\"x\" 'y' (z) [a] {b} |~`^_\\@?=;:", "chr34xchr34 chr39ychr39 chr40zchr41 chr91achr93 "
                                             "chr123bchr125 chr124chr126chr96chr94chr95chr92"
                                             "chr64chr63chr61chr59chr58"},
      {"\x91q\x92 \x93q\x94 a\x96" "b\x97" "c\x98", "chr39qchr39 chr34qchr34 achr150bchr150cchr152"},
      {"Caf\xe9 42\r\n\t", "Caf\xe9 42\r\n\t"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ReplacePunctuation(text), expected);
}

// District, County, the mix designation texts and the model names are
// written as entered (an em dash in a mix designation as a hyphen); the
// other project texts with their punctuation replaced.
TEST_F(Lr7Export, OnlyTheProjectTextsGetThePunctuationReplacement) {
  doc_.District = "D&1";
  doc_.County = "<Lake>";
  doc_.City = "A&B <North>";
  doc_.tSpec[0] = "Mix \x97 fine";
  doc_.tSpec2[2] = "User's";
  doc_.Notes = "ignored in sList";
  const ReadFileLists file = Export();
  // The entries are checked by index because tSpec and tSpec2 are written under the same comments:
  // tSpec starts at 11 and tSpec2 at 14, so tSpec2[2] is entry 16.
  const ReadList& s = file["sList"];
  EXPECT_EQ(s.values[0], "D&1");
  EXPECT_EQ(s.values[1], "<Lake>");
  EXPECT_EQ(s.values[2], "Achr38B chr60Northchr62");
  // The Notes entry stays empty even when there are notes; their lines go to nsList.
  EXPECT_EQ(s.values[10], "");
  EXPECT_EQ(s.values[11], "Mix - fine");
  EXPECT_EQ(s.values[16], "User's");
}

// ---- the file read by an XML parser

// The string entries as Python's XML parser reads the file: a line per entry,
// "list<TAB>comment<TAB>text" with the text in UTF-8; empty when the parser
// refuses the file (its complaint is the last line) or python3 is missing.
std::vector<std::string> ParsedStringEntries(const std::string& path, bool& parsed) {
  // Line breaks inside a text are printed as backslash sequences, so that one entry stays one
  // line. The output goes through the byte buffer to be UTF-8 whatever the locale is.
  static const char kScript[] =
      "import sys, xml.etree.ElementTree as E\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "for lst in root:\n"
      "  for e in lst:\n"
      "    if e.tag == 'string':\n"
      "      t = (e.text or '').replace('\\n', '\\\\n').replace('\\r', '\\\\r')\n"
      "      sys.stdout.buffer.write(('%s\\t%s\\t%s\\n' % (lst.tag, e.get('comment'), t)).encode('utf-8'))\n";
  const fs::path script = fs::path(path).replace_extension(".py");
  // The unnamed stream is closed at the end of this statement, so the script is complete on disk
  // before python3 opens it.
  std::ofstream(script) << kScript;
  std::vector<std::string> lines;
  // Error output is joined to the pipe, which is how the parser's complaint comes to be the last
  // line.
  FILE* pipe = popen(("python3 '" + script.string() + "' '" + path + "' 2>&1").c_str(), "r");
  // parsed keeps the caller's value here, so the caller has to start it as false.
  if (!pipe) return lines;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  parsed = pclose(pipe) == 0;
  return lines;
}

// Accented letters and the characters XML reserves in every text the user
// enters: an XML parser reads the file and gets the texts back (those with
// the punctuation replacement as replaced). A character XML cannot carry at
// all is written as '?'.
TEST_F(Lr7Export, AnXmlParserReadsEveryText) {
  if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3 is not installed";
  // Split after \xe9 because the f of "fined" is a hex digit and would be taken into the escape.
  const std::string hard = "D\xe9" "fined & <co> \x93q\x94";  // Windows-1252
  for (std::string* text : {&doc_.District, &doc_.County, &doc_.City, &doc_.SP, &doc_.Hwy, &doc_.RP1, &doc_.RP2,
                            &doc_.ConstType, &doc_.Designer, &doc_.SoilsEngineer})
    *text = hard;
  doc_.Notes = hard + "\r\n" + hard;
  for (int i = 0; i < 3; ++i) doc_.tSpec[i] = doc_.tSpec2[i] = hard + " \x97";
  doc_.TFat.Assign({hard, "bell\x07" "and\x81"});
  doc_.TRut.Assign({hard});
  const fs::path dir = fs::temp_directory_path() / ("lr7-xml-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "project.lr7").string();
  std::ofstream(path, std::ios::binary) << Lr7FileBytes(BuildLr7Lists(doc_));

  bool parsed = false;
  const std::vector<std::string> lines = ParsedStringEntries(path, parsed);
  // Removed before the assertion, which would leave the test and the directory behind.
  fs::remove_all(dir);
  ASSERT_TRUE(parsed) << (lines.empty() ? "python3 did not run" : lines.back());

  // The same text after decoding from Windows-1252: 0xe9 becomes the two bytes c3 a9, and each
  // curly quote becomes three bytes.
  const std::string entered = "D\xc3\xa9" "fined & <co> \xe2\x80\x9cq\xe2\x80\x9d";  // UTF-8
  const std::string replaced = "D\xc3\xa9" "fined chr38 chr60cochr62 chr34qchr34";
  std::vector<std::string> expected = {"sList\tDistrict\t" + entered, "sList\tCounty\t" + entered};
  for (const char* name : {"City", "SP", "Hwy", "RP1", "RP2", "ConstType", "Designer", "SoilsEngineer"})
    expected.push_back(std::string("sList\t") + name + "\t" + replaced);
  expected.push_back("sList\tNotes\t");
  // Two rounds with the same names, the first for tSpec and the second for tSpec2. Their em dash
  // is expected as a plain hyphen.
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < 3; ++i) expected.push_back("sList\ttSpec[" + std::to_string(i) + "]\t" + entered + " -");
  expected.push_back("nsList\tarrNotes[0]\t" + replaced);
  expected.push_back("nsList\tarrNotes[1]\t" + replaced);
  expected.push_back("fsList\tTFat[0]\t" + entered);
  // XML 1.0 does not allow the control character 0x07, and 0x81 has no character in Windows-1252,
  // so each becomes a question mark.
  expected.push_back("fsList\tTFat[1]\tbell?and?");
  expected.push_back("rsList\tTRut[0]\t" + entered);
  EXPECT_EQ(lines, expected);
}

TEST(Lr7Notes, LinesAndPieces) {
  const std::string words300 = [] {
    std::string s;
    while (s.size() < 300) s += "word ";
    return s.substr(0, 300);  // blanks at every fifth position
  }();
  const std::string solid300(300, 'x');
  struct Case {
    std::string notes;
    std::vector<std::string> lines;
  };
  // Empty lines are dropped, but the result has at least one line, so empty notes give one empty
  // text. A piece has at most 255 characters: it is cut at the last blank, which is dropped, or
  // without a blank right after character 255, where nothing is lost.
  const Case cases[] = {
      {"", {""}},
      {"one line", {"one line"}},
      {"first\r\nsecond", {"first", "second"}},
      {"first\r\nsecond\r\n", {"first", "second"}},
      {"first\r\n\r\nsecond", {"first", "second"}},
      {"\r\n\r\n", {""}},
      // Line feeds alone: no character is lost.
      {"abc\ndef\n", {"abc", "def"}},
      // The last blank within the first 255 characters is at 254.
      {words300, {words300.substr(0, 254), words300.substr(255)}},
      {solid300, {solid300.substr(0, 255), solid300.substr(255)}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitNoteLines(c.notes), c.lines) << c.notes.substr(0, 30);
}

TEST_F(Lr7Export, NotesAreReplacedThenSplit) {
  // The order matters: replacing makes a line longer, ":" alone grows to five characters, so the
  // length limit must be applied to the replaced text. CR LF survives the replacement and still
  // separates the lines.
  doc_.Notes = "Base: 6 in.\r\nCheck & verify";
  const ReadFileLists file = Export();
  const ReadList& ns = file["nsList"];
  EXPECT_EQ(ns.values, (std::vector<std::string>{"Basechr58 6 inchr46", "Check chr38 verify"}));
  EXPECT_EQ(ns.comments, (std::vector<std::string>{"arrNotes[0]", "arrNotes[1]"}));
}

// ------------------------------------------------------- the project is not touched

TEST_F(Lr7Export, LeavesTheProjectAsItWas) {
  // Type 9 makes the export fold layer 1, which moves layers and rewrites lifts and grades. All of
  // that must happen on a copy, as must the replacement of the dash and the ampersand.
  doc_.nMat[1] = 9;
  doc_.tSpec[1] = "A\x97" "B";
  doc_.City = "A&B";
  doc_.SetModifiedFlag(true);
  const LayrixDocData before = doc_;
  BuildLr7Lists(doc_);
  EXPECT_EQ(doc_.tSpec[1], "A\x97" "B");
  EXPECT_EQ(doc_.City, "A&B");
  EXPECT_EQ(std::vector<int>(doc_.nMat, doc_.nMat + 5), std::vector<int>(before.nMat, before.nMat + 5));
  EXPECT_EQ(doc_.nLifts[0], before.nLifts[0]);
  EXPECT_EQ(doc_.HMALifts[1], before.HMALifts[1]);
  EXPECT_EQ(doc_.HMALayers, before.HMALayers);
  EXPECT_EQ(doc_.m_BinderGrade[1], before.m_BinderGrade[1]);
  EXPECT_TRUE(doc_.IsModified());
}

// ------------------------------------------------------------------- the command

class Lr7Command : public Lr7Export {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time apart. An old directory with
    // the same name is cleared first, because some tests compare the complete list of files.
    dir_ = fs::temp_directory_path() / ("lr7-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Checked here because TearDown runs even after a fatal failure in the test body, so each
    // command test also verifies its message boxes.
    EXPECT_TRUE(boxes_.Satisfied()) << ::testing::PrintToString(boxes_.Failures())
                                    << ::testing::PrintToString(boxes_.Pending());
    fs::remove_all(dir_);
  }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
  // The dialog and the recorder are declared before the registrations that refer to them, and so
  // outlive them.
  ScriptedFileDialog dialog_;
  platform::ScopedService<platform::IFileDialog> dialogInstalled_{dialog_};
  MessageRecorder boxes_;
  platform::ScopedService<platform::IMessageBox> boxesInstalled_{boxes_};
};

TEST_F(Lr7Command, AsksForTheFileAndWritesIt) {
  doc_.SetPathName((dir_ / "road.lrv").string());
  const std::string target = (dir_ / "road.lr7").string();
  dialog_.Answer(target);
  boxes_.Expect("File saved as " + target);
  RunVersion7Export(doc_);

  ASSERT_EQ(dialog_.requests.size(), 1u);
  const platform::FileDialogRequest& r = dialog_.requests[0];
  EXPECT_EQ(r.title, "Export as a layrix7 File (Version 7 has a new file format)");
  EXPECT_EQ(r.filters, "layrix7 File (*.lr7)|*.lr7||");
  EXPECT_EQ(r.proposedName, (dir_ / "road").string());
  EXPECT_EQ(ReadFile(target), Lr7FileBytes(BuildLr7Lists(doc_)));
  // Exporting is not saving: the modified flag keeps its value, false here and true in the test of
  // the unsaved project.
  EXPECT_FALSE(doc_.IsModified());
}

// The comparison is case-sensitive, so "road.LRV" keeps its ending, and a path without the ending,
// or an empty one, is returned unchanged.
TEST(Lr7ProposedName, DropsOnlyAnExactLrvSuffix) {
  EXPECT_EQ(Version7ProposedName("/p/road.lrv"), "/p/road");
  EXPECT_EQ(Version7ProposedName("/p/road.LRV"), "/p/road.LRV");
  EXPECT_EQ(Version7ProposedName("/p/road"), "/p/road");
  EXPECT_EQ(Version7ProposedName(""), "");
}

TEST_F(Lr7Command, KeepsTheModifiedFlagOfAnUnsavedProject) {
  doc_.SetModifiedFlag(true);
  dialog_.Answer((dir_ / "x.lr7").string());
  boxes_.Expect("File saved as ");
  RunVersion7Export(doc_);
  EXPECT_TRUE(doc_.IsModified());
}

TEST_F(Lr7Command, CancelWritesNothing) {
  // No answer is scripted for the dialog, which stands for the user cancelling it.
  boxes_.Expect("File not saved.");
  RunVersion7Export(doc_);
  EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(Lr7Command, UnwritableTargetsAreReportedAndLeaveNoFile) {
  std::ofstream(dir_ / "plain-file") << "x";
  fs::create_directory(dir_ / "folder.lr7");
  // One target in a folder that does not exist, one whose parent is a plain file, and one that is
  // itself a folder. Each attempt shows two boxes, the reason and then the general message.
  const std::pair<fs::path, const char*> targets[] = {{dir_ / "missing" / "x.lr7", "No such file or directory"},
                                                      {dir_ / "plain-file" / "x.lr7", "Not a directory"},
                                                      {dir_ / "folder.lr7", "it is a folder"}};
  for (const auto& [target, reason] : targets) {
    dialog_.Answer(target.string());
    boxes_.Expect("The file " + target.string() + " cannot be written: " + reason + ".");
    boxes_.Expect("File not saved.");
    RunVersion7Export(doc_);
  }
  std::vector<std::string> names = FilesInDir();
  // The directory iterator gives no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder.lr7", "plain-file"}));
}

// A disk that fills up half-way: the old file stays and no part file is left.
TEST_F(Lr7Command, FailedWriteLeavesTheOldFileAndNoPart) {
  const fs::path target = dir_ / "road.lr7";
  std::ofstream(target) << "the earlier export";
  dialog_.Answer(target.string());
  boxes_.Expect("The file " + target.string() + " cannot be written: File too large.");
  boxes_.Expect("File not saved.");
  {
    // iList alone has 5132 entries, so the export is far larger than 4096 bytes and the write
    // breaks off part-way. The inner block lifts the limit again before the results are checked.
    FileSizeLimit limit(4096);
    RunVersion7Export(doc_);
  }

  EXPECT_EQ(ReadFile(target), "the earlier export");
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"road.lr7"});
}

}  // namespace
