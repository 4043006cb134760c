// Bitmap files printed on a page are the user's: the reader must refuse any
// byte sequence cleanly, and what it accepts must hold every pixel row it
// claims, so that drawing never reads past the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "reports/BitmapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  std::optional<platform::Dib> dib = ReadBitmapImage(file);
  if (!dib) return 0;
  const std::optional<BitmapLayout> layout = ReadBitmapHeader(file);
  if (!layout || layout->bitsAt + dib->bits().size() > size) std::abort();
  for (int y = 0; y < dib->Height(); y += 5)
    for (int x = 0; x < dib->Width(); x += 5) (void)dib->PixelAt(x, y);
  return 0;
}
