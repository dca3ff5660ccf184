// PlayerHandler: the conversations. Each click moves the talk on by one line; a click that
// has passed the last line runs the closing block.
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerHandler.hpp"

namespace {
void placeAt(hd::GameObject* camera, const hd::GameObject* view) {
  // With either object unset the camera stays where it is.
  if (!camera || !view) return;
  camera->transform().setPosition(view->transform().position());
  camera->transform().setRotation(view->transform().rotation());
}
}  // namespace

void PlayerHandler::openTalkOn(const std::vector<hd::GameObject*>& views) {
  // The second view is the mother's, the one even lines use. The manager talk opens on it because
  // the note shown before the first click is her line.
  if (views.size() > 1) placeAt(MotherCameraView, views[1]);
}

void PlayerHandler::converse(const std::vector<const char*>& lines, const std::vector<hd::GameObject*>& views,
                             const std::function<void()>& closing) {
  auto showLine = [&](int k) {
    if (Level_Manager::instance && Level_Manager::instance->TextNote)
      Level_Manager::instance->TextNote->text = lines[std::size_t(k - 1)];
    // Odd lines look at the other speaker, even lines at the mother.
    std::size_t view = k % 2 == 1 ? 0 : 1;
    if (view < views.size()) placeAt(MotherCameraView, views[view]);
  };
  const int before = B++;
  if (before == 0) showLine(1);
  for (int k = 2; k <= int(lines.size()) && B >= k; ++k) showLine(k);
  // Strictly greater, so the last line stays up until one more click.
  if (B > int(lines.size())) closing();
}

void PlayerHandler::DiscussWithManager() {
  static const std::vector<const char*> lines = {
      "Manager: Am Fine! Mam.",
      "Mom: OK! Now Tell me the Specificaion of Car If You Have Latest Modal",
      " Manager: Sure,Mam We have 3 New Car With Better Quality But I Recomend You Buy Honda its Amazing",
      "Mom: Are You Sure! What Price of this Car",
      "Manager: Yes mam, Mam actullay last weaks we start Discount Offer now, we sell this car for 20% Discount",
      "Mom: Oh, Nice Now am Purchased this car Tell me Total Acatual Amount Of this car",
      "Manager: Mam Only 2000$",
      "Mom: Thanks for your feedback now am WithDraw Cash from Atm",
  };
  converse(lines, CameraViewPosition, [this] { closeManagerTalk(); });
}

void PlayerHandler::closeManagerTalk() {
  if (Level_Manager::instance && Level_Manager::instance->TextNote)
    Level_Manager::instance->TextNote->text = "Hurry Up,Reach the Atm Machine Nearly the Garage and WithDraw Cash";
  show(MotherCameraView, false);
  show(PlayerCamera, true);
  show(PlayerControl, true);
  release();
  // The talk opens the next step itself: the AtmCash press takes this trail and trigger point.
  show(Level4FootSetp3, true);
  show(Level4TriggerPoint4, true);
  // Takes away the button whose clicks move the talk on.
  show(TalkButton, false);
}
