// Feeds arbitrary bytes to the project file reader. It must never crash or
// read out of bounds, and whatever it accepts must survive a save and reopen.
// The first reading of an older version may keep values that a reading of the
// current version clears (a 5018 file keeps an item that every later reader
// resets), so the check starts after one round trip: the second and third
// saves must be equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const LayrixDocData fresh;
  LayrixDocData doc = fresh;
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!ReadProjectBytes(bytes, doc, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string first = WriteProjectBytes(doc);
  LayrixDocData again = fresh;
  if (!ReadProjectBytes(first, again, error)) std::abort();  // its own file is always accepted
  const std::string second = WriteProjectBytes(again);
  LayrixDocData third = fresh;
  if (!ReadProjectBytes(second, third, error)) std::abort();
  if (WriteProjectBytes(third) != second) std::abort();
  return 0;
}
