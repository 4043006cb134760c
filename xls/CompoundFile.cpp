/*
 * Writes one byte stream as a complete compound file. PlanLayout fixes every sector number from
 * the stream's size alone, so Write can put out header, mini FAT, data, directory, FAT and DIFAT
 * in a single forward pass and never go back to patch. The Sink it writes to is either a vector
 * (Build) or a file written aside (WriteFileAtomically). ExcelStorage sits on top and holds the
 * path and stream name between calls: Create, then CreateStream, then WriteStream with the same
 * name.
 */
#include "xls/CompoundFile.h"

#include <algorithm>
#include <cstring>

#include "base/WriteAside.h"

namespace compoundfile {

namespace {

constexpr std::uint32_t kEntriesPerSector = kSectorSize / 4;        // 128 FAT entries
constexpr std::uint32_t kHeaderDifatSlots = 109;
constexpr std::uint32_t kDifatEntriesPerSector = kEntriesPerSector - 1;  // last one links on
constexpr std::uint32_t kDirectoryEntrySize = 128;

// Rounds up, and 0 stays 0: 1000 bytes in 64-byte mini sectors give 16.
std::uint32_t CeilDiv(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint32_t>((a + b - 1) / b);
}

// Shifts rather than a memory copy give little-endian bytes on any host.
void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t MiniSectorCount(std::uint64_t streamSize) {
  return CeilDiv(streamSize, kMiniSectorSize);
}

// A sector of 128 allocation entries, filled by a generator of entry values.
template <class EntryAt>
bool PutEntrySectors(Sink& sink, std::uint32_t sectors, EntryAt entryAt) {
  // With 0 sectors nothing is put and the result is true, so a long stream simply gets no mini
  // FAT.
  std::uint8_t sector[kSectorSize];
  for (std::uint32_t s = 0; s < sectors; ++s) {
    for (std::uint32_t e = 0; e < kEntriesPerSector; ++e)
      Put32(sector + 4 * e, entryAt(s * kEntriesPerSector + e));
    if (!sink.Put(sector, kSectorSize)) return false;
  }
  return true;
}

// The caller keeps the name within 31 units: with its terminating zero, which the memset supplies,
// it then fills at most the 64 bytes before the length field.
void PutDirectoryEntry(std::uint8_t* p, std::u16string_view name, std::uint8_t type,
                       std::uint32_t child, std::uint32_t start, std::uint32_t size) {
  std::memset(p, 0, kDirectoryEntrySize);
  for (std::size_t i = 0; i < name.size(); ++i) Put16(p + 2 * i, name[i]);
  // Name length in bytes with the terminating zero; 0 for an unused entry.
  Put16(p + 64, name.empty() ? 0 : static_cast<std::uint16_t>(2 * (name.size() + 1)));
  p[66] = type;
  p[67] = type == 0 ? 0 : 1;  // black: a one-node tree is trivially balanced
  Put32(p + 68, kNoStream);   // left sibling
  Put32(p + 72, kNoStream);   // right sibling
  Put32(p + 76, child);
  Put32(p + 116, start);
  Put32(p + 120, size);  // the upper half of the 64-bit size stays 0 in version 3
}

void PutHeader(std::uint8_t* h, const Layout& layout) {
  static const std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memset(h, 0, kSectorSize);
  std::memcpy(h, kSignature, 8);
  Put16(h + 24, 0x003E);  // minor version
  Put16(h + 26, 0x0003);  // major version 3: 512-byte sectors
  Put16(h + 28, 0xFFFE);  // little-endian
  Put16(h + 30, 9);       // sector size 2^9
  Put16(h + 32, 6);       // mini sector size 2^6
  Put32(h + 44, layout.fatSectors);
  Put32(h + 48, layout.directorySector);
  Put32(h + 56, kMiniStreamCutoff);
  // The mini FAT, when there is one, is the first part after the header, hence sector 0.
  Put32(h + 60, layout.miniFatSectors ? 0 : kEndOfChain);
  Put32(h + 64, layout.miniFatSectors);
  Put32(h + 68, layout.difatSectors ? layout.firstDifat : kEndOfChain);
  Put32(h + 72, layout.difatSectors);
  // Only the first 109 FAT sectors are listed here; Write lists the rest in DIFAT sectors. Unused
  // slots must read as free, since 0 would name a real sector.
  for (std::uint32_t i = 0; i < kHeaderDifatSlots; ++i)
    Put32(h + 76 + 4 * i, i < layout.fatSectors ? layout.firstFat + i : kFreeSector);
}

// The next sector of each chain, for every sector of the file.
std::uint32_t FatEntry(const Layout& layout, std::uint32_t sector) {
  // Example for 1000 bytes: sector 0 is the mini FAT and ends its chain, 1 links to 2, 2 ends the
  // data, 3 is the directory, 4 the FAT itself.
  const std::uint32_t dataStart = layout.miniFatSectors;
  if (sector < layout.miniFatSectors)
    return sector + 1 == layout.miniFatSectors ? kEndOfChain : sector + 1;
  if (sector < dataStart + layout.dataSectors)
    return sector + 1 == dataStart + layout.dataSectors ? kEndOfChain : sector + 1;
  if (sector == layout.directorySector) return kEndOfChain;
  if (sector >= layout.firstFat && sector < layout.firstFat + layout.fatSectors) return kFatSector;
  if (layout.difatSectors && sector >= layout.firstDifat &&
      sector < layout.firstDifat + layout.difatSectors)
    return kDifatSector;
  // The FAT is made of whole sectors, so its last one usually has entries for sectors past the end
  // of the file.
  return kFreeSector;
}

class VectorSink : public Sink {
 public:
  explicit VectorSink(std::vector<std::uint8_t>& out) : out_(out) {}
  bool Put(const std::uint8_t* bytes, std::size_t size) override {
    out_.insert(out_.end(), bytes, bytes + size);
    return true;
  }

 private:
  // Held by reference: the vector must outlive the sink.
  std::vector<std::uint8_t>& out_;
};

// Sectors go straight to the new file, so a large workbook is not held twice.
class AsideSink : public Sink {
 public:
  explicit AsideSink(AsideFile& file) : file_(file) {}
  bool Put(const std::uint8_t* bytes, std::size_t size) override { return file_.Write(bytes, size); }

 private:
  AsideFile& file_;
};

std::string Describe(const std::string& path, const WriteAsideResult& result) {
  return (result.failure == WriteAsideFailure::CannotReplace ? "Cannot replace " : "Cannot write ") +
         path + ": " + result.reason;
}

}  // namespace

// Depends on the size only, so Build and Write get the same plan for the same stream.
Layout PlanLayout(std::uint64_t streamSize) {
  Layout layout;
  layout.mini = streamSize < kMiniStreamCutoff;
  if (layout.mini) {
    const std::uint32_t miniSectors = MiniSectorCount(streamSize);
    layout.miniFatSectors = CeilDiv(miniSectors, kEntriesPerSector);
    layout.dataSectors = CeilDiv(std::uint64_t{miniSectors} * kMiniSectorSize, kSectorSize);
  } else {
    layout.dataSectors = CeilDiv(streamSize, kSectorSize);
  }
  // The 1 is the directory sector.
  const std::uint64_t others = layout.miniFatSectors + layout.dataSectors + 1;
  // The FAT must also cover its own sectors and the DIFAT sectors.
  std::uint32_t fat = 1, difat = 0;
  // Each added FAT sector needs an entry of its own and may call for another DIFAT sector, so the
  // count grows until it covers everything. Example: 7,340,032 bytes take 14,336 data sectors, so
  // others is 14,337; 112 FAT sectors hold only 14,336 entries, while 113 hold 14,464, enough for
  // 14,337 + 113 + 1.
  for (;;) {
    difat = fat > kHeaderDifatSlots ? CeilDiv(fat - kHeaderDifatSlots, kDifatEntriesPerSector) : 0;
    if (std::uint64_t{fat} * kEntriesPerSector >= others + fat + difat) break;
    ++fat;
  }
  layout.fatSectors = fat;
  layout.difatSectors = difat;
  layout.directorySector = layout.miniFatSectors + layout.dataSectors;
  layout.firstFat = layout.directorySector + 1;
  layout.firstDifat = layout.firstFat + fat;
  return layout;
}

bool Write(Sink& sink, std::u16string_view streamName, std::span<const std::uint8_t> stream) {
  // The directory entry stores a 32-bit size and 31 name units at most. Refused before the first
  // Put, so the sink stays untouched.
  if (stream.size() > 0xFFFFFFFFu || streamName.empty() || streamName.size() > 31) return false;
  const Layout layout = PlanLayout(stream.size());
  std::uint8_t sector[kSectorSize];

  PutHeader(sector, layout);
  if (!sink.Put(sector, kSectorSize)) return false;

  // The mini FAT chains mini sectors, not sectors: for 1000 bytes, entries 0 to 14 link to the
  // next, 15 ends the chain and 16 to 127 are free.
  const std::uint32_t miniSectors = layout.mini ? MiniSectorCount(stream.size()) : 0;
  if (!PutEntrySectors(sink, layout.miniFatSectors, [&](std::uint32_t i) {
        if (i >= miniSectors) return kFreeSector;
        return i + 1 == miniSectors ? kEndOfChain : i + 1;
      }))
    return false;

  // The stream itself (or the mini stream holding it), zero-padded.
  const std::size_t whole = stream.size() / kSectorSize * kSectorSize;
  // Whole sectors go out straight from the caller's buffer; only a partial last sector needs the
  // copy below.
  if (whole && !sink.Put(stream.data(), whole)) return false;
  for (std::uint64_t done = whole; done < std::uint64_t{layout.dataSectors} * kSectorSize;
       done += kSectorSize) {
    std::memset(sector, 0, kSectorSize);
    // Fewer than 512 bytes are left here, as done starts at the last whole sector: of 1000 bytes,
    // 488 are copied and the other 24 stay zero.
    if (done < stream.size()) std::memcpy(sector, stream.data() + done, stream.size() - done);
    if (!sink.Put(sector, kSectorSize)) return false;
  }

  std::memset(sector, 0, kSectorSize);
  const std::uint32_t size = static_cast<std::uint32_t>(stream.size());
  // For a short stream the root entry owns the mini stream, its size counted in whole mini sectors
  // (1000 bytes give 1024). Child 1 is the index of the stream's entry, put next.
  if (layout.mini)
    PutDirectoryEntry(sector, u"Root Entry", 5, 1, layout.miniFatSectors,
                      miniSectors * kMiniSectorSize);
  else
    PutDirectoryEntry(sector, u"Root Entry", 5, 1, kEndOfChain, 0);
  // The start is a mini sector number for a short stream and a sector number for a long one.
  // Without a mini FAT the latter is 0 as well.
  PutDirectoryEntry(sector + kDirectoryEntrySize, streamName, 2, kNoStream,
                    layout.mini ? 0 : layout.miniFatSectors, size);
  // Two unused entries fill the directory's sector of four.
  PutDirectoryEntry(sector + 2 * kDirectoryEntrySize, u"", 0, kNoStream, 0, 0);
  PutDirectoryEntry(sector + 3 * kDirectoryEntrySize, u"", 0, kNoStream, 0, 0);
  if (!sink.Put(sector, kSectorSize)) return false;

  if (!PutEntrySectors(sink, layout.fatSectors,
                       [&](std::uint32_t s) { return FatEntry(layout, s); }))
    return false;

  // Each DIFAT sector lists the next 127 FAT sectors and links to the next.
  for (std::uint32_t d = 0; d < layout.difatSectors; ++d) {
    for (std::uint32_t e = 0; e < kDifatEntriesPerSector; ++e) {
      // With 113 FAT sectors, the single DIFAT sector lists indices 109 to 112 and marks its other
      // slots free.
      const std::uint32_t fatIndex = kHeaderDifatSlots + d * kDifatEntriesPerSector + e;
      Put32(sector + 4 * e, fatIndex < layout.fatSectors ? layout.firstFat + fatIndex : kFreeSector);
    }
    Put32(sector + 4 * kDifatEntriesPerSector,
          d + 1 < layout.difatSectors ? layout.firstDifat + d + 1 : kEndOfChain);
    if (!sink.Put(sector, kSectorSize)) return false;
  }
  return true;
}

std::vector<std::uint8_t> Build(std::u16string_view streamName, std::span<const std::uint8_t> stream) {
  std::vector<std::uint8_t> out;
  // The extra sector is the header, which TotalSectors leaves out.
  out.reserve(kSectorSize * (PlanLayout(stream.size()).TotalSectors() + 1));
  VectorSink sink(out);
  // VectorSink never fails, so an empty result means that Write refused the name or the size.
  if (!Write(sink, streamName, stream)) out.clear();
  return out;
}

bool WriteFileAtomically(const std::string& path, std::u16string_view streamName,
                         std::span<const std::uint8_t> stream, std::string& error) {
  const WriteAsideResult written = WriteAside(path, [&](AsideFile& file) {
    AsideSink sink(file);
    return Write(sink, streamName, stream);
  });
  // On success the caller's error text is left as it was.
  if (!written) error = Describe(path, written);
  return static_cast<bool>(written);
}

}  // namespace compoundfile

namespace {

std::u16string Widen(std::string_view bytes) {
  std::u16string wide;
  // The unsigned char matters: byte 0xE9 must become 0x00E9, where a signed char would extend to
  // 0xFFE9.
  for (unsigned char c : bytes) wide.push_back(c);
  return wide;
}

}  // namespace

bool ExcelStorage::Create(const char* path) {
  // Any earlier file is let go first, so a failed Create leaves the storage closed.
  Close();
  error_.clear();
  if (!path || !*path) {
    error_ = "No file name given";
    return false;
  }
  // The target is not touched until a complete file replaces it; this only
  // refuses early what the save would refuse.
  const WriteAsideResult check = CheckWriteAside(path);
  if (!check) {
    error_ = compoundfile::Describe(path, check);
    return false;
  }
  path_ = path;
  stream_.clear();
  open_ = true;
  return true;
}

int ExcelStorage::CreateStream(const char* name) {
  // The limit counts bytes, which equal UTF-16 units here because Widen makes one unit of each
  // byte.
  if (!open_ || !name || !*name || std::strlen(name) > 31) {
    error_ = "Cannot create the stream";
    return -1;
  }
  // Only the name is remembered; nothing reaches the disk before WriteStream. A later call
  // replaces the name.
  stream_ = name;
  return 1;
}

int ExcelStorage::WriteStream(const char* name, const std::uint8_t* data, std::size_t size) {
  if (!open_ || !name || stream_.empty() || stream_ != name) {
    error_ = "No such stream";
    return -1;
  }
  return compoundfile::WriteFileAtomically(path_, Widen(stream_), {data, size}, error_) ? 1 : -1;
}

// False when nothing was open. The error text is kept, so LastError still answers after closing.
bool ExcelStorage::Close() {
  if (!open_) return false;
  open_ = false;
  path_.clear();
  stream_.clear();
  return true;
}
