/*
 * Turns the bytes of a .bmp file into a platform::Dib. LoadBitmapFile reads the file and hands its
 * bytes to ReadBitmapImage, which has ReadBitmapHeader locate the parts and then copies colours
 * and pixels. The copying relies on the side limits and the colour table bounds the header step
 * has checked, so that step must come first. A refusal comes back as an empty optional, with the
 * reason in why if the caller gave one.
 */
#include "reports/BitmapFile.h"

#include <algorithm>

#include "base/RegularFile.h"

namespace {

constexpr std::int64_t kMaxSide = 32767;
// 2^26 is 67,108,864 pixels. With both sides at most 32,767 their product is far from overflowing
// the 64-bit fields it is computed in.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 28;  // 256 MiB: far beyond any real bitmap

// The callers drop the false result in a comma expression and return nullopt. A null why just
// discards the reason.
bool Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// Little-endian fields of the file; the caller has checked that they are there.
std::uint32_t Word(std::span<const std::uint8_t> b, std::uint64_t at) {
  return b[at] | (std::uint32_t(b[at + 1]) << 8);
}
std::uint32_t DoubleWord(std::span<const std::uint8_t> b, std::uint64_t at) {
  return Word(b, at) | (Word(b, at + 2) << 16);
}

bool Within(std::span<const std::uint8_t> file, std::uint64_t at, std::uint64_t bytes) {
  // Subtracts rather than adds, because at + bytes could wrap round. The first test keeps size -
  // at from going below zero: in 100 bytes, 20 bytes at 90 fail since only 10 are left.
  return at <= file.size() && bytes <= file.size() - at;
}

std::uint64_t RowBytes(const BitmapInfoHeader& h) {
  // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
  // units, so 32 bytes.
  return (static_cast<std::uint64_t>(h.bitCount) * static_cast<std::uint64_t>(h.width) + 31) / 32 * 4;
}

}  // namespace

std::uint16_t ColorCount(const BitmapInfoHeader& header, bool coreHeader) {
  // Cutting the field to 16 bits limits the table to 65,535 entries, or 262,140 bytes at 4 bytes
  // each.
  if (!coreHeader && header.colorsUsed != 0) return static_cast<std::uint16_t>(header.colorsUsed);
  switch (header.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

std::uint32_t ColorTableBytes(const BitmapInfoHeader& header, bool coreHeader) {
  return std::uint32_t{ColorCount(header, coreHeader)} * (coreHeader ? 3 : 4);
}

std::optional<BitmapLayout> ReadBitmapHeader(std::span<const std::uint8_t> file, std::string* why) {
  if (!Within(file, 0, 14)) return Refuse(why, "The bitmap file is too short."), std::nullopt;
  std::uint64_t at = 0, bitsOffset = 0;
  // Without the "BM" mark the bytes are taken to start directly with the information header, so at
  // stays 0.
  const bool fileHeader = file[0] == 'B' && file[1] == 'M';
  if (fileHeader) {
    bitsOffset = DoubleWord(file, 10);
    at = 14;
  }
  // The reader always takes 40 bytes here, also for a 12-byte header.
  if (!Within(file, at, 40)) return Refuse(why, "The bitmap header is cut short."), std::nullopt;

  BitmapLayout layout;
  BitmapInfoHeader& h = layout.header;
  const std::uint32_t size = DoubleWord(file, at);
  if (size == 12) {
    layout.coreHeader = true;
    h.width = Word(file, at + 4);
    h.height = Word(file, at + 6);
    h.planes = Word(file, at + 8);
    h.bitCount = Word(file, at + 10);
    h.colorsUsed = h.colorsImportant = ColorCount(h, true);
  } else if (size == 40) {
    h.width = static_cast<std::int32_t>(DoubleWord(file, at + 4));
    // The signed cast keeps a top-down bitmap's height negative, so the range check below refuses
    // it.
    h.height = static_cast<std::int32_t>(DoubleWord(file, at + 8));
    h.planes = Word(file, at + 12);
    h.bitCount = Word(file, at + 14);
    h.compression = DoubleWord(file, at + 16);
    h.imageSize = DoubleWord(file, at + 20);
    h.colorsUsed = DoubleWord(file, at + 32);
    h.colorsImportant = DoubleWord(file, at + 36);
  } else {
    return Refuse(why, "The bitmap header has an unknown size."), std::nullopt;
  }
  if (h.width < 1 || h.height < 1 || h.width > kMaxSide || h.height > kMaxSide || h.width * h.height > kMaxPixels)
    return Refuse(why, "The bitmap's size is not supported."), std::nullopt;
  // Must follow the size check: RowBytes casts the width to unsigned and needs it positive.
  if (h.imageSize == 0) h.imageSize = RowBytes(h) * static_cast<std::uint64_t>(h.height);
  if (h.colorsUsed == 0) h.colorsUsed = ColorCount(h, layout.coreHeader);

  layout.colorTableAt = at + size;
  const std::uint64_t tableBytes = ColorTableBytes(h, layout.coreHeader);
  if (!Within(file, layout.colorTableAt, tableBytes))
    return Refuse(why, "The bitmap's colour table is cut short."), std::nullopt;
  // Without a usable offset the pixels follow the colour table: 14 + 40 + 256 x 4 = 1078 for a
  // full 8-bit table. The result is not checked here; ReadBitmapImage does that before it reads
  // pixels.
  layout.bitsAt = fileHeader && bitsOffset != 0 ? bitsOffset : layout.colorTableAt + tableBytes;
  return layout;
}

std::optional<platform::Dib> ReadBitmapImage(std::span<const std::uint8_t> file, std::string* why) {
  const std::optional<BitmapLayout> layout = ReadBitmapHeader(file, why);
  if (!layout) return std::nullopt;
  const BitmapInfoHeader& h = layout->header;
  if (h.compression != 0) return Refuse(why, "Compressed bitmaps are not supported."), std::nullopt;
  const int width = static_cast<int>(h.width), height = static_cast<int>(h.height);
  platform::Dib dib(width, height, static_cast<int>(h.bitCount));
  if (dib.IsEmpty()) return Refuse(why, "The bitmap's colour depth is not supported."), std::nullopt;
  // The pixel rows the drawing reads must all be in the file, and so must the
  // image size the header claims.
  const std::uint64_t needed = RowBytes(h) * static_cast<std::uint64_t>(height);
  // As imageSize is at least needed, finding imageSize bytes in the file also covers the copy
  // below.
  if (h.imageSize < needed || !Within(file, layout->bitsAt, h.imageSize))
    return Refuse(why, "The bitmap's pixels are cut short."), std::nullopt;

  const std::size_t entryBytes = layout->coreHeader ? 3 : 4;
  // The smaller count bounds the loop, so neither the file's table nor the Dib's palette is
  // overrun when their sizes differ.
  const std::size_t colors = std::min<std::size_t>(ColorCount(h, layout->coreHeader), dib.colors().size());
  for (std::size_t i = 0; i < colors; ++i) {
    const std::uint8_t* e = file.data() + layout->colorTableAt + i * entryBytes;
    // A bitmap stores blue, green, red in that order; the fourth byte of a 4-byte entry is
    // ignored.
    dib.colors()[i] = platform::RgbQuad{e[0], e[1], e[2], 0};
  }
  const std::uint8_t* bits = file.data() + layout->bitsAt;
  std::copy(bits, bits + needed, dib.bits().begin());
  return dib;
}

// Only a plain file is read, without waiting: a FIFO or a device named as the
// bitmap prints nothing.
std::optional<platform::Dib> LoadBitmapFile(const std::string& path, std::string* why) {
  std::string reason;
  const std::optional<std::string> bytes = ReadRegularFile(path, kMaxFileBytes, reason);
  if (!bytes) {
    if (why) *why = "The bitmap file cannot be read: " + reason + ".";
    return std::nullopt;
  }
  return ReadBitmapImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), why);
}
