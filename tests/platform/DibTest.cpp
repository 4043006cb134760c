/*
 * Checks the reading and writing of BMP images, in memory and on disk. Small helpers put headers
 * together byte by byte, Join strings them up with colour tables and pixel rows, and ReadBmp gets
 * the result. The write test goes the other way: it looks at WriteBmp's output at fixed offsets,
 * then reads it back and compares colours. The last test saves into a temporary directory of its
 * own, which it empties before use and removes at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Dib.h"

namespace {

using platform::Dib;
using platform::Rgb;
using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, lowest byte first, as the format stores its numbers: Put(b,
// 0x7C1F, 2) adds 1F, then 7C.
void Put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A 40-byte information header, written by hand so the reader is checked
// against the format and not against our own writer.
Bytes InfoHeader(int w, int h, int bits, std::uint32_t compression = 0, std::uint32_t used = 0) {
  Bytes b;
  Put(b, 40, 4);
  Put(b, static_cast<std::uint32_t>(w), 4);
  // The cast keeps the bit pattern of a negative height: -2 is written as FE FF FF FF, which marks
  // rows stored top-down.
  Put(b, static_cast<std::uint32_t>(h), 4);
  Put(b, 1, 2);
  Put(b, bits, 2);
  Put(b, compression, 4);
  Put(b, 0, 4);
  Put(b, 0, 4);
  Put(b, 0, 4);
  // Zero stands for the full table of the depth, 2 to the power of bits; a smaller count shortens
  // the table that follows.
  Put(b, used, 4);
  Put(b, 0, 4);
  return b;
}

// Fourteen bytes in all. The offset counts from the first byte of the file, not from the end of
// this header.
Bytes FileHeader(std::uint32_t size, std::uint32_t offset) {
  Bytes b{'B', 'M'};
  Put(b, size, 4);
  Put(b, 0, 4);
  Put(b, offset, 4);
  return b;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(BmpWrite, HeaderFieldsAndRoundTripForEveryDepth) {
  for (int bits : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bits);
    Dib dib(5, 3, bits);
    if (bits <= 8) {
      for (std::size_t i = 0; i < dib.colors().size(); ++i)
        dib.colors()[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i), 0};
      // The modulus keeps each index inside the table: 2 at depth 1, 8 at depths 4 and 8, where x
      // = 4, y = 2 wraps from 8 to 0.
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) dib.SetIndexAt(x, y, (x + 2 * y) % (1 << std::min(bits, 3)));
    } else {
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) dib.SetPixelAt(x, y, Rgb(x * 50, y * 100, 7));
    }
    Bytes file = platform::WriteBmp(dib);
    const std::uint32_t colours = bits < 24 ? (1u << bits) : 0;
    // Rows are padded to whole 4-byte units. At 24 bits, 5 pixels take 15 bytes: (120 + 31) / 32 =
    // 4 units, so 16 bytes.
    const std::uint32_t stride = ((5 * bits + 31) / 32) * 4;
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    // This must stop the test on a mismatch, since the checks below index into the file without
    // looking at its length.
    ASSERT_EQ(file.size(), offset + stride * 3);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Offsets count from the start of the file, so a header field at k lies at 14 + k: the height,
    // at 8, is found at 22.
    auto u32 = [&](int at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24; };
    EXPECT_EQ(u32(2), file.size());
    EXPECT_EQ(u32(10), offset);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(22), 3u);  // positive height: rows bottom-up
    EXPECT_EQ(file[28], bits);
    EXPECT_EQ(u32(34), stride * 3);
    EXPECT_EQ(u32(46), colours);

    std::optional<Dib> back = platform::ReadBmp(file);
    ASSERT_TRUE(back);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(back->PixelAt(x, y), dib.PixelAt(x, y));
  }
}

TEST(BmpRead, TopDownRowsWithoutFileHeader) {
  // 2 x 2, 24 bits, negative height: the first row in the file is the top.
  Bytes rows{0, 0, 255, 0, 255, 0, 0, 0,   // top: red, green, padding
             255, 0, 0, 255, 255, 255, 0, 0};  // bottom: blue, white
  // With no file header the data begins at the header size, and the pixels follow the header
  // directly. Each 8-byte row holds two pixels as blue, green, red, and two bytes of padding.
  std::optional<Dib> dib = platform::ReadBmp(Join({InfoHeader(2, -2, 24), rows}));
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->PixelAt(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(dib->PixelAt(1, 0), Rgb(0, 255, 0));
  EXPECT_EQ(dib->PixelAt(0, 1), Rgb(0, 0, 255));
  EXPECT_EQ(dib->PixelAt(1, 1), Rgb(255, 255, 255));
  // The width is 2, so x = 2 lies outside and must not yield the padding bytes as a colour.
  EXPECT_EQ(dib->PixelAt(2, 0), platform::kInvalidColor);
}

TEST(BmpRead, CoreHeaderWithThreeByteColours) {
  Bytes core;
  Put(core, 12, 4);
  Put(core, 3, 2);
  Put(core, 1, 2);
  Put(core, 1, 2);
  Put(core, 8, 2);
  Bytes table;
  // Entries here are three bytes, blue, green, red, with no fourth byte. Entry i has blue i and
  // red 10, so index 255 reads as Rgb(10, 0, 255).
  for (int i = 0; i < 256; ++i) table.insert(table.end(), {static_cast<std::uint8_t>(i), 0, 10});
  Bytes row{0, 1, 255, 0};
  std::optional<Dib> dib = platform::ReadBmp(Join({core, table, row}));
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->BitCount(), 8);
  EXPECT_EQ(dib->PixelAt(0, 0), Rgb(10, 0, 0));
  EXPECT_EQ(dib->PixelAt(1, 0), Rgb(10, 0, 1));
  EXPECT_EQ(dib->PixelAt(2, 0), Rgb(10, 0, 255));
}

TEST(BmpRead, PixelsAtTheFileHeaderOffsetPastAGap) {
  // Two colours used means a table of 8 bytes, not the 64 of a full 4-bit one.
  Bytes info = InfoHeader(1, 1, 4, 0, 2);
  Bytes table{0, 0, 0, 0, 0, 200, 0, 0};  // black, green 200
  // A reader that took the pixels straight after the table would find 0xEE, index 14, which the
  // two-entry table lacks.
  Bytes gap(6, 0xEE);
  Bytes row{0x10, 0, 0, 0};  // index 1 in the high nibble
  const std::uint32_t offset = 14 + 40 + 8 + 6;
  std::optional<Dib> dib =
      platform::ReadBmp(Join({FileHeader(offset + 4, offset), info, table, gap, row}));
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->PixelAt(0, 0), Rgb(0, 200, 0));
}

TEST(BmpRead, SixteenBitAndBitFieldPixelsBecomeTrueColour) {
  Bytes rgb555{0x1F, 0x7C, 0, 0};  // 0x7C1F: red 31, blue 31
  std::optional<Dib> a = platform::ReadBmp(Join({InfoHeader(1, 1, 16), rgb555}));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->PixelAt(0, 0), Rgb(255, 0, 255));

  Bytes masks;
  Put(masks, 0x0000FF00, 4);  // red in the second byte
  Put(masks, 0x00FF0000, 4);
  Put(masks, 0xFF000000, 4);
  Bytes pixel{0, 10, 20, 30};
  // Compression 3 means three colour masks follow the header. The pixel reads as 0x1E140A00, so
  // the red mask 0x0000FF00 picks out 0x0A, which is 10.
  std::optional<Dib> b = platform::ReadBmp(Join({InfoHeader(1, 1, 32, 3), masks, pixel}));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->PixelAt(0, 0), Rgb(10, 20, 30));
}

TEST(BmpRead, RefusesBadFilesWithAReason) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes odd = InfoHeader(1, 1, 24);
  odd[0] = 20;  // an unknown header size
  Bytes cut = InfoHeader(1, 1, 24);
  cut.resize(20);
  // Most cases spoil one thing only: the run-length one still carries a full 1024-byte table and a
  // row, so lack of data cannot be the reason for its refusal.
  std::vector<Case> cases = {
      {"empty", {}},
      {"header cut short", cut},
      {"unknown header size", Join({odd, Bytes(4, 0)})},
      {"pixels cut short", Join({InfoHeader(4, 4, 24), Bytes(10, 0)})},
      {"run-length compressed", Join({InfoHeader(1, 1, 8, 1), Bytes(1024 + 4, 0)})},
      {"zero width", Join({InfoHeader(0, 1, 24), Bytes(4, 0)})},
      {"huge", Join({InfoHeader(100000, 100000, 1), Bytes(8, 0)})},
      {"colour table too large", Join({InfoHeader(1, 1, 1, 0, 3), Bytes(16, 0)})},
      {"odd depth", Join({InfoHeader(1, 1, 7), Bytes(4, 0)})},
      {"file header only", FileHeader(14, 0)},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that a message from an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(platform::ReadBmp(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(BmpFile, SavesAsideThenReplacesAndReportsFailures) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "layrix-dib-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "shot.bmp").string();
  { std::ofstream(path) << "old"; }

  Dib dib(3, 2, 24);
  dib.SetPixelAt(2, 1, Rgb(1, 2, 3));
  std::string error;
  ASSERT_TRUE(platform::SaveBmpFile(path, dib, &error)) << error;
  std::ifstream written(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  std::optional<Dib> back = platform::ReadBmp(bytes, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->PixelAt(2, 1), Rgb(1, 2, 3));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // nothing beside it

  EXPECT_FALSE(platform::SaveBmpFile((dir / "missing" / "x.bmp").string(), dib, &error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}

}  // namespace
