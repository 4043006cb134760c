#pragma once
// A compound file (structured storage, version 3, 512-byte sectors) that holds
// one stream under the root storage: what an Excel 97-2003 workbook is on disk.
//
// A stream shorter than 4,096 bytes lives in the mini stream (64-byte sectors
// kept inside the root entry's stream), since readers look for a short stream
// only there. A long stream gets as many allocation-table sectors as it needs,
// and the extra DIFAT sectors that list them once the header's 109 slots are
// full (above about 7 MB).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace compoundfile {

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

// Where each part of the file sits, in sector numbers (sector 0 follows the
// 512-byte header). The parts are laid out in this order.
struct Layout {
  bool mini = false;                 // the stream lives in the mini stream
  std::uint32_t miniFatSectors = 0;  // 0 or more sectors of the mini FAT
  std::uint32_t dataSectors = 0;     // the stream's sectors, or the mini stream's
  std::uint32_t directorySector = 0;
  std::uint32_t fatSectors = 0;
  std::uint32_t difatSectors = 0;
  std::uint32_t firstFat = 0;    // first FAT sector
  std::uint32_t firstDifat = 0;  // first DIFAT sector (when any)
  std::uint32_t TotalSectors() const {
    return miniFatSectors + dataSectors + 1 + fatSectors + difatSectors;
  }
};

Layout PlanLayout(std::uint64_t streamSize);

// Writes the whole file for one stream into `out` (appending). Stream names
// are at most 31 UTF-16 units. Used by the tests and by WriteFile.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool Put(const std::uint8_t* bytes, std::size_t size) = 0;
};
bool Write(Sink& sink, std::u16string_view streamName, std::span<const std::uint8_t> stream);
std::vector<std::uint8_t> Build(std::u16string_view streamName, std::span<const std::uint8_t> stream);

// Writes the file aside and replaces `path` with it (WriteAside); on failure
// `path` stays as it was and `error` describes the failure.
bool WriteFileAtomically(const std::string& path, std::u16string_view streamName,
                         std::span<const std::uint8_t> stream, std::string& error);

}  // namespace compoundfile

// The workbook's handle on its file. It remembers the target path and the one
// stream; every WriteStream writes the complete file anew (aside, then
// renamed), so the file under the target name is always either the previous
// one or a complete new one.
class ExcelStorage {
 public:
  // Checks that `path` may be replaced and a file created beside it; true
  // when it can (CheckWriteAside).
  bool Create(const char* path);
  // 1 when the stream name is valid (1 to 31 characters), else -1.
  int CreateStream(const char* name);
  // 1 when the whole file was written; -1 (and LastError) otherwise, also for
  // a stream that was not created.
  int WriteStream(const char* name, const std::uint8_t* data, std::size_t size);
  bool Close();
  bool IsOpen() const { return open_; }
  const std::string& LastError() const { return error_; }

 private:
  bool open_ = false;
  std::string path_;
  std::string stream_;
  std::string error_;
};
