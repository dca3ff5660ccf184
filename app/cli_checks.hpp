#pragma once
// Checks for command-line numbers that CLI11's own ranges let through: NaN compares false with
// both ends of a range, and an unsigned option reads "-1" as its largest value.
#include <cstdint>

#include <CLI/CLI.hpp>

namespace app {

// A finite number from `min` to `max`.
CLI::Validator finiteRange(double min, double max);
// A whole number written in digits only, from 0 to `max`.
CLI::Validator wholeNumberUpTo(std::uint64_t max);

}  // namespace app
