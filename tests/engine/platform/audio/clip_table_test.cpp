/*
 * Checks how clip names turn into sound ids, first with a fixed list and then with the names that
 * the game's scene and prefab JSON use. The list covers exact names, keywords in mixed case and
 * the Blip fallback. The content test gathers names recursively into a set and fails for a name
 * that falls back to Blip, so a new clip in content has to match something in the table.
 */
#include "engine/platform/audio/clip_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/game_setup.hpp"

namespace hd::test {
namespace {

TEST(ClipTable, NamesMapToTheirSounds) {
  struct Case {
    const char* clip;
    SoundId sound;
  };
  // Names that hold two keywords pin down the table's order: coin-click gives Click, while
  // coins-collect has no click in it and gives Coin. FootstepMud names no known surface and gets
  // the concrete step.
  const Case cases[] = {
      // the game's own names
      {"click", SoundId::Click},
      {"task-chime", SoundId::Chime},
      {"task-done", SoundId::TaskDone},
      {"coin", SoundId::Coin},
      {"celebration", SoundId::Fanfare},
      {"menu-music", SoundId::MenuMusic},
      {"mellowmere-brisklark", SoundId::HomeMusic},
      {"town-music", SoundId::TownMusic},
      {"dance-jazz", SoundId::DanceJazz},
      {"dance-flok", SoundId::DanceFlok},
      {"dance-hiphop", SoundId::DanceHiphop},
      {"dance-irish", SoundId::DanceIrish},
      {"footstep-wood", SoundId::FootstepWood},
      {"footstep-tile", SoundId::FootstepTile},
      {"footstep-carpet", SoundId::FootstepCarpet},
      {"footstep-grass", SoundId::FootstepGrass},
      {"footstep-concrete", SoundId::FootstepConcrete},
      {"car-engine", SoundId::CarEngine},
      {"door", SoundId::Door},
      {"sink-water", SoundId::SinkWater},
      {"oven", SoundId::Oven},
      {"doctor-room", SoundId::DoctorRoom},
      {"crowd", SoundId::Crowd},
      {"birds", SoundId::Birds},
      {"vacuum-pop", SoundId::Pop},
      {"wheel-ting", SoundId::WheelTick},
      {"car-horn", SoundId::Horn},
      // keywords, any case
      {"UI_Click_2", SoundId::Click},
      {"CarHorn", SoundId::Horn},
      {"coins-collect", SoundId::Coin},
      {"vacuum_loop", SoundId::VacuumLoop},
      {"WheelSpin", SoundId::WheelTick},
      {"peg-tick", SoundId::WheelTick},
      {"gameplay music", SoundId::MenuMusic},
      {"BigWin", SoundId::Fanfare},
      {"level-complete", SoundId::Fanfare},
      {"doorbell", SoundId::Chime},  // the bell before the door
      {"FrontDoor_Slam", SoundId::Door},
      {"FootstepMud", SoundId::FootstepConcrete},
      {"EngineIdle", SoundId::CarEngine},
      {"running water", SoundId::SinkWater},
      {"CrowdMurmur", SoundId::Crowd},
      // the first keyword in table order wins
      {"coin-click", SoundId::Click},
      // nothing known
      {"", SoundId::Blip},
      {"mystery", SoundId::Blip},
      {"Click ", SoundId::Click},
  };
  // Comparing through soundName makes a failure print names rather than enum values.
  for (const Case& c : cases) EXPECT_EQ(soundName(soundForClip(c.clip)), soundName(c.sound)) << '"' << c.clip << '"';
}

// Fields that hold a clip name, wherever content sets them.
void collectClips(const nlohmann::json& j, std::set<std::string>& out) {
  // Keys must match exactly, case included. A new component field that holds a clip name has to be
  // added here, or its clips go unchecked.
  static const std::set<std::string> kClipFields = {"clip", "tingSound", "Btn_Click", "impact"};
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      // The value is searched below even when its key matched, so clips nested in objects and
      // arrays are found at any depth.
      if (kClipFields.count(key) && value.is_string() && !value.get<std::string>().empty()) out.insert(value.get<std::string>());
      collectClips(value, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collectClips(v, out);
  }
}

TEST(ClipTable, EveryClipInContentHasItsOwnSound) {
  // A set, so a clip used in many places is checked and reported once.
  std::set<std::string> clips;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& f : std::filesystem::directory_iterator(game::contentDir() / folder)) {
      // The iterator stays in the folder itself and does not enter subfolders. Other file types
      // are skipped because parse throws on text that is not JSON.
      if (f.path().extension() != ".json") continue;
      std::ifstream in(f.path());
      collectClips(nlohmann::json::parse(in), clips);
    }
  // With no names gathered, the loop below would check nothing and the test would pass.
  ASSERT_FALSE(clips.empty());
  for (const std::string& clip : clips) EXPECT_NE(soundForClip(clip), SoundId::Blip) << '"' << clip << "\" plays the stand-in blip";
}

}  // namespace
}  // namespace hd::test
