// Feeds arbitrary text to every parser of typed numbers and times, to the
// decimal-comma check, to the encoding boundary and, as a format string, to
// CrtFormat: none may crash, read out of bounds or leave a rewritten text the
// parsers cannot read again or the check would refuse.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/ClockTime.h"
#include "base/CrtFormat.h"
#include "base/CrtNumberText.h"
#include "app/MaterialFormulas.h"
#include "base/Numbers.h"
#include "base/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  std::string text = input;
  const int n = TextToInt(true, text);
  std::string again = text;
  if (TextToInt(true, again) != n) std::abort();  // the normal form reads back the same
  if (HasNonThousandsComma(text)) std::abort();   // and its commas separate thousands

  text = input;
  const double d = TextToDouble(false, text, 3, false, true);
  again = text;
  // Beyond the 32-bit guard RoundTo leaves a value unrounded, so only values
  // it rounds must read back exactly.
  if (std::fabs(d) < 1e6 && TextToDouble(false, again, 3, false, true) != d) std::abort();
  if (HasNonThousandsComma(text)) std::abort();
  if (DecimalCommaRefusal("Cell", input).empty() == HasNonThousandsComma(input)) std::abort();

  for (bool as24 : {false, true}) {
    text = input;
    if (const std::optional<platform::LocalTime> t = ParseClockTime(text, as24)) {
      again = text;
      const std::optional<platform::LocalTime> back = ParseClockTime(again, as24);
      if (!back || back->hour != t->hour || back->minute != t->minute || again != text) std::abort();
    } else if (text != input) {
      std::abort();  // a text that does not read is left as it was
    }
  }

  CrtAtof(input);
  const std::string bytes = Utf8ToWindows1252(input);
  if (Utf8ToWindows1252(Windows1252ToUtf8(bytes)) != bytes) std::abort();
  FromWindowsTextFile(ToWindowsTextFile(input));

  if (size < 64) {
    CrtFormat(input, 42, -3.75, "text", 1e300, 'c', 7u);
    std::string records = input;
    UpsertKeyedValue(static_cast<int>(size), 2, 6, records, d);
  }
  return 0;
}
