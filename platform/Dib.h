#pragma once
// Device-independent bitmaps and the Windows bitmap (.bmp) file format: the
// pixels of screen captures, the bitmap resources and the map index bitmaps.
//
// A Dib keeps its pixel rows as the file does: bottom-up, each row padded to a
// multiple of 4 bytes, 1, 4, 8, 24 or 32 bits per pixel, with a colour table
// for the depths of 8 bits and less. Pixel positions count from the top-left.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DeviceContext.h"

namespace platform {

struct RgbQuad {
  std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
  friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// A logical palette: one entry per colour (flags 0), or the halftone palette
// that stands for "any colour" on true-colour surfaces.
struct Palette {
  int version = 0x300;
  bool halftone = false;
  std::vector<RgbQuad> entries;
};

class Dib {
 public:
  Dib() = default;
  // A blank bitmap (all bits 0) of 1, 4, 8, 24 or 32 bits per pixel; the colour
  // table of the indexed depths is black-filled with 2^bits entries (set it
  // with colors()). An unsupported depth or a size below 1 gives an empty Dib.
  Dib(int width, int height, int bitCount);

  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return bitCount_; }
  int Stride() const { return Stride(width_, bitCount_); }
  static int Stride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

  std::vector<RgbQuad>& colors() { return colors_; }
  const std::vector<RgbQuad>& colors() const { return colors_; }
  // The bottom-up, padded pixel rows.
  std::vector<std::uint8_t>& bits() { return bits_; }
  const std::vector<std::uint8_t>& bits() const { return bits_; }

  // Colour of the pixel at (x, y) from the top-left; kInvalidColor outside.
  Color PixelAt(int x, int y) const;
  // Colour-table index of an indexed pixel (-1 outside or for 24/32 bits).
  int IndexAt(int x, int y) const;
  // Sets a pixel: a colour for 24/32 bits, the nearest table entry otherwise.
  void SetPixelAt(int x, int y, Color c);
  void SetIndexAt(int x, int y, int index);

 private:
  std::size_t Offset(int x, int y) const;  // byte of (x, y); rows stored bottom-up
  int width_ = 0, height_ = 0, bitCount_ = 0;
  std::vector<RgbQuad> colors_;
  std::vector<std::uint8_t> bits_;
};

// Reads a bitmap file: an optional 14-byte file header ("BM"), a 12-byte core
// header or an information header of 40 bytes or more (108, 124), uncompressed
// or with bit fields, top-down or bottom-up rows. 16-bit pixels become 24-bit,
// bit-field 32-bit pixels plain 32-bit ones. On failure returns nothing and
// tells why in `error`.
std::optional<Dib> ReadBmp(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Dib> ReadBmp(std::string_view bytes, std::string* error = nullptr);

// The file bytes: file header, 40-byte information header, colour table (2^bits
// entries below 24 bits) and the rows, as the screen capture writes them.
std::vector<std::uint8_t> WriteBmp(const Dib& dib);

// The file form; false with a reason in `error` when the file cannot be
// written. Saving writes aside and then replaces the file (WriteAside).
bool SaveBmpFile(const std::string& path, const Dib& dib, std::string* error = nullptr);

// A bitmap embedded under res/, e.g. "bitmaps/362.bmp".
std::optional<Dib> LoadBitmapResource(std::string_view path);

}  // namespace platform
