/*
 * Turns bitmap file bytes into a Dib and back, and gives access to single pixels whatever the
 * depth. ReadBmp checks header, size, compression, colour table and pixel extent in that order
 * before it allocates the Dib, then copies rows whole or converts them pixel by pixel through
 * SetPixelAt. WriteBmp needs no conversion, because a Dib's rows already have the file's layout.
 * The pixel methods share Offset, which flips the top-left y to the bottom-up storage. File saving
 * and resource loading are thin wrappers around these two directions.
 */
#include "platform/Dib.h"

#include "base/WriteAside.h"
#include "platform/Resources.h"

namespace platform {

namespace {

// Both limits apply: a side of 32768 keeps the int stride arithmetic from overflowing (32768 * 32
// bits is 2^20), and the pixel cap bounds the memory a header can ask for, since two full sides
// would give 2^30 pixels.
constexpr int kMaxSide = 1 << 15;
constexpr long long kMaxPixels = 1LL << 26;  // 64 M pixels: far beyond any capture or map

// Depths a Dib can store. 16 bits is absent because ReadBmp widens such files to 24.
bool SupportedDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// Little-endian access to the input bytes. Only Has checks bounds, so call it for a range before
// reading that range with the other methods.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
  // Subtracts instead of testing pos + n, which could wrap around for huge values taken from the
  // file.
  bool Has(std::size_t pos, std::size_t n) const { return pos <= b_.size() && n <= b_.size() - pos; }
  std::uint32_t U16(std::size_t pos) const { return b_[pos] | (b_[pos + 1] << 8); }
  std::uint32_t U32(std::size_t pos) const {
    // The top byte is cast first: as a plain int, a value of 0x80 or more shifted by 24 would run
    // into the sign bit.
    return b_[pos] | (b_[pos + 1] << 8) | (b_[pos + 2] << 16) | (std::uint32_t(b_[pos + 3]) << 24);
  }
  std::int32_t I32(std::size_t pos) const { return static_cast<std::int32_t>(U32(pos)); }
  const std::uint8_t* At(std::size_t pos) const { return b_.data() + pos; }

 private:
  std::span<const std::uint8_t> b_;
};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Value of `pixel` under a bit-field mask, scaled to 0..255.
int FieldValue(std::uint32_t pixel, std::uint32_t mask) {
  // Without this the search below for the lowest set bit would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  std::uint32_t max = mask >> shift;
  // Example: mask 0x7C00 gives shift 10 and max 31, so a field of 16 becomes 16 * 255 / 31 = 131,
  // and 31 becomes 255.
  return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

// Returns false so that bool functions can return it directly; ReadBmp uses it in a comma
// expression that yields nullopt. A null `error` is allowed.
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

Dib::Dib(int width, int height, int bitCount) {
  if (width < 1 || height < 1 || !SupportedDepth(bitCount)) return;
  width_ = width;
  height_ = height;
  bitCount_ = bitCount;
  if (bitCount <= 8) colors_.assign(std::size_t{1} << bitCount, RgbQuad{});
  bits_.assign(static_cast<std::size_t>(Stride(width, bitCount)) * height, 0);
}

std::size_t Dib::Offset(int x, int y) const {
  // For depths below 8 the division rounds down to the byte that holds the pixel: at 4 bits, x = 5
  // gives 20 / 8 = byte 2. With height 10, y = 0 lies in stored row 9.
  return static_cast<std::size_t>(height_ - 1 - y) * Stride() +
         static_cast<std::size_t>(x) * bitCount_ / 8;
}

int Dib::IndexAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || bitCount_ > 8) return -1;
  std::uint8_t byte = bits_[Offset(x, y)];
  switch (bitCount_) {
    // The leftmost pixel is the highest bit: x = 10 is bit 5 of its byte. At 4 bits the even x
    // takes the high half.
    case 1: return (byte >> (7 - x % 8)) & 1;
    case 4: return (x % 2) ? (byte & 0x0F) : (byte >> 4);
    default: return byte;
  }
}

Color Dib::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColor;
  if (bitCount_ <= 8) {
    int i = IndexAt(x, y);
    // The table may be shorter than 2^bits, since ReadBmp keeps the file's own count, so a pixel
    // can name an entry that doesn't exist.
    if (i >= static_cast<int>(colors_.size())) return kBlack;
    const RgbQuad& q = colors_[i];
    return Rgb(q.red, q.green, q.blue);
  }
  const std::uint8_t* p = &bits_[Offset(x, y)];
  return Rgb(p[2], p[1], p[0]);
}

void Dib::SetIndexAt(int x, int y, int index) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || bitCount_ > 8) return;
  std::uint8_t& byte = bits_[Offset(x, y)];
  switch (bitCount_) {
    case 1: {
      // Only this pixel's bit changes; its neighbours in the same byte are kept, as in the 4-bit
      // case below.
      std::uint8_t bit = 0x80 >> (x % 8);
      byte = (index & 1) ? (byte | bit) : (byte & ~bit);
      break;
    }
    case 4:
      byte = (x % 2) ? ((byte & 0xF0) | (index & 0x0F)) : ((byte & 0x0F) | ((index & 0x0F) << 4));
      break;
    default: byte = static_cast<std::uint8_t>(index);
  }
}

void Dib::SetPixelAt(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (bitCount_ <= 8) {
    int best = 0;
    long best2 = -1;
    // Nearest entry by squared distance in red, green and blue. -1 marks that nothing has been
    // compared yet, and the strict < lets the first of equal entries win. An empty table leaves
    // index 0.
    for (std::size_t i = 0; i < colors_.size(); ++i) {
      long dr = colors_[i].red - RedOf(c), dg = colors_[i].green - GreenOf(c),
           db = colors_[i].blue - BlueOf(c);
      long d2 = dr * dr + dg * dg + db * db;
      if (best2 < 0 || d2 < best2) best = static_cast<int>(i), best2 = d2;
    }
    SetIndexAt(x, y, best);
    return;
  }
  std::uint8_t* p = &bits_[Offset(x, y)];
  p[0] = static_cast<std::uint8_t>(BlueOf(c));
  p[1] = static_cast<std::uint8_t>(GreenOf(c));
  p[2] = static_cast<std::uint8_t>(RedOf(c));
  if (bitCount_ == 32) p[3] = 0;
}

std::optional<Dib> ReadBmp(std::span<const std::uint8_t> bytes, std::string* error) {
  Reader in(bytes);
  std::size_t pos = 0;
  std::size_t bitsOffset = 0;
  // The file header is optional; without it the information header starts at 0 and bitsOffset
  // stays 0.
  if (in.Has(0, 14) && bytes[0] == 'B' && bytes[1] == 'M') {
    bitsOffset = in.U32(10);
    pos = 14;
  }
  if (!in.Has(pos, 4)) return Fail(error, "The bitmap file is too short."), std::nullopt;
  const std::uint32_t headerSize = in.U32(pos);
  // 64 bits wide, so that negating the lowest 32-bit height and multiplying the sides cannot
  // overflow.
  long long width, height;
  int bitCount;
  std::uint32_t compression = 0, colorsUsed = 0;
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t tablePos, entryBytes;
  if (headerSize == 12) {
    if (!in.Has(pos, 12)) return Fail(error, "The bitmap header is cut short."), std::nullopt;
    width = in.U16(pos + 4);
    // The sign is kept, so a negative height means top-down rows here as well.
    height = static_cast<std::int16_t>(in.U16(pos + 6));
    bitCount = static_cast<int>(in.U16(pos + 10));
    tablePos = pos + 12;
    entryBytes = 3;
  } else if (headerSize >= 40 && headerSize <= 1024) {
    if (!in.Has(pos, headerSize)) return Fail(error, "The bitmap header is cut short."), std::nullopt;
    width = in.I32(pos + 4);
    height = in.I32(pos + 8);
    bitCount = static_cast<int>(in.U16(pos + 14));
    compression = in.U32(pos + 16);
    colorsUsed = in.U32(pos + 32);
    tablePos = pos + headerSize;
    entryBytes = 4;
    if (compression == 3) {  // bit fields: masks in the header, or after a 40-byte one
      // Headers of 52 bytes or more contain the masks at offset 40. After a 40-byte header they
      // are 12 extra bytes, and the colour table moves behind them.
      std::size_t at = headerSize >= 52 ? pos + 40 : tablePos;
      if (!in.Has(at, 12)) return Fail(error, "The bitmap header is cut short."), std::nullopt;
      for (int i = 0; i < 3; ++i) masks[i] = in.U32(at + 4 * i);
      if (headerSize < 52) tablePos += 12;
    }
  } else {
    return Fail(error, "The bitmap header has an unknown size."), std::nullopt;
  }

  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    return Fail(error, "The bitmap's size is not supported."), std::nullopt;
  // Masks count only at 16 and 32 bits; compression 3 at another depth is rejected as compressed.
  const bool fields = compression == 3 && (bitCount == 16 || bitCount == 32);
  if (compression != 0 && !fields)
    return Fail(error, "Compressed bitmaps are not supported."), std::nullopt;
  if (!SupportedDepth(bitCount) && bitCount != 16)
    return Fail(error, "The bitmap's colour depth is not supported."), std::nullopt;
  // Plain 16-bit pixels have five bits per colour, so these masks let them share the bit-field
  // path.
  if (bitCount == 16 && !fields) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;

  std::size_t colorCount = 0;
  if (bitCount <= 8) {
    // A count of 0 means the full table, e.g. 256 entries at 8 bits. Deeper images keep colorCount
    // 0, which makes the table check below pass with no bytes.
    colorCount = colorsUsed ? colorsUsed : (std::size_t{1} << bitCount);
    if (colorCount > (std::size_t{1} << bitCount))
      return Fail(error, "The bitmap's colour table is too large."), std::nullopt;
  }
  if (!in.Has(tablePos, colorCount * entryBytes))
    return Fail(error, "The bitmap's colour table is cut short."), std::nullopt;

  const int w = static_cast<int>(width), h = static_cast<int>(height);
  const std::size_t srcStride = static_cast<std::size_t>(Dib::Stride(w, bitCount));
  // The file header's offset counts from the start of the file. When it is 0 or there is no such
  // header, the pixels follow the colour table directly.
  const std::size_t dataPos = (pos == 14 && bitsOffset != 0) ? bitsOffset : tablePos + colorCount * entryBytes;
  if (!in.Has(dataPos, srcStride * h)) return Fail(error, "The bitmap's pixels are cut short."), std::nullopt;

  const int depth = bitCount == 16 ? 24 : bitCount;
  Dib dib(w, h, depth);
  if (bitCount <= 8) {
    // Shrinks the 2^bits table made by the constructor to the file's count; WriteBmp fills it up
    // again with black.
    dib.colors().resize(colorCount);
    for (std::size_t i = 0; i < colorCount; ++i) {
      const std::uint8_t* e = in.At(tablePos + i * entryBytes);
      dib.colors()[i] = RgbQuad{e[0], e[1], e[2], 0};
    }
  }
  for (int row = 0; row < h; ++row) {
    // File row `row` is image row y (top-down files start at the top).
    const int y = topDown ? row : h - 1 - row;
    const std::uint8_t* src = in.At(dataPos + row * srcStride);
    if (!fields && bitCount != 16) {
      // Depth and therefore stride equal the file's here, so a padded row can be copied whole. Row
      // 0 of a top-down file goes to the last stored row.
      std::copy(src, src + srcStride, dib.bits().begin() + static_cast<std::size_t>(h - 1 - y) * srcStride);
      continue;
    }
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = bitCount == 16 ? (src[2 * x] | (src[2 * x + 1] << 8))
                                       : (src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16) |
                                          (std::uint32_t(src[4 * x + 3]) << 24));
      dib.SetPixelAt(x, y, Rgb(FieldValue(v, masks[0]), FieldValue(v, masks[1]), FieldValue(v, masks[2])));
    }
  }
  return dib;
}

std::optional<Dib> ReadBmp(std::string_view bytes, std::string* error) {
  return ReadBmp(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size()),
                 error);
}

std::vector<std::uint8_t> WriteBmp(const Dib& dib) {
  std::vector<std::uint8_t> out;
  if (dib.IsEmpty()) return out;
  // The table is written in full even if the Dib holds fewer colours, so the pixel offset depends
  // on the depth alone: 14 + 40 + 4 * 256 = 1078 at 8 bits.
  const std::uint32_t colorsUsed = dib.BitCount() < 24 ? (1u << dib.BitCount()) : 0;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(dib.bits().size());
  const std::uint32_t offset = 14 + 40 + 4 * colorsUsed;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(dib.Width()));
  // A positive height declares bottom-up rows, which is why the pixel bytes can be appended
  // unchanged at the end.
  Put32(out, static_cast<std::uint32_t>(dib.Height()));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(dib.BitCount()));
  Put32(out, 0);  // uncompressed
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, colorsUsed);
  Put32(out, 0);
  for (std::uint32_t i = 0; i < colorsUsed; ++i) {
    RgbQuad q = i < dib.colors().size() ? dib.colors()[i] : RgbQuad{};
    out.insert(out.end(), {q.blue, q.green, q.red, 0});
  }
  out.insert(out.end(), dib.bits().begin(), dib.bits().end());
  return out;
}

bool SaveBmpFile(const std::string& path, const Dib& dib, std::string* error) {
  const std::vector<std::uint8_t> bytes = WriteBmp(dib);
  // WriteBmp returns no bytes only for an empty Dib; stopping here leaves an existing file
  // untouched.
  if (bytes.empty()) return Fail(error, "There is no bitmap to write.");
  switch (WriteAside(path, std::span<const std::uint8_t>(bytes)).failure) {
    case WriteAsideFailure::None:
      return true;
    case WriteAsideFailure::CannotReplace:
      return Fail(error, "The bitmap file cannot be created.");
    case WriteAsideFailure::CannotWrite:
      break;
  }
  return Fail(error, "The bitmap file cannot be written.");
}

// A missing resource and an unreadable bitmap both give nothing, and the reason is not passed on.
std::optional<Dib> LoadBitmapResource(std::string_view path) {
  std::optional<std::string_view> bytes = FindResource(path);
  if (!bytes) return std::nullopt;
  return ReadBmp(*bytes);
}

}  // namespace platform
