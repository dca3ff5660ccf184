#pragma once
// A long headless run with every ad unit failing and the scene changes, pauses and menu trips a
// player makes, to show that pending delayed calls, memory and the log and event files stay
// bounded or grow only linearly. `hearthday soak` runs it.
#include <filesystem>
#include <iosfwd>

namespace game {

inline constexpr int kMostSoakHours = 10000;

struct SoakOptions {
  int hours = 6;  // 1 to kMostSoakHours
  double frameTime = 1.0 / 30;
  std::filesystem::path folder;  // where the log and event files go
};

// Prints a line per game hour and a verdict; returns 0 when everything stayed bounded.
int runSoak(const SoakOptions& options, std::ostream& out);

}  // namespace game
