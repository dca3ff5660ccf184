#pragma once
// Wall-clock time for the game (local and UTC now) and civil date arithmetic. System mode
// reads the OS; scripted mode is set by tests and scenario scripts and moved on by the
// engine each frame. Culture formats and parses the DateTime values it hands out.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace hd {

// A civil date and time with no zone attached; fields compare in order, so later is greater.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  auto operator<=>(const DateTime&) const = default;
};

// The calendar's first and last moments, 0001-01-01 00:00:00.000 and 9999-12-31 23:59:59.999,
// as Unix milliseconds.
inline constexpr std::int64_t kFirstClockMillis = -62135596800000;
inline constexpr std::int64_t kLastClockMillis = 253402300799999;

// Milliseconds since 1970-01-01 00:00:00, treating the value as UTC.
std::int64_t toUnixMillis(const DateTime& value);
DateTime fromUnixMillis(std::int64_t millis);
// Rounded to the millisecond; crosses days, months and years on the civil calendar.
DateTime addSeconds(const DateTime& value, double seconds);
double secondsBetween(const DateTime& from, const DateTime& to);

// "YYYY-MM-DD HH:MM:SS" exactly (year 1-9999); nullopt for anything else or an impossible date.
std::optional<DateTime> parseIsoDateTime(std::string_view text);
// "YYYY-MM-DD HH:MM:SS", the form parseIsoDateTime reads.
std::string formatIsoDateTime(const DateTime& value);
// "YYYY-MM-DD HH:MM:SS.mmm", for test failure messages.
std::ostream& operator<<(std::ostream& out, const DateTime& value);

class Clock {
public:
  // System mode: real time, local offset from the OS.
  Clock();

  DateTime nowLocal() const;
  DateTime nowUtc() const;

  // From now on a scripted clock showing `local`; UTC is local minus utcOffsetSeconds
  // (east of Greenwich is positive, e.g. 3600 for UTC+1).
  void setScripted(const DateTime& local, int utcOffsetSeconds = 0);
  bool scripted() const;
  // Scripted mode only (ignored in system mode): moves on by `seconds`, which the engine
  // passes each frame as unscaled time. Negative or non-finite values are ignored. Returns
  // false, the clock unchanged, when the step would carry it past the end of year 9999.
  bool advance(double seconds);

private:
  bool scripted_ = false;
  std::int64_t localMillis_ = 0;
  double pendingMillis_ = 0.0;  // sub-millisecond remainder, so 60 frames of 1/60 s make 1 s
  int utcOffsetSeconds_ = 0;
};

}  // namespace hd
