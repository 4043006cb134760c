// Feeds arbitrary bytes to the project file reader. It must never crash or
// read out of bounds, and whatever it accepts must survive a save and reopen
// unchanged.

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
  const std::string saved = WriteProjectBytes(doc);
  LayrixDocData again = fresh;
  if (!ReadProjectBytes(saved, again, error)) std::abort();
  if (WriteProjectBytes(again) != saved) std::abort();
  return 0;
}
