/*
 * The screen keeps the latest star tap as a listener on the okay button, which decides what
 * confirming does. A tap lights the stars up to it and replaces the listener; confirming then
 * either opens the rating page or just closes the panel. Both ways hide the panel and raise a
 * stored counter, while only closing also marks the panel's own key.
 */
#include "rewards/RateUsScreen.hpp"

#include <functional>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/button.hpp"
#include "frontend/Main_Menu.hpp"
#include "frontend/SettingsKeys.hpp"

using hd::engine;

void RateUsScreen::awake() {
  if (!instance) instance = this;
}

// The pointer outlives the scene otherwise; the next scene's screen then takes its place.
void RateUsScreen::onDestroy() {
  if (instance == this) instance = nullptr;
}

void RateUsScreen::ShowRateUs() {
  lightStars(-1);
  if (rateUsPanel) rateUsPanel->setActive(true);
}

void RateUsScreen::RateStar(int id) {
  if (okayButton) {
    hd::GameObject* okay = okayButton->gameObject();
    okay->setActive(false);
    okay->setActive(true);
    // One action at a time: the latest tap decides what okay does.
    okayButton->onClick.removeAllListeners();
    // The listener belongs to the button, so it keeps a handle rather than this; the lookup can
    // then fail quietly once the screen is gone.
    const hd::ComponentHandle self = handle();
    // Star ids count from zero: id 2 (three stars) gives false and closes the panel, id 3 gives
    // true.
    const bool high = opensRatingPage(id);
    okayButton->onClick.addListener(std::function<void()>([self, high] {
      auto* screen = dynamic_cast<RateUsScreen*>(hd::Component::fromHandle(self));
      if (!screen) return;
      if (high) screen->RateUsOpenLink();
      else screen->HidePanel();
    }));
  }
  rateStars = id;
  lightStars(id);
}

void RateUsScreen::RateUsOpenLink() {
  engine().app().openUrl(ratingPage());
  if (rateUsPanel) rateUsPanel->setActive(false);
  countDecision();
}

void RateUsScreen::HidePanel() {
  if (rateUsPanel) rateUsPanel->setActive(false);
  keys::batch([this] {
    // Only an untouched 0 becomes 1, so any other stored value survives.
    if (keys::RateUsPanel.get() == 0) keys::RateUsPanel.set(1);
    lightStars(-1);
    countDecision();
  });
}

std::string RateUsScreen::ratingPage() const {
  if (!RateUS.empty()) return RateUS;
  return Main_Menu::storeLink(StoreSite, "/store/apps/details?id=", engine().app().identifier);
}

void RateUsScreen::lightStars(int lastLit) {
  for (std::size_t i = 0; i < starsImages.size(); ++i)
    if (starsImages[i]) starsImages[i]->setActive(false);
  // The cast keeps the comparison signed; as an unsigned value, -1 would be huge and light every
  // star.
  for (std::size_t i = 0; i < starsImages.size() && int(i) <= lastLit; ++i)
    if (starsImages[i]) starsImages[i]->setActive(true);
}

void RateUsScreen::countDecision() {
  const int count = keys::RatingCounter.get();
  // Stops at the largest int, since adding one there would overflow.
  if (count < std::numeric_limits<int>::max()) keys::RatingCounter.set(count + 1);
}

void RateUsScreen::reflect() {
  hd::TypeRegistry::global()
      .add<RateUsScreen>("RateUsScreen")
      .base<hd::Component>()
      .staticField("instance", &RateUsScreen::instance)
      .field("rateStars", &RateUsScreen::rateStars)
      .field("RateUS", &RateUsScreen::RateUS)
      .field("rateUsPanel", &RateUsScreen::rateUsPanel)
      .field("okayButton", &RateUsScreen::okayButton)
      .field("starsImages", &RateUsScreen::starsImages)
      .field("StoreSite", &RateUsScreen::StoreSite)
      .method("ShowRateUs", &RateUsScreen::ShowRateUs)
      .method("RateStar", &RateUsScreen::RateStar)
      .method("RateUsOpenLink", &RateUsScreen::RateUsOpenLink)
      .method("HidePanel", &RateUsScreen::HidePanel);
}
