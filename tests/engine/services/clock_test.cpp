/*
 * Checks calendar arithmetic on DateTime, the strict ISO text form, and Clock in its system and
 * scripted modes. System mode is compared with the real time and, through the TZ variable, with
 * the zone of the process. Scripted mode starts at a time given to setScripted and moves only
 * through advance. Several clock tests use fromUnixMillis, addSeconds or secondsBetween to work
 * out what they expect, so look at the CivilTime tests first when many fail together.
 */
#include "engine/services/clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hd {
namespace {

TEST(CivilTime, UnixMillisTable) {
  struct Case {
    DateTime value;
    std::int64_t millis;
  };
  // The case at -1 needs division that rounds down: the millisecond before the epoch belongs to 31
  // December 1969 at 23:59:59.999, not to 1 January with a negative remainder. For 2000 the sum is
  // 10957 days times 86400000 ms.
  const std::vector<Case> cases{
      {{1970, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 1, 0, 0, 0, 1}, 1},
      {{1969, 12, 31, 23, 59, 59, 999}, -1},
      {{2000, 1, 1, 0, 0, 0, 0}, 946684800000},
      {{2024, 2, 29, 12, 0, 0, 0}, 1709208000000},
      {{2026, 1, 5, 15, 4, 5, 250}, 1767625445250},
      {{1, 1, 1, 0, 0, 0, 0}, -62135596800000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUnixMillis(c.value), c.millis) << c.value;
    EXPECT_EQ(fromUnixMillis(c.millis), c.value) << c.millis;
  }
}

TEST(CivilTime, AddSecondsCrossesCalendarBoundaries) {
  struct Case {
    DateTime from;
    double seconds;
    DateTime expected;
  };
  // The February rows cover the whole leap rule: 2024 has a 29th, 2025 does not, 2100 does not
  // because it is a century, and 2000 does because it divides by 400.
  const std::vector<Case> cases{
      {{2026, 1, 5, 23, 59, 59}, 1, {2026, 1, 6, 0, 0, 0}},
      {{2026, 1, 31, 23, 59, 30}, 45, {2026, 2, 1, 0, 0, 15}},
      {{2026, 4, 30, 12, 0, 0}, 86400, {2026, 5, 1, 12, 0, 0}},
      {{2025, 12, 31, 23, 59, 59, 500}, 0.5, {2026, 1, 1, 0, 0, 0, 0}},
      {{2024, 2, 28, 23, 0, 0}, 3600, {2024, 2, 29, 0, 0, 0}},
      {{2025, 2, 28, 23, 0, 0}, 3600, {2025, 3, 1, 0, 0, 0}},
      {{2100, 2, 28, 12, 0, 0}, 86400, {2100, 3, 1, 12, 0, 0}},
      {{2000, 2, 28, 12, 0, 0}, 86400, {2000, 2, 29, 12, 0, 0}},
      {{2024, 1, 1, 0, 0, 0}, 366.0 * 86400, {2025, 1, 1, 0, 0, 0}},
      {{2026, 1, 1, 0, 0, 0}, -1, {2025, 12, 31, 23, 59, 59}},
      {{2024, 3, 1, 0, 0, 0}, -0.001, {2024, 2, 29, 23, 59, 59, 999}},
      // Rounded to the nearest millisecond.
      {{2026, 1, 1, 0, 0, 0}, 0.0004, {2026, 1, 1, 0, 0, 0, 0}},
      {{2026, 1, 1, 0, 0, 0}, 0.0006, {2026, 1, 1, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addSeconds(c.from, c.seconds), c.expected) << c.from << " + " << c.seconds;
    // secondsBetween is the second argument minus the first. The step is rounded to the
    // millisecond before comparing, as addSeconds does: 0.0006 s has to come back as 0.001.
    EXPECT_DOUBLE_EQ(secondsBetween(c.from, c.expected), std::round(c.seconds * 1000) / 1000)
        << c.from << " -> " << c.expected;
  }
}

TEST(CivilTime, AddSecondsIgnoresNonFiniteValues) {
  const DateTime start{2026, 1, 5, 10, 0, 0};
  EXPECT_EQ(addSeconds(start, std::nan("")), start);
  EXPECT_EQ(addSeconds(start, INFINITY), start);
}

TEST(CivilTime, LaterDateTimesCompareGreater) {
  // In each pair the earlier value has the larger lower fields, so the order has to be decided
  // from the year downwards. The outer parentheses keep the commas inside the braces from
  // splitting the macro arguments.
  EXPECT_LT((DateTime{2025, 12, 31, 23, 59, 59, 999}), (DateTime{2026, 1, 1}));
  EXPECT_LT((DateTime{2026, 1, 31}), (DateTime{2026, 2, 1}));
  EXPECT_LT((DateTime{2026, 1, 1, 0, 0, 0, 1}), (DateTime{2026, 1, 1, 0, 0, 1, 0}));
}

TEST(IsoDateTime, ParsesValidTexts) {
  struct Case {
    std::string text;
    DateTime expected;
  };
  const std::vector<Case> cases{
      {"2026-01-05 15:04:05", {2026, 1, 5, 15, 4, 5}},
      {"2024-02-29 00:00:00", {2024, 2, 29, 0, 0, 0}},
      {"2000-02-29 23:59:59", {2000, 2, 29, 23, 59, 59}},
      {"0001-01-01 00:00:00", {1, 1, 1, 0, 0, 0}},
      {"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    const auto parsed = parseIsoDateTime(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
    // Formatting has to give back the same text, which pins the zero padding, as in year 0001.
    EXPECT_EQ(formatIsoDateTime(*parsed), c.text);
  }
}

TEST(IsoDateTime, RejectsMalformedAndImpossibleTexts) {
  // Some of these have the right length of 19 characters, such as the two-digit year padded with
  // xx and the year with a plus sign, so a length check alone does not reject them. Day limits
  // depend on month and year: 1900 was no leap year. Second 60 and hour 24 are refused as well.
  for (std::string_view text : {
           "",
           "garbage",
           "2026-01-05",
           "2026-01-05 15:04",
           "2026-01-05T15:04:05",
           "2026-01-05 15:04:05 ",
           " 2026-01-05 15:04:05",
           "2026-01-05 15:04:05.123",
           "2026/01/05 15:04:05",
           "2026-1-05 15:04:05",
           "26-01-05 15:04:05xx",
           "2026-0a-05 15:04:05",
           "+026-01-05 15:04:05",
           "0000-01-01 00:00:00",
           "2026-00-05 15:04:05",
           "2026-13-05 15:04:05",
           "2026-01-00 15:04:05",
           "2026-01-32 15:04:05",
           "2026-04-31 15:04:05",
           "2025-02-29 15:04:05",
           "1900-02-29 15:04:05",
           "2026-01-05 24:00:00",
           "2026-01-05 15:60:05",
           "2026-01-05 15:04:60",
       })
    EXPECT_FALSE(parseIsoDateTime(text).has_value()) << "accepted \"" << text << '"';
}

// An independent reading of the system clock, cut to whole milliseconds because that is the finest
// step a DateTime holds.
DateTime systemUtcNow() {
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now());
  return fromUnixMillis(now.time_since_epoch().count());
}

TEST(ClockSystem, StartsInSystemModeOnRealUtcTime) {
  const Clock clock;
  EXPECT_FALSE(clock.scripted());
  // The clock is read between two reference readings, so no tolerance is needed. This relies on
  // nowUtc cutting off the part below a millisecond: rounding up could put it past the later
  // reading.
  const DateTime before = systemUtcNow();
  const DateTime now = clock.nowUtc();
  const DateTime after = systemUtcNow();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(ClockSystem, AdvanceDoesNothingOutsideScriptedMode) {
  Clock clock;
  clock.advance(3600);
  EXPECT_FALSE(clock.scripted());
  // Five seconds leaves room for a slow machine while still catching an advance of 3600 s that
  // took effect.
  EXPECT_LT(std::abs(secondsBetween(systemUtcNow(), clock.nowUtc())), 5.0);
}

// Sets the process time zone (POSIX form, no zone database needed) and restores it after.
class ClockTimeZone : public ::testing::Test {
protected:
  // The value is copied into a string because the pointer from getenv may no longer be valid once
  // setenv has changed the variable. When TZ was not set, saved_ stays without a value and
  // TearDown removes the variable again.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    // The C library keeps its own copy of the zone, so it has to be told to read TZ again after
    // the change.
    tzset();
  }
  static void useZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Local minus UTC as the clock reports it, to the nearest minute.
  static int reportedOffsetMinutes(const Clock& clock) {
    // The two readings are taken moments apart, so their difference is slightly more than the
    // offset. Rounding to the minute removes that and still tells a half-hour zone from a whole
    // one.
    const DateTime utc = clock.nowUtc();
    const DateTime local = clock.nowLocal();
    return int(std::lround(secondsBetween(utc, local) / 60.0));
  }

private:
  std::optional<std::string> saved_;
};

TEST_F(ClockTimeZone, LocalTimeFollowsTheOsOffset) {
  struct Case {
    const char* tz;
    int offsetMinutes;
  };
  // POSIX zone strings count west of Greenwich as positive.
  for (const Case& c : {Case{"UTC0", 0}, Case{"XYZ-3", 180}, Case{"XYZ+5", -300},
                        Case{"XYZ-5:30", 330}}) {
    useZone(c.tz);
    const Clock clock;
    EXPECT_EQ(reportedOffsetMinutes(clock), c.offsetMinutes) << c.tz;
  }
}

TEST_F(ClockTimeZone, ScriptedClockIgnoresTheOsZone) {
  useZone("XYZ-9");
  Clock clock;
  // The process zone is nine hours ahead but the scripted offset is one. If the zone leaked in,
  // UTC would read 03:00 and not 11:00.
  clock.setScripted({2026, 1, 5, 12, 0, 0}, 3600);
  EXPECT_EQ(clock.nowLocal(), (DateTime{2026, 1, 5, 12, 0, 0}));
  EXPECT_EQ(clock.nowUtc(), (DateTime{2026, 1, 5, 11, 0, 0}));
}

TEST(ClockScripted, ShowsTheSetTimeUntilAdvanced) {
  Clock clock;
  const DateTime local{2026, 1, 5, 15, 4, 5, 250};
  clock.setScripted(local);
  EXPECT_TRUE(clock.scripted());
  EXPECT_EQ(clock.nowLocal(), local);
  EXPECT_EQ(clock.nowUtc(), local) << "offset defaults to zero";
  EXPECT_EQ(clock.nowLocal(), local) << "time stands still between advances";
}

TEST(ClockScripted, UtcIsLocalMinusOffset) {
  struct Case {
    DateTime local;
    int offsetSeconds;
    DateTime utc;
  };
  // Each offset pushes UTC into another day, and the half-hour one works out as 02:00 on 1 March
  // minus 5:30, giving 20:30 on 28 February. Negative offsets move UTC ahead of local time.
  const std::vector<Case> cases{
      {{2026, 1, 1, 0, 30, 0}, 3600, {2025, 12, 31, 23, 30, 0}},
      {{2026, 3, 1, 2, 0, 0}, 5 * 3600 + 1800, {2026, 2, 28, 20, 30, 0}},
      {{2025, 12, 31, 20, 0, 0}, -5 * 3600, {2026, 1, 1, 1, 0, 0}},
      {{2024, 2, 28, 22, 0, 0}, -3 * 3600, {2024, 2, 29, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    Clock clock;
    clock.setScripted(c.local, c.offsetSeconds);
    EXPECT_EQ(clock.nowLocal(), c.local);
    EXPECT_EQ(clock.nowUtc(), c.utc) << c.local << " offset " << c.offsetSeconds;
  }
}

TEST(ClockScripted, AdvanceCrossesMidnightMonthAndYear) {
  struct Case {
    DateTime start;
    double seconds;
    DateTime expected;
  };
  const std::vector<Case> cases{
      {{2026, 1, 5, 23, 30, 0}, 3600, {2026, 1, 6, 0, 30, 0}},
      {{2026, 1, 31, 23, 59, 59}, 1, {2026, 2, 1, 0, 0, 0}},
      {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
      {{2024, 2, 29, 23, 59, 59}, 1, {2024, 3, 1, 0, 0, 0}},
      {{2025, 12, 31, 23, 59, 59, 900}, 0.1, {2026, 1, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Clock clock;
    clock.setScripted(c.start, 7200);
    clock.advance(c.seconds);
    EXPECT_EQ(clock.nowLocal(), c.expected) << c.start << " + " << c.seconds;
    EXPECT_EQ(clock.nowUtc(), addSeconds(c.expected, -7200)) << "UTC moves with local";
  }
}

TEST(ClockScripted, FrameStepsAccumulateWithoutDrift) {
  Clock clock;
  clock.setScripted({2025, 12, 31, 23, 59, 59});
  // Each frame is 16.67 ms; rounding every step to the millisecond would gain 20 ms a second.
  for (int frame = 0; frame < 60 * 60; ++frame) clock.advance(1.0 / 60.0);
  // 3600 steps of 1/60 s make 60 s, from 23:59:59 to 00:00:59 in the new year. The fractions have
  // to be carried from step to step, and a floating-point sum a hair short of 60 must not show as
  // a missing millisecond.
  EXPECT_EQ(clock.nowLocal(), (DateTime{2026, 1, 1, 0, 0, 59, 0}));
}

TEST(ClockScripted, AdvanceIgnoresNegativeAndNonFiniteSteps) {
  Clock clock;
  const DateTime start{2026, 1, 5, 12, 0, 0};
  clock.setScripted(start);
  // A scripted clock cannot be moved back with advance, unlike addSeconds, which accepts negative
  // amounts.
  clock.advance(-5);
  clock.advance(std::nan(""));
  clock.advance(INFINITY);
  EXPECT_EQ(clock.nowLocal(), start);
}

TEST(ClockScripted, AdvanceStopsAtTheEndOfYear9999) {
  const DateTime lastDay{9999, 12, 31, 0, 0, 0};
  struct Case {
    const char* what;
    std::vector<double> steps;
    bool lastTaken;
    DateTime expected;
  };
  // A step that would leave the calendar is refused whole: advance returns false and the time
  // stays put instead of stopping at the last millisecond. In the last row 86399 s is taken, and
  // the 1 s after it would reach year 10000. 9e15 s is 9e18 ms, which still fits in a signed
  // 64-bit integer, so an overflow check alone would let it through.
  const std::vector<Case> cases{
      {"to the last millisecond", {86399.999}, true, {9999, 12, 31, 23, 59, 59, 999}},
      {"one millisecond past", {86400}, false, lastDay},
      {"1e300 seconds", {1e300}, false, lastDay},
      {"9e15 seconds", {9e15}, false, lastDay},
      {"a day, then one past", {86399, 1}, false, {9999, 12, 31, 23, 59, 59, 0}},
  };
  for (const Case& c : cases) {
    Clock clock;
    clock.setScripted(lastDay);
    bool taken = true;
    // Only the result of the last step is kept, which is what lastTaken describes.
    for (double s : c.steps) taken = clock.advance(s);
    EXPECT_EQ(taken, c.lastTaken) << c.what;
    EXPECT_EQ(clock.nowLocal(), c.expected) << c.what;
  }
  Clock early;
  early.setScripted({1, 1, 1, 0, 0, 0});
  EXPECT_FALSE(early.advance(9e15)) << "9e15 s from year 1 is past year 9999 too";
  EXPECT_TRUE(early.advance(9e9));
}

TEST(ClockScripted, AddSecondsBeyondTheCalendarDoesNotOverflow) {
  const DateTime start{2026, 1, 5, 12, 0, 0};
  // Run under the sanitizers this shows no overflow; everywhere the sum keeps its direction.
  for (double s : {1e300, 9e15, 1e18}) {
    // Only the direction is fixed here, not the exact result, for finite sums too large for the
    // calendar.
    EXPECT_GT(addSeconds(start, s), start) << s;
    EXPECT_LT(addSeconds(start, -s), start) << -s;
  }
}

TEST(ClockScripted, SettingAgainStartsFromTheNewTime) {
  Clock clock;
  clock.setScripted({2026, 1, 5, 12, 0, 0}, 3600);
  clock.advance(0.0009);  // leaves a sub-millisecond remainder behind
  clock.setScripted({2030, 6, 1, 8, 0, 0});
  // 0.9 ms and 0.2 ms add up to 1.1 ms, so a remainder surviving the second setScripted would show
  // as one millisecond.
  clock.advance(0.0002);
  EXPECT_EQ(clock.nowLocal(), (DateTime{2030, 6, 1, 8, 0, 0, 0}));
  EXPECT_EQ(clock.nowUtc(), (DateTime{2030, 6, 1, 8, 0, 0, 0})) << "offset replaced too";
}

}  // namespace
}  // namespace hd
