/*
 * Checks how FieldTraits turns a Value into an int or a 64-bit field. A table of values around the
 * limits of int runs through one loop, and the two ends of the 64-bit range follow it. fromValue
 * answers with a string: empty means the number was written to the out argument, anything else is
 * the reason it was refused.
 */
#include "engine/core/field_traits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace hd {
namespace {

// Whole-number fields take a number only when it fits: content and scripts may hand them
// anything, and a conversion out of range would wrap or be undefined.
TEST(FieldTraits, WholeNumberFieldsTakeOnlyNumbersThatFit) {
  struct Case {
    const char* what;
    Value value;
    bool taken;
    int expected;
    // The start of the expected error; rows that are taken leave it empty.
    const char* message;
  };
  const Case cases[] = {
      {"a whole number", Value(std::int64_t{42}), true, 42, ""},
      {"the largest int", Value(std::int64_t{INT32_MAX}), true, INT32_MAX, ""},
      {"the smallest int", Value(std::int64_t{INT32_MIN}), true, INT32_MIN, ""},
      {"one above the largest", Value(std::int64_t{INT32_MAX} + 1), false, 0,
       "expected a whole number from -2147483648 to 2147483647, got 2147483648"},
      {"one below the smallest", Value(std::int64_t{INT32_MIN} - 1), false, 0, "expected a whole number from"},
      {"a whole float", Value(7.0), true, 7, ""},
      {"2^31 as a float", Value(2147483648.0), false, 0, "expected a whole number from"},
      {"-2^31 as a float", Value(-2147483648.0), true, INT32_MIN, ""},
      {"1e300", Value(1e300), false, 0, "expected a whole number from"},
      {"-1e300", Value(-1e300), false, 0, "expected a whole number from"},
      {"a fraction", Value(2.5), false, 0, "expected a whole number, got 2.5"},
      {"NaN", Value(std::nan("")), false, 0, "expected a whole number, got"},
      {"infinity", Value(INFINITY), false, 0, "expected a whole number from"},
      {"a text", Value("three"), false, 0, "expected a whole number, got \"three\""},
  };
  for (const Case& c : cases) {
    int out = 0;
    const std::string error = FieldTraits<int>::fromValue(c.value, out);
    EXPECT_EQ(error.empty(), c.taken) << c.what << ": " << error;
    // rfind with position 0 can only match at the very start, so this is a starts-with test. A row
    // may therefore stop before the part of the message that prints the value.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    if (c.taken) {
      EXPECT_EQ(out, c.expected) << c.what;
    }
  }
  std::int64_t wide = 0;
  // A double cannot hold INT64_MAX: the nearest one is 2^63, one too many. A range check against
  // the limit converted to double would let this value through.
  EXPECT_EQ(FieldTraits<std::int64_t>::fromValue(Value(9.2233720368547758e18), wide),
            "expected a whole number from -9223372036854775808 to 9223372036854775807, got 9.22337e+18")
      << "2^63 does not fit either";
  // -2^63 is exact as a double and equals INT64_MIN, so the lower end is taken.
  EXPECT_EQ(FieldTraits<std::int64_t>::fromValue(Value(-9.2233720368547758e18), wide), "");
  EXPECT_EQ(wide, INT64_MIN);
}

}  // namespace
}  // namespace hd
