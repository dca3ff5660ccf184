// Odd values in the store as the game reads them: every key the game keeps, given ints or
// texts of any size or shape (the wrong type included), then the scenes that read them
// played for a few frames. Nothing may crash or overflow.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/scenario/scenario_session.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/game_setup.hpp"

namespace {

// The keys as the game spells them, with the ones made of a prefix and a number.
const std::vector<std::string>& gameKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k{"Levels", "Level_Cleared_Count", "Coins", "UserName", "UserAge", "Age", "Check",
                               "FreeMode", "SelectedBus", "SelectedCar", "Unlock", "Secore", "RateUsPanel",
                               "ShowRatePanel", "GameSound", "RatingCounter", "COINS_COUNT", "EnableReward",
                               "TIMER_KEY", "Reward_Claim_Datetime", "NextReward_Datetime", "Next_Reward_Index",
                               "DrivingControlStyle", "MusicVolume", "EffectsVolume", "Fullscreen",
                               "WindowWidth", "WindowHeight", "Vsync", "FrameCap", "UiScalePercent", "RenderScale",
                               "KeyForward", "KeyBackward", "KeyLeft", "KeyRight", "KeyBrake", "KeyAction", "KeyPause"};
    for (int i = 0; i < 12; ++i) k.push_back("SelectedBus" + std::to_string(i));
    return k;
  }();
  return keys;
}

// Values a stored setting might hold after a bug, an edit by hand or another version.
int oddInt(FuzzedDataProvider& in) {
  static const int kEdges[] = {0, 1, -1, 13, 14, 15, 1000, INT32_MAX, INT32_MIN, INT32_MAX - 1, -14};
  return in.ConsumeBool() ? kEdges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdges) - 1)]
                          : in.ConsumeIntegral<int>();
}

const char* const kScenes[] = {"MainMenu", "Gameplay", "Wheel"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const hd::ScenarioSetup setup = game::scenarioSetup();
  FuzzedDataProvider in(data, size);
  hd::ScenarioSession session(setup);
  hd::SettingsStore& store = session.engine().settings();
  const int writes = in.ConsumeIntegralInRange(0, 24);
  for (int i = 0; i < writes; ++i) {
    const std::string& key = gameKeys()[in.ConsumeIntegralInRange<std::size_t>(0, gameKeys().size() - 1)];
    if (in.ConsumeBool()) store.setInt(key, oddInt(in));
    else store.setText(key, in.ConsumeRandomLengthString(40));
  }
  const char* scene = kScenes[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kScenes) - 1)];
  try {
    session.loadScene(scene);
    session.runFrames(in.ConsumeIntegralInRange(1, 120));
  } catch (const hd::ScriptError&) {
    // A scene that refuses to load says so; that is not a crash.
  }
  return 0;
}
