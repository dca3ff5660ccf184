/*
 * Runs the mini-game from one table that ties each dance's held flag, button, animator state and
 * done flag together. The button handlers just set and clear held flags; update() polls them, lets
 * the first held row choose the animation and music, and raises the shared fill. A full fill marks
 * the held rows done, and once all four done flags are set Complete() is scheduled a single time.
 * Those flags are static, so they outlive any one instance until start() clears them.
 */
#include "world/Dance.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/ui/image.hpp"

// Row order is the priority when several buttons are held. The member pointers let one static
// table serve any instance, while done points straight at the static flags. The press and release
// strings repeat the method names registered in reflect(), so a renamed handler has to be changed
// in both places.
const std::array<Dance::Row, 4>& Dance::dances() {
  static const std::array<Row, 4> rows = {{
      {"jazz", &Dance::jazz, &Dance::jazzButton, "JazzDancePress", "JazzDancePressUp", "jazz", &Dance::Ist},
      {"flok", &Dance::flok, &Dance::flokButton, "FLOKDANCEPress", "FLOKDANCEPressUp", "Flok", &Dance::Secnd},
      {"hip hop", &Dance::hiphop, &Dance::hiphopButton, "HipHopDancePress", "HipHopDancePressUp", "Hiphop",
       &Dance::third},
      {"Irish", &Dance::irish, &Dance::irishButton, "IRISHDANCEPress", "IRISHDANCEPressUp", "irish", &Dance::forth},
  }};
  return rows;
}

// Built from the state, not the name: the row "hip hop" has the state "Hiphop" and so yields
// "dance-hiphop", without a space. Taking unsigned char keeps tolower defined for characters that
// would be negative as plain char.
std::string Dance::musicClip(const Row& row) {
  std::string clip = std::string("dance-") + row.state;
  std::transform(clip.begin(), clip.end(), clip.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return clip;
}

void Dance::playMusicOf(const Row& row) {
  if (!Music) return;
  const std::string clip = musicClip(row);
  // This is reached on every held frame, so a clip that is already playing must be left alone or
  // it would be started again each time.
  if (Music->clip == clip && Music->isPlaying()) return;
  Music->clip = clip;
  Music->loop = true;
  Music->play();
}

void Dance::start() {
  FillValue = FillingBar ? FillingBar->fillAmount() : 0.0f;
  // The done flags are static: this reset is what clears them between plays.
  for (const Row& row : dances()) *row.done = false;
}

void Dance::playState(const char* state) {
  hd::Animator* animator = PlayerDance ? PlayerDance->getComponent<hd::Animator>() : nullptr;
  // Playing restarts a state, so a held dance would freeze on its first frame.
  if (animator && animator->state() != state) animator->play(state);
}

void Dance::update() {
  // Once the finale is under way the buttons and the bar are no longer read. Without a Finale
  // object the dancer keeps answering the buttons until Complete() runs and after.
  if (completionScheduled_ && Finale) return;
  const auto& rows = dances();
  auto first = std::find_if(rows.begin(), rows.end(), [this](const Row& r) { return this->*r.held; });
  if (first != rows.end()) {
    playState(first->state);
    playMusicOf(*first);
    if (FillObject) FillObject->setActive(true);
    // The bar holds the progress when there is one; otherwise FillValue accumulates by itself. At
    // 0.003 per frame an empty fill needs about 334 frames to reach 1.
    const float current = FillingBar ? FillingBar->fillAmount() : std::clamp(FillValue, 0.0f, 1.0f);
    const float sum = current + kFillStep;
    if (FillingBar) FillingBar->setFillAmount(sum);  // the bar keeps itself within 0..1
    FillValue = sum;
  } else {
    // The fill is shared by all rows and falls back to 0 in any frame that finds no flag held.
    playState(kIdleState);
    if (FillingBar) FillingBar->setFillAmount(0.0f);
    FillValue = 0.0f;
    if (FillObject) FillObject->setActive(false);
  }

  // Every held dance is done when the bar is full; the bar itself is not emptied here.
  for (const Row& row : rows) {
    if (!(this->*row.held) || FillValue < 1.0f) continue;
    if (hd::GameObject* button = this->*row.button) button->setActive(false);
    if (FillObject) FillObject->setActive(false);
    // Cleared by hand, since a button that was just hidden cannot be relied on to deliver its
    // release. A flag left set would start the dance again on the next frame.
    this->*row.held = false;
    playState(kIdleState);
    *row.done = true;
  }

  // The done flags stay set, so without completionScheduled_ this test would pass on every later
  // frame and schedule Complete() again and again.
  if (!completionScheduled_ && Ist && Secnd && third && forth) {
    completionScheduled_ = true;
    invoke("Complete", 3);
    if (Finale) Finale->setActive(true);
  }
}

void Dance::Complete() { onComplete.invoke(); }

void Dance::reflect() {
  hd::TypeRegistry::global()
      .add<Dance>("Dance")
      .base<hd::Component>()
      .staticField("Ist", &Dance::Ist)
      .staticField("Secnd", &Dance::Secnd)
      .staticField("third", &Dance::third)
      .staticField("forth", &Dance::forth)
      .field("PlayerDance", &Dance::PlayerDance)
      .field("FillObject", &Dance::FillObject)
      .field("FillingBar", &Dance::FillingBar)
      .field("FillValue", &Dance::FillValue)
      .field("Music", &Dance::Music)
      .field("jazzButton", &Dance::jazzButton)
      .field("hiphopButton", &Dance::hiphopButton)
      .field("irishButton", &Dance::irishButton)
      .field("flokButton", &Dance::flokButton)
      .field("jazz", &Dance::jazz)
      .field("hiphop", &Dance::hiphop)
      .field("irish", &Dance::irish)
      .field("flok", &Dance::flok)
      .field("onComplete", &Dance::onComplete)
      .field("Finale", &Dance::Finale)
      .method("JazzDancePress", &Dance::JazzDancePress)
      .method("JazzDancePressUp", &Dance::JazzDancePressUp)
      .method("FLOKDANCEPress", &Dance::FLOKDANCEPress)
      .method("FLOKDANCEPressUp", &Dance::FLOKDANCEPressUp)
      .method("HipHopDancePress", &Dance::HipHopDancePress)
      .method("HipHopDancePressUp", &Dance::HipHopDancePressUp)
      .method("IRISHDANCEPress", &Dance::IRISHDANCEPress)
      .method("IRISHDANCEPressUp", &Dance::IRISHDANCEPressUp)
      .method("Complete", &Dance::Complete);
}
