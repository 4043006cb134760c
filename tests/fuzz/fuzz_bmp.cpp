// Bitmap files come from users (printed bitmaps) and from resources: the reader
// must refuse any byte sequence cleanly, and what it accepts must write back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<platform::Dib> dib = platform::ReadBmp(std::span<const std::uint8_t>(data, size));
  if (!dib) return 0;
  std::vector<std::uint8_t> again = platform::WriteBmp(*dib);
  std::optional<platform::Dib> back = platform::ReadBmp(again);
  if (!back || back->Width() != dib->Width() || back->Height() != dib->Height()) std::abort();
  for (int y = 0; y < dib->Height(); y += 7)
    for (int x = 0; x < dib->Width(); x += 7)
      if (back->PixelAt(x, y) != dib->PixelAt(x, y)) std::abort();
  return 0;
}
