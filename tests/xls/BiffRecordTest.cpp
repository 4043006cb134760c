/*
 * Compares what the record writers append to a byte buffer with bytes built by hand, and checks
 * the packing of numbers into RK values both ways. Long data and the shared string table are
 * checked by where they are cut into records. For the table, the written buffer goes first through
 * SplitRecords, which takes the record headers off, and then through ReadSst, which rebuilds the
 * strings. A wrong cut thus shows in the sizes of the pieces or in the strings read back.
 */
#include "xls/BiffRecord.h"
#include "xls/WorkbookRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace biff;

// Takes ints, so byte values and character literals can stand in one list without a cast; the low
// eight bits of a value are kept.
Bytes Hex(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
  return b;
}

// A record is its id and the length of its body, two bytes each with the low byte first, then the
// body. The end record shows it bare: id 0x000A, length 0.
TEST(BiffRecord, RecordBytesMatchHandBuiltBytes) {
  Bytes eof, bof, font, rk, mulrk, label, number, merged;
  WriteEof(eof);
  WriteBof(bof, kGlobalsSubstream);
  WriteFont(font, ExcelFont{});
  WriteRk(rk, 1, 2, 15, DoubleToRK(2.5));
  WriteMulRk(mulrk, 0, 0, std::vector<RkEntry>{{15, IntToRK(1)}, {15, IntToRK(2)}, {21, IntToRK(-3)}});
  // The largest row and column a BIFF8 sheet has, and an index whose four bytes all differ, so a
  // swapped or cut-off byte shows.
  WriteLabelSst(label, 65535, 255, 21, 0x01020304);
  WriteNumber(number, 3, 4, 15, 1.234);
  WriteMergedCells(merged, std::vector<CellRange>{{1, 2, 3, 4}});

  EXPECT_EQ(eof, Hex({0x0A, 0x00, 0x00, 0x00}));
  EXPECT_EQ(bof, Hex({0x09, 0x08, 0x10, 0x00, 0x00, 0x06, 0x05, 0x00, 0xA0, 0x19, 0xCD, 0x07,
                      0xC9, 0xC0, 0x00, 0x00, 0x06, 0x03, 0x00, 0x00}));
  // Arial 10 pt, weight 400, window text colour; the name in 16-bit characters.
  EXPECT_EQ(font, Hex({0x31, 0x00, 0x1A, 0x00, 0xC8, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0x90, 0x01,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x01, 'A', 0, 'r', 0, 'i', 0,
                       'a', 0, 'l', 0}));
  // 2.5 is 250 / 100: the upper half of the double 250.0 with bit 0 set.
  EXPECT_EQ(rk, Hex({0x7E, 0x02, 0x0A, 0x00, 0x01, 0x00, 0x02, 0x00, 0x0F, 0x00, 0x01, 0x40,
                     0x6F, 0x40}));
  // The body is 24 bytes: row, first column, three entries of 6 and the last column, 2. An integer
  // n is packed as n * 4 + 2, so 1 gives 6 and -3 gives -10, which is F6 FF FF FF.
  EXPECT_EQ(mulrk, Hex({0xBD, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x06, 0x00,
                        0x00, 0x00, 0x0F, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x15, 0x00, 0xF6, 0xFF,
                        0xFF, 0xFF, 0x02, 0x00}));
  EXPECT_EQ(label, Hex({0xFD, 0x00, 0x0A, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x15, 0x00, 0x04, 0x03,
                        0x02, 0x01}));
  EXPECT_EQ(number, Hex({0x03, 0x02, 0x0E, 0x00, 0x03, 0x00, 0x04, 0x00, 0x0F, 0x00, 0x58, 0x39,
                         0xB4, 0xC8, 0x76, 0xBE, 0xF3, 0x3F}));
  // The count of ranges comes first, so the length is 2 + 8 for one range.
  EXPECT_EQ(merged, Hex({0xE5, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00,
                         0x04, 0x00}));
}

// The short form has a count of one byte, the long form one of two; a flags byte follows, 1 for
// UTF-16. The count is in 16-bit units or Latin-1 characters, not bytes: the wide three-character
// string says 3 but takes six bytes.
TEST(BiffRecord, StringsAreShortOrLongLatin1OrUtf16) {
  Bytes shortNarrow, shortWide, longNarrow, longWide;
  PutShortString(shortNarrow, TextFromUtf8("abc"));
  PutShortString(shortWide, TextFromUtf16(u"a\u20ACc"));
  PutLongString(longNarrow, TextFromUtf8("\u00B0F"));  // degree sign: one Latin-1 byte
  PutLongString(longWide, TextFromUtf8("\u03B8"));     // theta: needs UTF-16
  EXPECT_EQ(shortNarrow, Hex({0x03, 0x00, 'a', 'b', 'c'}));
  EXPECT_EQ(shortWide, Hex({0x03, 0x01, 'a', 0, 0xAC, 0x20, 'c', 0}));
  EXPECT_EQ(longNarrow, Hex({0x02, 0x00, 0x00, 0xB0, 'F'}));
  EXPECT_EQ(longWide, Hex({0x01, 0x00, 0x01, 0xB8, 0x03}));
  // The last character needs a surrogate pair in UTF-16, so this also checks that the pair is
  // joined again. A byte that is not valid UTF-8 comes back as the replacement character.
  EXPECT_EQ(ToUtf8(TextFromUtf8("x\u00B0\u03B8\U0001F600")), "x\u00B0\u03B8\U0001F600");
  EXPECT_EQ(ToUtf8(TextFromUtf8("a\xFF")), "a\uFFFD");
}

TEST(BiffRecord, LongDataGoesOnInContinueRecords) {
  struct Case {
    std::size_t data;
    std::vector<std::size_t> pieces;
  };
  // A body holds at most 8224 bytes. No data still gives one record with an empty body, and an
  // exact multiple such as 16448 gives no empty record at the end.
  const Case cases[] = {
      {0, {0}}, {8224, {8224}}, {8225, {8224, 1}}, {16448, {8224, 8224}}, {20000, {8224, 8224, 3552}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    Bytes data(c.data, 0x5A), out;
    WriteRecord(out, 0x1234, data);
    EXPECT_EQ(out.size(), RecordSize(c.data));
    std::size_t at = 0;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      ASSERT_LE(at + 4, out.size());
      // Only the first piece has the caller's id; the rest have the id of a CONTINUE record,
      // 0x003C.
      EXPECT_EQ(out[at] | out[at + 1] << 8, i == 0 ? 0x1234 : 0x003C);
      EXPECT_EQ(std::size_t(out[at + 2] | out[at + 3] << 8), c.pieces[i]);
      at += 4 + c.pieces[i];
    }
    EXPECT_EQ(at, out.size());
  }
  // The size counts the headers too: 16448 + 2 * 4.
  EXPECT_EQ(RecordSize(16448), 16456u);
}

// Reads an SST back from its pieces the way a reader does, checking the
// cutting rules on the way.
struct SstPieces {
  // The record bodies in the order written, without their 4-byte headers.
  std::vector<Bytes> pieces;
};
// Steps from header to header by the length each one gives, so a wrong length puts all later
// pieces out of place.
SstPieces SplitRecords(const Bytes& out) {
  SstPieces p;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t size = out[at + 2] | out[at + 3] << 8;
    EXPECT_LE(size, kMaxRecordData);
    p.pieces.emplace_back(out.begin() + at + 4, out.begin() + at + 4 + size);
    at += 4 + size;
  }
  return p;
}

std::vector<Text> ReadSst(const SstPieces& p) {
  std::vector<Text> strings;
  // The first piece opens with two 32-bit counts, the total and then the unique strings; the
  // strings start after these 8 bytes.
  std::size_t piece = 0, at = 8;
  const auto& first = p.pieces[0];
  const std::uint32_t unique = first[4] | first[5] << 8 | first[6] << 16 | first[7] << 24;
  for (std::uint32_t s = 0; s < unique; ++s) {
    // A string that starts a piece has its own header there and no extra flags byte, unlike one
    // that goes on from the piece before.
    if (at == p.pieces[piece].size()) ++piece, at = 0;  // a string starting a new piece
    const Bytes* b = &p.pieces[piece];
    // The count and the flags byte, 3 bytes together, must lie in one piece.
    EXPECT_LE(at + 3, b->size()) << "header cut";
    const std::size_t count = (*b)[at] | (*b)[at + 1] << 8;
    Text t;
    t.wide = (*b)[at + 2] & 1;
    at += 3;
    std::size_t left = t.wide ? 2 * count : count;
    Bytes chars;
    // Gathers the character bytes over as many pieces as they take; an empty string skips the
    // loop.
    while (left) {
      if (at == b->size()) {
        b = &p.pieces[++piece];
        EXPECT_EQ((*b)[0], t.wide ? 1 : 0) << "continuation without its flags byte";
        // Steps over the flags byte that is repeated where characters go on in a new piece. It is
        // not text, and taking it as such would shift the rest of the string.
        at = 1;
      }
      const std::size_t take = std::min(left, b->size() - at);
      EXPECT_TRUE(!t.wide || take % 2 == 0) << "UTF-16 unit cut";
      chars.insert(chars.end(), b->begin() + at, b->begin() + at + take);
      at += take;
      left -= take;
    }
    if (t.wide)
      for (std::size_t i = 0; i < chars.size(); i += 2) t.units.push_back(char16_t(chars[i] | chars[i + 1] << 8));
    else
      t.narrow.assign(chars.begin(), chars.end());
    strings.push_back(t);
  }
  return strings;
}

TEST(BiffRecord, SharedStringsAreCutByTheirRules) {
  const auto narrow = [](std::size_t n, char c) { return TextFromUtf8(std::string(n, c)); };
  // The letter is outside Latin-1, so the string has to be stored with two bytes a unit.
  const auto wide = [](std::size_t n) { return TextFromUtf16(std::u16string(n, u'\u03C4')); };
  // `before` UTF-16 units, then a character outside the BMP (a surrogate pair), then 100 more.
  const auto pairAfter = [](std::size_t before) {
    return TextFromUtf16(std::u16string(before, u'a') + u"\U0001F600" + std::u16string(100, u'b'));
  };
  struct Case {
    const char* name;
    std::vector<Text> strings;
    std::vector<std::size_t> pieceSizes;  // empty: check only the read-back
  };
  // With 12 bytes left, 3 go to the header and 9 to characters; the other 11 follow a flags byte,
  // which makes the second piece 12. The 20000 characters split as 8213, 8223 and 3564, the last
  // with its flags byte being 3565.
  const Case cases[] = {
      {"empty table", {}, {8}},
      // 8 + 3 + 8202 = 8213: 11 bytes left, too few to start a string that does not fit.
      {"no start in the last 11 bytes", {narrow(8202, 'a'), narrow(20, 'b')}, {8213, 23}},
      // 12 bytes left: the string starts there and goes on with a flags byte.
      {"start with 12 bytes left", {narrow(8201, 'a'), narrow(20, 'b')}, {8224, 12}},
      // Even room (8224 - 8 - 3 - 8199 = 14): 11 character bytes would cut a unit.
      {"utf-16 cut between units", {narrow(8199, 'a'), wide(20)}, {8223, 31}},
      // The first piece has room for 4,106 units, each further one 4,111:
      // a pair across either cut moves whole into the next piece.
      {"surrogate pair at the first cut", {pairAfter(4105)}, {8 + 3 + 2 * 4105, 1 + 2 * 102}},
      {"surrogate pair at a later cut", {pairAfter(4106 + 4110)},
       {8 + 3 + 2 * 4106, 1 + 2 * 4110, 1 + 2 * 102}},
      {"8-bit text over several pieces", {narrow(20000, 'z')}, {8224, 8224, 3565}},
      {"mixed", {narrow(3, 'q'), wide(9000), narrow(17000, 'r'), wide(1), narrow(0, 'x')}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const Text*> pointers;
    for (const Text& t : c.strings) pointers.push_back(&t);
    Bytes out;
    // The 7 is the total count and is written as given; the unique count has to come from the
    // list. As no case has seven strings, mixing up the two counts would show.
    WriteSst(out, 7, pointers);
    const SstPieces p = SplitRecords(out);
    if (!c.pieceSizes.empty()) {
      std::vector<std::size_t> sizes;
      for (const Bytes& piece : p.pieces) sizes.push_back(piece.size());
      EXPECT_EQ(sizes, c.pieceSizes);
    }
    EXPECT_EQ(out[0] | out[1] << 8, 0x00FC);
    EXPECT_EQ(p.pieces[0][0], 7);
    EXPECT_EQ(ReadSst(p), c.strings);
  }
}

// The two low bits of an RK value are flags: bit 0 means divided by 100, bit 1 means an integer.
// The other 30 bits hold the integer or the top of a double.
TEST(BiffRecord, RkNumbersRoundTripOrAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x;
    bool rk;
    std::uint32_t bits;  // when rk
  };
  // Whole numbers are expected as the double itself and those with decimals as hundredths, even
  // 0.25, whose own double would fit too. The bits of a refused number are not compared.
  const Case cases[] = {
      {2.5, true, 0x406F4001},   // 250 / 100
      {3.0, true, 0x40080000},   // the double itself
      {0.25, true, 0x40390001},  // 25 / 100
      {-12.0, true, 0xC0280000},
      {1.234, false, 0},         // three decimals
      {123456.78, false, 0},     // two decimals, but 12345678 does not fit 30 bits of a double
      {1e300, false, 0},         // far beyond any 32-bit truncation
      {-3e9, false, 0},
      {inf, false, 0},
      {-inf, false, 0},
      {nan, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    std::uint32_t rk = 0;
    EXPECT_EQ(EncodeRK(c.x, rk), c.rk);
    if (c.rk) {
      EXPECT_EQ(rk, c.bits);
      // Compared exactly, without a tolerance: a number is accepted only if it decodes to the very
      // same double.
      EXPECT_EQ(DecodeRK(rk), c.x);
    }
  }
  // The limits of a signed 30-bit integer, -2^29 and 2^29 - 1, and the first value beyond each.
  EXPECT_TRUE(IntFitsRK(536870911));
  EXPECT_TRUE(IntFitsRK(-536870912));
  EXPECT_FALSE(IntFitsRK(536870912));
  EXPECT_FALSE(IntFitsRK(-536870913));
  EXPECT_EQ(DecodeRK(IntToRK(-536870912)), -536870912.0);
  // Times 4 moves the integer above the flags, and 3 sets both of them: integer 1234, divided by
  // 100.
  EXPECT_EQ(DecodeRK(1234 * 4 + 3), 12.34);
  EXPECT_EQ(DecodeRK(1200 * 4 + 3), 12.0);
}

}  // namespace
