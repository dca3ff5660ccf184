/*
 * Does date arithmetic by turning a DateTime into Unix milliseconds, working on that number and
 * turning it back, which leaves month lengths and leap years to the date library. The scripted
 * clock keeps its local time in the same unit and derives UTC from it by subtracting the offset.
 * Steps passed to advance have no effect until setScripted has been called.
 */
#include "engine/services/clock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <ostream>

#include <date/date.h>
#include <fmt/core.h>

namespace hd {

namespace {

using Millis = std::chrono::duration<std::int64_t, std::milli>;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `count` ASCII digits at `pos`.
std::optional<int> digitsAt(std::string_view text, std::size_t pos, std::size_t count) {
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // There is no bounds check here: parseIsoDateTime has already made sure that the text has 19
    // characters.
    const char c = text[pos + i];
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// ok() takes month lengths and leap years into account: 2024-02-29 passes, 2023-02-29 does not.
bool validDate(int year, int month, int day) {
  return date::year_month_day{date::year{year}, date::month(unsigned(month)),
                              date::day(unsigned(day))}
      .ok();
}

DateTime fromTm(const std::tm& tm, int millisecond) {
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min,         tm.tm_sec,     millisecond};
}

}  // namespace

std::int64_t toUnixMillis(const DateTime& value) {
  // Out-of-range months are folded into the year so the day arithmetic stays defined.
  const int monthIndex = value.month - 1;
  // Division rounded down, which plain integer division is not for negatives. Month 14 has index
  // 13, so it carries 1 and becomes February of the next year; month 0 has index -1, so it carries
  // -1 and becomes December of the year before.
  const int yearCarry = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
  const int month = monthIndex - yearCarry * 12 + 1;
  const date::sys_days firstOfMonth =
      date::year{value.year + yearCarry} / date::month(unsigned(month)) / date::day{1};
  // Days are counted on from the first of the month, so out-of-range days roll over: 32 January is
  // 1 February, and day 0 is the last day of the month before.
  const auto days = firstOfMonth + date::days{value.day - 1};
  const auto time = std::chrono::hours{value.hour} + std::chrono::minutes{value.minute} +
                    std::chrono::seconds{value.second} + Millis{value.millisecond};
  return std::chrono::duration_cast<Millis>(days.time_since_epoch() + time).count();
}

DateTime fromUnixMillis(std::int64_t millis) {
  const auto point = date::sys_time<Millis>{Millis{millis}};
  // Rounds down, not towards zero, so the time of day is never negative: -1 ms gives 1969-12-31
  // 23:59:59.999.
  const auto dayStart = date::floor<date::days>(point);
  const date::year_month_day ymd{dayStart};
  const date::hh_mm_ss<Millis> time{point - dayStart};
  return DateTime{int(ymd.year()),
                  int(unsigned(ymd.month())),
                  int(unsigned(ymd.day())),
                  int(time.hours().count()),
                  int(time.minutes().count()),
                  int(time.seconds().count()),
                  int(time.subseconds().count())};
}

DateTime addSeconds(const DateTime& value, double seconds) {
  // NaN has to be caught here, because the clamp below would let it through to llround.
  if (!std::isfinite(seconds)) return value;
  // Steps longer than the calendar are cut to it, so the sum cannot overflow.
  constexpr double kSpan = double(kLastClockMillis - kFirstClockMillis);
  const double millis = std::clamp(seconds * 1000.0, -kSpan, kSpan);
  return fromUnixMillis(toUnixMillis(value) + std::llround(millis));
}

double secondsBetween(const DateTime& from, const DateTime& to) {
  return double(toUnixMillis(to) - toUnixMillis(from)) / 1000.0;
}

std::optional<DateTime> parseIsoDateTime(std::string_view text) {
  // The length test comes first because the index tests after it rely on it.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
  const auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2),
             second = digitsAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // Year 0 is tested separately, since the date library accepts it as a valid year.
  if (*year < 1 || !validDate(*year, *month, *day) || *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  return DateTime{*year, *month, *day, *hour, *minute, *second, 0};
}

std::string formatIsoDateTime(const DateTime& value) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", value.year, value.month, value.day,
                     value.hour, value.minute, value.second);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
  return out << formatIsoDateTime(value) << fmt::format(".{:03}", value.millisecond);
}

Clock::Clock() = default;

DateTime Clock::nowUtc() const {
  // The offset is widened before multiplying, so the product is computed in 64 bits.
  if (scripted_) return fromUnixMillis(localMillis_ - std::int64_t{utcOffsetSeconds_} * 1000);
  const auto now = std::chrono::time_point_cast<Millis>(std::chrono::system_clock::now());
  return fromUnixMillis(now.time_since_epoch().count());
}

DateTime Clock::nowLocal() const {
  if (scripted_) return fromUnixMillis(localMillis_);
  const auto now = std::chrono::time_point_cast<Millis>(std::chrono::system_clock::now());
  const std::int64_t millis = now.time_since_epoch().count();
  // Floor division keeps the millisecond part non-negative for any instant.
  std::int64_t whole = millis / 1000;
  // For -1 ms the division gives 0 with remainder -1, so whole becomes -1 and the millisecond part
  // 999.
  if (millis % 1000 < 0) --whole;
  const std::time_t seconds = std::time_t(whole);
  std::tm local{};
  // The OS applies the zone rules (daylight saving included) for this very instant.
  if (!localtime_r(&seconds, &local)) return fromUnixMillis(millis);
  return fromTm(local, int(millis - whole * 1000));
}

void Clock::setScripted(const DateTime& local, int utcOffsetSeconds) {
  scripted_ = true;
  localMillis_ = toUnixMillis(local);
  // Drops the fraction left by earlier steps, so the clock starts exactly at the given time.
  pendingMillis_ = 0.0;
  utcOffsetSeconds_ = utcOffsetSeconds;
}

bool Clock::scripted() const { return scripted_; }

bool Clock::advance(double seconds) {
  // An ignored step still returns true; false is kept for reaching the end of the calendar.
  if (!scripted_ || !std::isfinite(seconds) || seconds < 0.0) return true;
  const double total = pendingMillis_ + seconds * 1000.0;
  const double whole = std::floor(total);
  // Compared as doubles, so a step of any size is refused before it can overflow.
  if (whole > double(kLastClockMillis - localMillis_)) return false;
  // Nothing is written before the check above, so a refused step also keeps the old remainder.
  // With frames of 1/60 s (16.667 ms), the first moves 16 ms and keeps 0.667; the second totals
  // 17.333, moves 17 and keeps 0.333.
  localMillis_ += std::int64_t(whole);
  pendingMillis_ = total - whole;
  return true;
}

}  // namespace hd
