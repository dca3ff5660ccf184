#pragma once
// The register of stored progress and settings: every key the game keeps in the settings
// store, with its type and default, in one place. Code reads and writes keys only through it;
// keys whose names are scene data (the daily-reward totals) go through `named`.
#include <functional>
#include <limits>
#include <string>

#include "engine/input/key_bindings.hpp"
#include "engine/settings/player_preferences.hpp"
#include "frontend/LevelCount.hpp"

namespace keys {

// An integer key; reads `defaultValue` while absent, and also (with an error line) while it
// holds a value outside `min`..`max`, which only a damaged store can hold.
struct IntKey {
  const char* name;
  int defaultValue;
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
  int get() const;
  void set(int value) const;
  // Adds `delta` to what get() reads, stopping at the int limits rather than wrapping round.
  void add(int delta) const;
  bool has() const;
};

// A text key; reads `defaultValue` while absent, or what `computedDefault` gives when it is set.
struct TextKey {
  const char* name;
  const char* defaultValue = "";
  std::string (*computedDefault)() = nullptr;
  std::string get() const;
  void set(const std::string& value) const;
  bool has() const;
};

// Integer keys composed at run time from a prefix and a decimal index, no separator: "SelectedBus3".
struct IntKeyFamily {
  const char* prefix;
  int defaultValue;
  std::string nameOf(int index) const;
  int get(int index) const;
  void set(int index, int value) const;
  bool has(int index) const;
};

// The current local date and time in the culture's general form, as dates are stored.
std::string nowAsText();

// An integer key (default 0) whose name comes from scene data; never for a key listed below.
IntKey named(const std::string& name);

// Writes pending changes to persistent storage; false when that failed (already logged).
// Inside a batch it waits for the batch to end.
bool flush();

// Stores every write `writes` makes in one transaction: after a crash the store holds all of
// them or none. Nested batches join the outermost one.
void batch(const std::function<void()>& writes);

// ---- Progress and profile ----
// The chosen level index, 0 to kLevelCount - 1; read when the gameplay scene starts, written by the menu and "Next".
inline constexpr IntKey Levels{"Levels", 0, 0, kLevelCount - 1};
// Levels cleared so far, which is also the index of the first uncleared level.
inline constexpr IntKey Level_Cleared_Count{"Level_Cleared_Count", 0, 0};
// The coin balance, paid by level completion and spent in the garage.
inline constexpr IntKey Coins{"Coins", 0};
// The displayed player name, "Name: " prefix included.
inline constexpr TextKey UserName{"UserName"};
// The player's age from the age slider.
inline constexpr IntKey UserAge{"UserAge", 0};
// 1 once a profile was saved; nothing reads it.
inline constexpr IntKey Age{"Age", 0};
// 1 once the first-run age and privacy panels are done.
inline constexpr IntKey Check{"Check", 0};
// 1 once free mode was chosen; nothing reads it.
inline constexpr IntKey FreeMode{"FreeMode", 0};

// ---- Garage ----
// The chosen car's index; nothing reads it.
inline constexpr IntKey SelectedBus{"SelectedBus", 0};
// Owned flag of each car, "SelectedBus" + index: 1 or more means bought.
inline constexpr IntKeyFamily SelectedBusOwned{SelectedBus.name, 0};

// ---- Finish line ----
// Index into the finish line's vehicle list; nothing writes it.
inline constexpr IntKey SelectedCar{"SelectedCar", 0};
// Last level index finished at a finish line; nothing reads it.
inline constexpr IntKey Unlock{"Unlock", 0};
// Running score of finish-line arrivals, +200 each.
inline constexpr IntKey Secore{"Secore", 0};

// ---- Boot, rate-us, wheel and daily rewards ----
// Rate-us panel dismissed during this run; boot resets it.
inline constexpr IntKey RateUsPanel{"RateUsPanel", 0};
// Reset at boot; nothing reads it.
inline constexpr IntKey ShowRatePanel{"ShowRatePanel", 0};
// Reset at boot; nothing reads it.
inline constexpr IntKey GameSound{"GameSound", 0};
// Number of rate-us decisions.
inline constexpr IntKey RatingCounter{"RatingCounter", 0};
// The fortune wheel's own coin balance, apart from "Coins"; a fresh wheel has 1000.
inline constexpr IntKey COINS_COUNT{"COINS_COUNT", 1000};
// 1 when the next wheel spin needs a rewarded video.
inline constexpr IntKey EnableReward{"EnableReward", 0};
// Start of the current free-spin wait as text; absent reads as now.
inline constexpr TextKey TIMER_KEY{"TIMER_KEY", "", nowAsText};
// Time of the last daily-reward claim as text; empty or absent means a reward is ready.
inline constexpr TextKey Reward_Claim_Datetime{"Reward_Claim_Datetime"};
// Time of the next daily reward as text.
inline constexpr TextKey NextReward_Datetime{"NextReward_Datetime"};
// Which day's reward button is next.
inline constexpr IntKey Next_Reward_Index{"Next_Reward_Index", 0};

// ---- Desktop ----
// Seconds from one full-screen ad to the next one the player did not ask for (the ad network's
// publisher cap, read by the desktop build at start); 0 lifts the cap.
inline constexpr IntKey FullScreenAdCapSeconds{"FullScreenAdCapSeconds", 120};

// ---- The player's preferences: written by the settings panel, applied by the desktop at once ----
// (read back through hd::readPreferences, which brings a stored value into its range)
// Music and effects volume, percent.
inline constexpr IntKey MusicVolume{hd::kMusicVolumeKey, 100, hd::kVolumeRange.min, hd::kVolumeRange.max};
inline constexpr IntKey EffectsVolume{hd::kEffectsVolumeKey, 100, hd::kVolumeRange.min, hd::kVolumeRange.max};
// 1 for fullscreen (F11 writes it too).
inline constexpr IntKey Fullscreen{hd::kFullscreenKey, 0, 0, 1};
// The window's size in points, when not fullscreen.
inline constexpr IntKey WindowWidth{hd::kWindowWidthKey, 1280, hd::kWindowWidthRange.min, hd::kWindowWidthRange.max};
inline constexpr IntKey WindowHeight{hd::kWindowHeightKey, 720, hd::kWindowHeightRange.min, hd::kWindowHeightRange.max};
// 1 to wait for the display's refresh.
inline constexpr IntKey Vsync{hd::kVsyncKey, 1, 0, 1};
// Frames a second at most; 0 for no cap of the game's own.
inline constexpr IntKey FrameCap{hd::kFrameCapKey, 60, 0, hd::kFrameCapRange.max};
// The UI's size, percent of the layout fitted to the window (Ctrl +/- writes it too).
inline constexpr IntKey UiScalePercent{hd::kUiScaleKey, 100, hd::kUiScaleRange.min, hd::kUiScaleRange.max};
// The 3D view's share of the window, a decimal text ("0.75"); the renderer reads it every frame.
inline constexpr TextKey RenderScale{hd::kRenderScaleKey, "1"};
// The key bindings ("KeyForward" = "W" ...) are hd::kControlActions' store keys, written through
// hd::KeyBindings in one transaction.

}  // namespace keys
