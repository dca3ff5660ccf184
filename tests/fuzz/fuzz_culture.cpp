// The culture's numbers and dates: any text it parses as a date and time formats and parses
// back to the same moment, any moment of the calendar it formats it reads back to the
// second, and no number or step of seconds overflows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/services/clock.hpp"
#include "engine/services/culture.hpp"

namespace {

const hd::Culture* const kCultures[] = {hd::Culture::find("en-US"), hd::Culture::find("en-GB"),
                                        hd::Culture::find("de-DE"), hd::Culture::find("fr-FR")};

hd::DateTime toTheSecond(hd::DateTime d) {
  d.millisecond = 0;
  return d;
}

void roundTrip(const hd::Culture& culture, const std::string& text) {
  const std::optional<hd::DateTime> parsed = culture.parseGeneral(text);
  if (!parsed) return;
  const std::optional<hd::DateTime> again = culture.parseGeneral(culture.formatGeneral(*parsed));
  if (!again || *again != *parsed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const hd::Culture& culture = *kCultures[in.ConsumeIntegralInRange<std::size_t>(0, 3)];

  // A moment anywhere in the calendar, formatted and read back.
  const std::int64_t millis = in.ConsumeIntegralInRange<std::int64_t>(hd::kFirstClockMillis, hd::kLastClockMillis);
  const hd::DateTime moment = hd::fromUnixMillis(millis);
  if (hd::toUnixMillis(moment) != millis) std::abort();
  const std::optional<hd::DateTime> read = culture.parseGeneral(culture.formatGeneral(moment));
  if (!read || *read != toTheSecond(moment)) std::abort();
  const std::optional<hd::DateTime> iso = hd::parseIsoDateTime(hd::formatIsoDateTime(moment));
  if (!iso || *iso != toTheSecond(moment)) std::abort();

  // Any step of seconds and any number.
  const double seconds = in.ConsumeFloatingPoint<double>();
  (void)hd::addSeconds(moment, seconds);
  if (culture.formatN0(seconds).empty()) std::abort();
  if (culture.formatN0(in.ConsumeFloatingPoint<double>()).empty()) std::abort();

  // The rest as text, in every culture.
  const std::string text = in.ConsumeRemainingBytesAsString();
  for (const hd::Culture* c : kCultures) roundTrip(*c, text);
  if (const std::optional<hd::DateTime> t = hd::parseIsoDateTime(text))
    if (hd::formatIsoDateTime(*t) != text) std::abort();
  return 0;
}
