/*
 * Builds two validators for command-line numbers. Each lambda keeps its own copy of the limits and
 * the range text, so it can outlive the call that made it, and returns an empty string to accept
 * or a message to refuse.
 */
#include "app/cli_checks.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace app {

namespace {

// A number as the messages write it: 0.5, 3, 1000000.
std::string shown(double d) { return fmt::format("{}", d); }

}  // namespace

CLI::Validator finiteRange(double min, double max) {
  const std::string range = fmt::format("a number from {} to {}", shown(min), shown(max));
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        char* end = nullptr;
        const double d = std::strtod(text.c_str(), &end);
        // The end pointer catches trailing text, as in "0.5x"; the finite test catches "nan" and
        // also "1e999", which overflows to infinity.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(d) || d < min || d > max)
          return "takes " + range + ", not " + text;
        return "";
      },
      fmt::format("FLOAT in [{} - {}]", shown(min), shown(max)));
}

CLI::Validator wholeNumberUpTo(std::uint64_t max) {
  const std::string range = fmt::format("a whole number from 0 to {}", max);
  return CLI::Validator(
      [max, range](std::string& text) -> std::string {
        // The largest 64-bit value has 20 digits, but 20 nines still overflow, hence the ERANGE
        // test below.
        const bool digits = !text.empty() && text.size() <= 20 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        // strtoull sets errno only on failure, so an old ERANGE would refuse a good number.
        errno = 0;
        const unsigned long long v = digits ? std::strtoull(text.c_str(), nullptr, 10) : 0;
        if (!digits || errno == ERANGE || v > max) return "takes " + range + ", not " + text;
        return "";
      },
      fmt::format("UINT in [0 - {}]", max));
}

}  // namespace app
