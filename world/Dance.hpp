#pragma once
// The dance mini-game: four dances, each done by holding its button until the fill bar is
// full; while a button is held the dancer plays that dance. The scene binds the buttons'
// pointer-down and pointer-up events to the eight handlers; 3 seconds after all four dances
// onComplete is heard, which the scene wires to the level's completion. Meanwhile the finale
// (a cut-scene) plays, if the scene has one.
#include <array>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui_event.hpp"

namespace hd {
class AudioSource;
class GameObject;
class Image;
}  // namespace hd

class Dance : public hd::Behaviour {
 public:
  static inline bool Ist = false, Secnd = false, third = false, forth = false;

  hd::GameObject* PlayerDance = nullptr;
  hd::GameObject* FillObject = nullptr;
  hd::Image* FillingBar = nullptr;
  float FillValue = 0.0f;
  hd::GameObject *jazzButton = nullptr, *hiphopButton = nullptr, *irishButton = nullptr, *flokButton = nullptr;
  bool jazz = false, hiphop = false, irish = false, flok = false;
  hd::UiEvent onComplete;
  // Plays the music of the dance last pressed ("dance-jazz" ...), looped, when the scene sets it.
  hd::AudioSource* Music = nullptr;
  // Shown when the fourth dance is done; from then on it leads the dancer, not the buttons.
  hd::GameObject* Finale = nullptr;

  // The bar's gain per frame held, whatever the frame time.
  static constexpr float kFillStep = 0.003f;
  static constexpr const char* kIdleState = "HumanoidIdle";

  // One dance, in priority order (tests read the table too).
  struct Row {
    const char* name;
    bool Dance::*held;
    hd::GameObject* Dance::*button;
    const char* press;
    const char* release;
    const char* state;
    bool* done;
  };
  static const std::array<Row, 4>& dances();
  // "dance-jazz", "dance-flok", "dance-hiphop", "dance-irish": the music of a row.
  static std::string musicClip(const Row& row);

  void start() override;
  void update() override;

  void JazzDancePress() { jazz = true; }
  void JazzDancePressUp() { jazz = false; }
  void FLOKDANCEPress() { flok = true; }
  void FLOKDANCEPressUp() { flok = false; }
  void HipHopDancePress() { hiphop = true; }
  void HipHopDancePressUp() { hiphop = false; }
  void IRISHDANCEPress() { irish = true; }
  void IRISHDANCEPressUp() { irish = false; }
  // Reached by the delayed call scheduled when the fourth dance is done.
  void Complete();

  static void reflect();

 private:
  void playMusicOf(const Row& row);
  void playState(const char* state);
  bool completionScheduled_ = false;
};
