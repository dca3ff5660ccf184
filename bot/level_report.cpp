/*
 * Turns level results into text: a table with one row per level and a row of totals, and a single
 * line for a level as it is finished. Both take the close-call verdict from countdownClose, so the
 * rule lives in one place.
 */
#include "bot/level_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

namespace game {

// The larger limit wins: with 200 s allowed a fifth is 40, so anything under 60 is close; with 600
// s allowed anything under 120 is. Exactly at the limit is not close.
bool LevelResult::countdownClose() const { return lowestLeft < std::max(60.0f, allowed * 0.2f); }

void ReportTable::print(const std::vector<LevelResult>& rows, std::ostream& out) {
  out << "level  game-s   frames  tasks  guides  walked-m  driven-m  coins  cleared  countdown-left  close\n";
  double seconds = 0;
  std::uint64_t frames = 0;
  int tasks = 0;
  for (const LevelResult& r : rows) {
    out << fmt::format("{:>5}  {:>6.1f}  {:>7}  {:>5}  {:>6}  {:>8.0f}  {:>8.0f}  {:>5}  {:>7}  {:>6.0f} of {:>4.0f}  {}\n",
                       r.level, r.seconds, r.frames, r.tasks, r.guides, r.walked, r.driven, r.coinsAfter,
                       r.clearedAfter, r.lowestLeft, r.allowed, r.countdownClose() ? "yes" : "no");
    seconds += r.seconds;
    frames += r.frames;
    tasks += r.tasks;
  }
  out << fmt::format("  all  {:>6.1f}  {:>7}  {:>5}\n", seconds, frames, tasks);
}

std::string ReportTable::progressLine(const LevelResult& r, int done, int total) {
  return fmt::format("level {:>2} done ({}/{}): {:.1f} s, {} frames, {} tasks, {:.0f} m walked, {:.0f} m driven, "
                     "coins {}, countdown left {:.0f} of {:.0f} s{}",
                     r.level, done, total, r.seconds, r.frames, r.tasks, r.walked, r.driven, r.coinsAfter,
                     r.lowestLeft, r.allowed, r.countdownClose() ? " (close)" : "");
}

}  // namespace game
