#pragma once
// The register of stored progress and settings: every key the game keeps in the settings
// store, with its type and default, in one place. Code reads and writes keys only through it.
#include <string>

namespace keys {

struct IntKey {
  const char* name;
  int defaultValue;
  int get() const;
  void set(int value) const;
  bool has() const;
};

struct TextKey {
  const char* name;
  const char* defaultValue;
  std::string get() const;
  void set(const std::string& value) const;
  bool has() const;
};

// The chosen level index, 0..13; read when the gameplay scene starts, written by the menu and "Next".
inline constexpr IntKey Levels{"Levels", 0};
// Levels cleared so far, which is also the index of the first uncleared level.
inline constexpr IntKey Level_Cleared_Count{"Level_Cleared_Count", 0};
// The coin balance, paid by level completion and spent in the garage.
inline constexpr IntKey Coins{"Coins", 0};

}  // namespace keys
