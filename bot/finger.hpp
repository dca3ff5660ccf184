#pragma once
// The autoplay bot's finger on the touch screen: taps, holds and releases the game's on-screen
// buttons, types into input fields and drags sliders, through the widgets' own input entry
// points and with their rules (only a shown, enabled, interactable widget takes a touch). A
// player needs a moment to see a button before touching it, so taps wait until the button has
// been on screen for a reaction time.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hd {
class Button;
class GameObject;
class InputField;
class Slider;
}  // namespace hd

namespace game {

class Finger {
 public:
  explicit Finger(double reactionSeconds = 0.3) : reaction_(reactionSeconds) {}

  // Starts a frame at game time `now` (unscaled seconds); buttons not seen since are forgotten.
  void beginFrame(double now);

  // The button of `object`, if a player could touch it now.
  static hd::Button* touchable(const hd::GameObject* object);
  // A shown, touchable button under `root` whose caption reads `caption`.
  static hd::GameObject* findButton(hd::GameObject* root, std::string_view caption);

  // Taps the button once it has been on screen for the reaction time; true when it tapped.
  bool tap(hd::GameObject* button);
  // Taps again every `interval` seconds while the button stays (a conversation's lines).
  bool tapEvery(hd::GameObject* button, double interval);
  // Holds the button down (once seen for the reaction time); true while it is held.
  bool hold(hd::GameObject* button);
  // Lets go of a held button; harmless when none is held.
  void release();
  bool holding() const { return held_ != nullptr; }
  // The screen went away under the finger (a scene load): nothing is held or seen any more.
  void forget();

  bool type(hd::InputField* field, const std::string& text);
  bool drag(hd::Slider* slider, float value);


 private:
  bool seenLongEnough(const hd::GameObject* object);
  double reaction_;
  double now_ = 0;
  std::uint64_t frame_ = 0;
  struct Seen {
    double since = 0;
    double lastTap = -1e9;
    std::uint64_t frame = 0;
  };
  std::unordered_map<std::uint64_t, Seen> seen_;
  hd::Button* held_ = nullptr;
  std::uint64_t heldId_ = 0;
};

}  // namespace game
