#pragma once
// Bitmap files (.bmp) printed by the page layout engine: an optional 14-byte
// file header ("BM", whose bits offset tells where the pixels start), a
// 40-byte information header or a 12-byte core header (converted to the
// information form), the colour table (3 bytes a colour after a core header,
// 4 after an information header) and the uncompressed pixel rows.
//
// The file is the user's and is not trusted: every size is worked out in 64
// bits and checked against the file's length, and a bitmap whose width or
// height is below 1 (a top-down bitmap included) or beyond 32,767 pixels, or
// 64 M pixels in all, is refused. So is any other header size, a compressed
// bitmap, and a depth other than 1, 4, 8, 24 or 32 bits. A refused file
// prints nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/Dib.h"


// The information header as the reader holds it (a core header converted).
struct BitmapInfoHeader {
  std::uint32_t size = 40;
  std::int64_t width = 0, height = 0;
  std::uint32_t planes = 1, bitCount = 0;
  std::uint32_t compression = 0;
  std::uint64_t imageSize = 0;
  std::uint32_t colorsUsed = 0, colorsImportant = 0;
};

// Where the parts of a bitmap file lie, in bytes from the file's start.
struct BitmapLayout {
  BitmapInfoHeader header;
  bool coreHeader = false;  // the file holds a 12-byte header
  std::uint64_t colorTableAt = 0;
  std::uint64_t bitsAt = 0;
};

// The colours of the colour table: the colours-used field when it is not 0
// (information headers), else 2, 16 or 256 for 1, 4 or 8 bits a pixel and
// none for other depths; a 16-bit count.
std::uint16_t ColorCount(const BitmapInfoHeader& header, bool coreHeader);
// Its bytes: 3 a colour after a core header, 4 otherwise.
std::uint32_t ColorTableBytes(const BitmapInfoHeader& header, bool coreHeader);

// Reads the headers; nothing (with the reason) for a file it refuses.
std::optional<BitmapLayout> ReadBitmapHeader(std::span<const std::uint8_t> file, std::string* why = nullptr);
// Reads the whole bitmap.
std::optional<platform::Dib> ReadBitmapImage(std::span<const std::uint8_t> file, std::string* why = nullptr);
std::optional<platform::Dib> LoadBitmapFile(const std::string& path, std::string* why = nullptr);
