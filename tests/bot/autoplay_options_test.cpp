// What `hearthday autoplay` accepts: level ranges as typed, and the options it refuses with a
// message before playing anything (a range off the story, a folder that already holds a store).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frontend/LevelCount.hpp"
#include "bot/autoplay_run.hpp"

namespace {

// Covers what is settled before a story run plays: a typed text becomes a level range or nothing,
// and a set of options becomes a refusal message, where an empty one means accepted. playStory
// must fail for a folder that checkOptions refuses, and leave its file as it was.
struct Typed {
  const char* text;
  std::optional<std::pair<int, int>> range;
};

TEST(AutoplayLevels, RangesAreReadAsTyped) {
  // A single number gives a range with equal ends. "-3" is neither a negative level nor an open
  // range, and spaces around the dash are refused.
  for (const Typed& t : {Typed{"5", std::pair{5, 5}}, Typed{"3-7", std::pair{3, 7}}, Typed{"0-13", std::pair{0, 13}},
                         Typed{"", std::nullopt}, Typed{"a-b", std::nullopt}, Typed{"3-", std::nullopt},
                         Typed{"-3", std::nullopt}, Typed{"3-7-9", std::nullopt}, Typed{"3 - 7", std::nullopt}})
    EXPECT_EQ(game::parseLevelRange(t.text), t.range) << '"' << t.text << '"';
}

struct Refused {
  int first, last;
  double dt;
  std::string says;
};

TEST(AutoplayOptions, ARangeOffTheStoryOrAFrameTimeOutOfBoundsIsRefused) {
  // Levels count from 0, so the last is one less than kLevelCount, and a range ending at
  // kLevelCount is just one too far.
  constexpr int last = kLevelCount - 1;
  const std::string story = "the levels must be a range within 0-" + std::to_string(last);
  const std::string past = std::to_string(kLevelCount);
  // Each case breaks one rule only. 7-3 lies within the story but runs backwards, and "-1-3" in
  // the message is first -1, last 3.
  for (const Refused& r : {Refused{0, kLevelCount, 1.0 / 60, story + " (got 0-" + past + ")"},
                           Refused{7, 3, 1.0 / 60, story + " (got 7-3)"},
                           Refused{-1, 3, 1.0 / 60, story + " (got -1-3)"},
                           Refused{0, last, 0.0, "the frame time must be over 0 and at most 0.1 s"},
                           Refused{0, last, 0.5, "the frame time must be over 0 and at most 0.1 s"}}) {
    game::AutoplayOptions o;
    o.firstLevel = r.first;
    o.lastLevel = r.last;
    o.frameTime = r.dt;
    EXPECT_EQ(game::checkOptions(o), r.says);
  }
  EXPECT_EQ(game::checkOptions(game::AutoplayOptions{}), "");
}

TEST(AutoplayOptions, AFolderThatHoldsAStoreIsLeftAlone) {
  const auto folder = std::filesystem::temp_directory_path() / "hearthday-autoplay-options-test";
  // A run cut short may have left its settings.db here, which would make the first check below
  // fail.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  game::AutoplayOptions o;
  o.folder = folder;
  // An existing folder is accepted as long as it holds no store; only the file written next
  // changes the answer.
  EXPECT_EQ(game::checkOptions(o), "");
  std::ofstream(folder / "settings.db") << "a player's progress";
  EXPECT_NE(game::checkOptions(o).find("already holds a settings store"), std::string::npos);
  // Refused before anything is opened: the file is as it was.
  EXPECT_FALSE(game::playStory(o, nullptr).ok);
  std::ifstream kept(folder / "settings.db");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "a player's progress");
  std::filesystem::remove_all(folder);
}

}  // namespace
