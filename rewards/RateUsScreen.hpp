#pragma once
// The rate-us prompt of the main menu: the player taps one of five stars and confirms; one to
// three stars only close the panel, four or five open the game's rating page first. The
// scene's star buttons, okay button and opening control call its operations.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class Button;
class GameObject;
}  // namespace hd

class RateUsScreen : public hd::Behaviour {
 public:
  static inline RateUsScreen* instance = nullptr;

  int rateStars = 0;
  // The rating page; empty means this app's page in the store, built from StoreSite and the
  // app's identifier as the menu builds its store links.
  std::string RateUS;
  hd::GameObject* rateUsPanel = nullptr;
  hd::Button* okayButton = nullptr;  // no scene action: a star tap sets it
  std::vector<hd::GameObject*> starsImages;
  std::string StoreSite = "https://play.google.com";

  RateUsScreen() { wantsUpdate_ = false; }
  void awake() override;
  void onDestroy() override;

  void ShowRateUs();
  void RateStar(int id);
  void RateUsOpenLink();
  void HidePanel();

  // The address a high rating opens.
  std::string ratingPage() const;
  // Whether okay after tapping star `id` (0 = one star) opens the rating page.
  static bool opensRatingPage(int id) { return id >= 3; }

  static void reflect();

 private:
  // Lights the star images 0..lastLit (none for a negative value), darkens the rest.
  void lightStars(int lastLit);
  static void countDecision();
};
