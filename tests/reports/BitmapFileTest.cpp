// Bitmap files printed by the page layout engine: what the reader accepts,
// and the malformed files it must refuse without reading past their end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reports/BitmapFile.h"
#include "reports/PrinterFixture.h"
#include "support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A bitmap file built field by field; rows are filled with `fill`.
struct BmpSpec {
  bool fileHeader = true;
  std::uint32_t headerSize = 40;
  std::int32_t width = 2, height = 2;
  int bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;
  std::uint32_t colorsUsed = 0;
  int tableEntries = 0;       // colour-table entries written
  std::uint32_t gap = 0;      // bytes between the table and the bits (then the bits offset points past them)
  std::int64_t rowBytes = -1; // bytes of pixel data written; -1: stride x height
  std::uint8_t fill = 0x40;
};

Bytes Build(const BmpSpec& s) {
  const bool core = s.headerSize == 12;
  const std::uint32_t entry = core ? 3 : 4;
  const std::uint32_t tableAt = (s.fileHeader ? 14 : 0) + s.headerSize;
  const std::uint32_t bitsAt = tableAt + entry * s.tableEntries + s.gap;
  Bytes b;
  if (s.fileHeader) {
    b.push_back('B');
    b.push_back('M');
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, s.gap ? bitsAt : 0);
  }
  Put32(b, s.headerSize);
  if (core) {
    Put16(b, s.width);
    Put16(b, s.height);
    Put16(b, 1);
    Put16(b, s.bitCount);
  } else {
    Put32(b, s.width);
    Put32(b, s.height);
    Put16(b, 1);
    Put16(b, s.bitCount);
    Put32(b, s.compression);
    Put32(b, s.imageSize);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, s.colorsUsed);
    Put32(b, 0);
    b.resize(tableAt, 0);  // longer headers
  }
  for (int i = 0; i < s.tableEntries; ++i) {
    b.insert(b.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)});
    if (!core) b.push_back(0);
  }
  b.resize(b.size() + s.gap, 0xEE);
  const std::int64_t stride = (std::int64_t{s.bitCount} * s.width + 31) / 32 * 4;
  const std::int64_t rows = s.rowBytes >= 0 ? s.rowBytes : stride * std::max(s.height, 1);
  b.resize(b.size() + rows, s.fill);
  // A reader that only looks 40 bytes ahead still finds a small core bitmap.
  if (b.size() < 54) b.resize(54, 0);
  return b;
}

TEST(BitmapFile, ReadsTheFormsThatPrint) {
  {  // an information header at the very start, no file header
    BmpSpec s;
    s.fileHeader = false;
    const auto dib = ReadBitmapImage(Build(s));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->PixelAt(0, 0), platform::Rgb(0x40, 0x40, 0x40));
  }
  {  // a core header with 256 three-byte colours, spread to four bytes
    BmpSpec s;
    s.headerSize = 12;
    s.bitCount = 8;
    s.tableEntries = 256;
    s.fill = 200;
    const auto dib = ReadBitmapImage(Build(s));
    ASSERT_TRUE(dib);
    ASSERT_EQ(dib->colors().size(), 256u);
    EXPECT_EQ(dib->colors()[200], (platform::RgbQuad{200, 55, 100, 0}));
    EXPECT_EQ(dib->PixelAt(1, 1), platform::Rgb(100, 55, 200));
  }
  {  // 24 bits: no colour table, the bits right after the header
    BmpSpec s;
    const auto layout = ReadBitmapHeader(Build(s));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->bitsAt, 54u);
    EXPECT_EQ(ColorTableBytes(layout->header, false), 0u);
  }
  {  // the bits where the file header says, past other bytes
    BmpSpec s;
    s.gap = 6;
    const auto dib = ReadBitmapImage(Build(s));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->PixelAt(0, 1), platform::Rgb(0x40, 0x40, 0x40));
  }
}

TEST(BitmapFile, RefusesWhatCannotBeReadSafely) {
  struct Case {
    const char* what;
    BmpSpec spec;
  };
  auto with = [](auto change) {
    BmpSpec s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"header of 108 bytes", with([](BmpSpec& s) { s.headerSize = 108; })},
      {"top-down (negative height)", with([](BmpSpec& s) { s.height = -2; })},
      {"zero width", with([](BmpSpec& s) { s.width = 0; })},
      {"negative width", with([](BmpSpec& s) { s.width = -5; })},
      {"side beyond 32767", with([](BmpSpec& s) { s.width = 40000, s.height = 1, s.rowBytes = 0; })},
      {"2^31 - 1 square", with([](BmpSpec& s) { s.width = s.height = 0x7FFFFFFF, s.rowBytes = 16; })},
      {"128 M pixels", with([](BmpSpec& s) { s.width = 16384, s.height = 8192, s.rowBytes = 16; })},
      {"rows cut short", with([](BmpSpec& s) { s.rowBytes = 15; })},
      {"image size beyond the file", with([](BmpSpec& s) { s.imageSize = 0xFFFFFFF0u; })},
      {"image size below the rows", with([](BmpSpec& s) { s.imageSize = 4; })},
      {"colour table cut short", with([](BmpSpec& s) { s.bitCount = 8, s.colorsUsed = 60000, s.tableEntries = 2; })},
      {"compressed", with([](BmpSpec& s) { s.bitCount = 8, s.compression = 1, s.tableEntries = 256; })},
      {"16 bits a pixel", with([](BmpSpec& s) { s.bitCount = 16; })},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ReadBitmapImage(Build(c.spec), &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  const Bytes tiny{'B', 'M', 1, 2};
  EXPECT_FALSE(ReadBitmapImage(tiny));
  Bytes bitsOffsetPastEnd = Build(BmpSpec{});
  bitsOffsetPastEnd[10] = 0xFF;
  bitsOffsetPastEnd[13] = 0x7F;
  EXPECT_FALSE(ReadBitmapImage(bitsOffsetPastEnd));
}

class BitmapPrint : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }
  TempFolder folder_;
};

TEST_F(BitmapPrint, StretchesToTheRectangleWhateverItsAspect) {
  BmpSpec s;
  s.width = 100;
  s.height = 50;
  const std::string path = Write("wide.bmp", Build(s));
  printtest::Printer p(8.5);  // the bitmap ignores the centring offset
  p.page.PrintBitmapInches(1.0, 1.0, 3.0, 3.0, path);
  const auto blits = p.dc.CallsOf("StretchDib");
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].args, (std::vector<int>{600, 600, 1800, 1800, 0, 0, 100, 50}));
}

// Also a FIFO nobody writes to and a device without end: both are refused at
// once, never waited on.
TEST_F(BitmapPrint, MissingOrRefusedFilePrintsNothingAndKeepsTheState) {
  BmpSpec s;
  s.headerSize = 108;
  const std::string refused = Write("v4.bmp", Build(s));
  const std::string fifo = (folder_ / "pipe.bmp").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  printtest::Printer p;
  p.page.PrintText(100, 100, "before");
  const PrintState before = p.page.State();
  for (const std::string& path : {(folder_ / "missing.bmp").string(), refused, fifo, std::string("/dev/zero")})
    p.page.PrintBitmap(600, 600, 1200, 1200, path);
  EXPECT_TRUE(p.dc.CallsOf("StretchDib").empty());
  EXPECT_EQ(p.page.State().text, before.text);
  EXPECT_EQ(p.page.State().left, before.left);
  EXPECT_EQ(p.page.State().top, before.top);
}

}  // namespace
