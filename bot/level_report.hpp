#pragma once
// What the autoplay bot keeps of each level it played, and the table it prints at the end.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

struct LevelResult {
  int level = -1;
  double seconds = 0;           // game time from the level's start to its completion panel
  std::uint64_t frames = 0;
  int tasks = 0;                // task markers reached, plus dances danced
  int guides = 0;               // footstep guides walked past on the way
  int coinsAfter = 0;           // "Coins" once the panel is up
  int clearedAfter = 0;         // "Level_Cleared_Count" once the panel is up
  float allowed = 0;            // the countdown's seconds at the level's start
  float lowestLeft = 0;         // the least the countdown had left before the panel
  float walked = 0, driven = 0; // metres
  bool completed = false;
  std::vector<std::string> notes;  // content oddities seen on the way (a marker shown around the body)

  // Close: under a fifth of the allowed time, or under a minute, was left at some moment.
  bool countdownClose() const;
};

class ReportTable {
 public:
  static void print(const std::vector<LevelResult>& rows, std::ostream& out);
  // One line for a level as it is done (the terminal's progress).
  static std::string progressLine(const LevelResult& row, int done, int total);
};

}  // namespace game
