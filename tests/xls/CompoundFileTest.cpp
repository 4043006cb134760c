/*
 * Checks the building of a compound file around one stream, and the writing of it to disk. A small
 * file is compared field by field at fixed offsets; streams with sizes around the format's limits
 * are built and read back by ReadBack, which finds the data only through the tables in the file.
 * The remaining tests write into a folder of their own and look at what is left there after
 * success and after failure.
 */
#include "xls/CompoundFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

namespace {

using namespace compoundfile;
using Bytes = std::vector<std::uint8_t>;

// Low byte first. The top byte is made unsigned before the shift, since 0x80 or more shifted by 24
// does not fit an int.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
// The header fills the first 512 bytes and has no sector number, so sector 0 starts at 512 and
// sector 3 at 2048.
std::size_t SectorAt(std::uint32_t sector) { return kSectorSize * (sector + 1); }

// The first term alone repeats every 256 bytes and would make all sectors alike; the second
// changes it every 251 bytes, so neighbouring sectors that are swapped show in the comparison.
Bytes Pattern(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return b;
}

// A small independent reader: gathers the FAT through the header and the
// DIFAT chain, then reads the one stream back through its chain.
Bytes ReadBack(const Bytes& file) {
  // The header has room for 109 FAT sector numbers from offset 76. Further ones are in DIFAT
  // sectors, 127 in each, whose last four bytes give the next DIFAT sector.
  std::vector<std::uint32_t> fatSectors;
  for (int i = 0; i < 109; ++i) fatSectors.push_back(U32(file, 76 + 4 * i));
  for (std::uint32_t d = U32(file, 68); d != kEndOfChain;) {
    for (int e = 0; e < 127; ++e) fatSectors.push_back(U32(file, SectorAt(d) + 4 * e));
    d = U32(file, SectorAt(d) + 508);
  }
  // Slots not in use were gathered too; the count in the header cuts them off before they are
  // taken as sector numbers.
  fatSectors.resize(U32(file, 44));
  std::vector<std::uint32_t> fat;
  for (std::uint32_t s : fatSectors)
    for (int e = 0; e < 128; ++e) fat.push_back(U32(file, SectorAt(s) + 4 * e));
  // The table entry of a sector is the number of the next one. A number outside the table makes
  // at() throw, so a broken chain ends the test instead of reading past the table.
  auto chain = [&](const std::vector<std::uint32_t>& table, std::uint32_t first) {
    std::vector<std::uint32_t> sectors;
    for (std::uint32_t s = first; s != kEndOfChain; s = table.at(s)) sectors.push_back(s);
    return sectors;
  };
  // Directory entries are 128 bytes: the root comes first, the stream second. In an entry, the
  // first sector is at 116 and the size at 120.
  const std::size_t dir = SectorAt(U32(file, 48));
  const std::uint32_t size = U32(file, dir + 128 + 120);
  const std::uint32_t start = U32(file, dir + 128 + 116);
  Bytes out;
  // Below the cutoff, the start is a number of a 64-byte mini sector. These lie in the mini
  // stream, which is itself read through the ordinary FAT from the root's start, and they are
  // chained by the mini FAT.
  if (size < kMiniStreamCutoff) {
    std::vector<std::uint32_t> miniFat;
    for (std::uint32_t s : chain(fat, U32(file, 60)))
      for (int e = 0; e < 128; ++e) miniFat.push_back(U32(file, SectorAt(s) + 4 * e));
    Bytes ministream;
    for (std::uint32_t s : chain(fat, U32(file, dir + 116)))
      ministream.insert(ministream.end(), file.begin() + SectorAt(s), file.begin() + SectorAt(s) + 512);
    for (std::uint32_t m : chain(miniFat, start))
      out.insert(out.end(), ministream.begin() + 64 * m, ministream.begin() + 64 * m + 64);
  } else {
    for (std::uint32_t s : chain(fat, start))
      out.insert(out.end(), file.begin() + SectorAt(s), file.begin() + SectorAt(s) + 512);
  }
  // The chains give whole sectors, so the padding after the stream's last byte is cut off here.
  out.resize(size);
  return out;
}

TEST(CompoundFile, SmallStreamHeaderFatAndDirectory) {
  const Bytes stream = Pattern(100);
  const Bytes file = Build(u"Workbook", stream);
  // Header, mini FAT, one sector of mini stream, directory, FAT.
  ASSERT_EQ(file.size(), 5u * 512);
  const Bytes signature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
  EXPECT_EQ(U16(file, 24), 0x3E);
  EXPECT_EQ(U16(file, 26), 3);
  EXPECT_EQ(U16(file, 28), 0xFFFE);
  EXPECT_EQ(U16(file, 30), 9);
  EXPECT_EQ(U16(file, 32), 6);
  // The sectors are numbered in file order: 0 mini FAT, 1 mini stream, 2 directory, 3 FAT. The
  // fields below point to them by these numbers.
  EXPECT_EQ(U32(file, 44), 1u);           // FAT sectors
  EXPECT_EQ(U32(file, 48), 2u);           // directory
  EXPECT_EQ(U32(file, 56), 4096u);        // mini stream cutoff
  EXPECT_EQ(U32(file, 60), 0u);           // mini FAT
  EXPECT_EQ(U32(file, 64), 1u);
  EXPECT_EQ(U32(file, 68), kEndOfChain);  // no DIFAT
  EXPECT_EQ(U32(file, 72), 0u);
  EXPECT_EQ(U32(file, 76), 3u);
  EXPECT_EQ(U32(file, 80), kFreeSector);

  // Entry n describes sector n. The first three are chains of one sector, and the FAT marks its
  // own sector with a special value so that it is not taken as free.
  const std::size_t fat = SectorAt(3);
  EXPECT_EQ(U32(file, fat), kEndOfChain);       // mini FAT
  EXPECT_EQ(U32(file, fat + 4), kEndOfChain);   // mini stream
  EXPECT_EQ(U32(file, fat + 8), kEndOfChain);   // directory
  EXPECT_EQ(U32(file, fat + 12), kFatSector);
  EXPECT_EQ(U32(file, fat + 16), kFreeSector);

  // 100 bytes need two mini sectors, 64 + 36: the first points to the second, which ends the
  // chain.
  const std::size_t miniFat = SectorAt(0);
  EXPECT_EQ(U32(file, miniFat), 1u);
  EXPECT_EQ(U32(file, miniFat + 4), kEndOfChain);
  EXPECT_EQ(U32(file, miniFat + 8), kFreeSector);

  // The name length at 64 is in bytes with the terminator, so "Workbook" gives (8 + 1) * 2 = 18.
  // The root's size is that of the mini stream in whole mini sectors, 2 * 64 = 128, while the
  // stream keeps its exact 100.
  const std::size_t dir = SectorAt(2);
  EXPECT_EQ(U16(file, dir), u'R');
  EXPECT_EQ(U16(file, dir + 64), 22);  // "Root Entry" and its terminator
  EXPECT_EQ(file[dir + 66], 5);
  EXPECT_EQ(U32(file, dir + 76), 1u);  // child: the stream
  EXPECT_EQ(U32(file, dir + 116), 1u);
  EXPECT_EQ(U32(file, dir + 120), 128u);
  const std::size_t entry = dir + 128;
  EXPECT_EQ(U16(file, entry), u'W');
  EXPECT_EQ(U16(file, entry + 64), 18);
  EXPECT_EQ(file[entry + 66], 2);
  EXPECT_EQ(U32(file, entry + 68), kNoStream);
  EXPECT_EQ(U32(file, entry + 72), kNoStream);
  EXPECT_EQ(U32(file, entry + 116), 0u);
  EXPECT_EQ(U32(file, entry + 120), 100u);
  EXPECT_EQ(file[dir + 256 + 66], 0);  // unused entries
  EXPECT_EQ(U32(file, dir + 256 + 76), kNoStream);

  EXPECT_TRUE(std::equal(stream.begin(), stream.end(), file.begin() + SectorAt(1)));
}

TEST(CompoundFile, StreamsOfEverySizeReadBackThroughTheirChains) {
  struct Case {
    std::size_t size;
    std::uint32_t fatSectors, difatSectors;
    bool mini;
  };
  // The FAT has to cover its own sectors as well: 127 data sectors, the directory and the FAT pass
  // 128 entries, so a second FAT sector is needed. Of 323 FAT sectors the header lists 109; the
  // other 214 take two DIFAT sectors of 127.
  const Case cases[] = {
      {1, 1, 0, true},
      {4095, 1, 0, true},
      {4096, 1, 0, false},            // the cutoff itself goes to regular sectors
      {126 * 512, 1, 0, false},       // 126 data + directory + FAT fill one FAT sector
      {127 * 512, 2, 0, false},
      {109 * 128 * 512 - 111 * 512, 109, 0, false},  // last size without DIFAT
      {109 * 128 * 512, 110, 1, false},              // about 7 MB
      {20u << 20, 323, 2, false},  // 40961 + 323 + 2 sectors fit 323 x 128 entries
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const Layout layout = PlanLayout(c.size);
    EXPECT_EQ(layout.mini, c.mini);
    EXPECT_EQ(layout.fatSectors, c.fatSectors);
    EXPECT_EQ(layout.difatSectors, c.difatSectors);
    const Bytes stream = Pattern(c.size);
    const Bytes file = Build(u"Workbook", stream);
    // The one added is the header, which the layout does not count as a sector.
    ASSERT_EQ(file.size(), kSectorSize * (layout.TotalSectors() + 1));
    EXPECT_TRUE(ReadBack(file) == stream);
  }
}

// Gives a test an empty folder of its own and removes it with all it holds afterwards, so
// Entries() counts only what the test left behind.
class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("layrix-cf-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
  }
  std::filesystem::path dir_;
};

TEST_F(AtomicWrite, ReplacesAnExistingFileWhole) {
  const auto path = (dir_ / "book.xls").string();
  // The stream object is a temporary, so the file is written and closed by the end of this
  // statement. It is longer than the new file, so old bytes left at the end would show in the
  // size.
  std::ofstream(path) << std::string(100000, 'x');
  std::string error;
  const Bytes stream = Pattern(5000);
  ASSERT_TRUE(WriteFileAtomically(path, u"Workbook", stream, error)) << error;
  EXPECT_EQ(std::filesystem::file_size(path), Build(u"Workbook", stream).size());
  EXPECT_EQ(Entries(), 1u);  // no temporary file left beside it
}

TEST_F(AtomicWrite, AFailureLeavesNothingUnderTheTargetName) {
  std::string error;
  const Bytes stream = Pattern(10);
  const auto missing = (dir_ / "no-such-folder" / "book.xls").string();
  EXPECT_FALSE(WriteFileAtomically(missing, u"Workbook", stream, error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;

  // A folder in the way of the target: the rename fails, the temporary goes.
  const auto blocked = dir_ / "taken.xls";
  std::filesystem::create_directories(blocked / "inside");
  // Emptied so that the message checked below can only come from the second call.
  error.clear();
  EXPECT_FALSE(WriteFileAtomically(blocked.string(), u"Workbook", stream, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  // The one entry is the blocking folder itself; a temporary file left behind would make it two.
  EXPECT_EQ(Entries(), 1u);
}

// The order is Create, CreateStream, WriteStream, Close. The stream calls give 1 for success, and
// writing before the stream exists gives -1. The file is not there after Create alone, but it is
// after WriteStream, before Close.
TEST_F(AtomicWrite, StorageReportsItsResultsAndFailures) {
  ExcelStorage storage;
  EXPECT_FALSE(storage.Close());
  const auto path = (dir_ / "s.xls").string();
  ASSERT_TRUE(storage.Create(path.c_str()));
  const std::uint8_t data[3] = {1, 2, 3};
  EXPECT_EQ(storage.WriteStream("Workbook", data, 3), -1);  // stream not created yet
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(storage.CreateStream("Workbook"), 1);
  EXPECT_EQ(storage.WriteStream("Workbook", data, 3), 1);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(storage.Close());
  EXPECT_FALSE(storage.IsOpen());
  // The same object can be asked to create again after Close. A missing folder is already reported
  // here, before any stream is written.
  EXPECT_FALSE(storage.Create((dir_ / "missing" / "s.xls").string().c_str()));
  EXPECT_FALSE(storage.LastError().empty());
}

}  // namespace
