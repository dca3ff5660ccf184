/*
 * Works through the main menu by looking, on each call, at which panel is on show and making at
 * most one finger action for it. The order of steps thus follows what the menu displays, not a
 * script; where several panels are shown, the first one tested wins. step_ names the panel being
 * handled and serves both the failure messages and the time limit, whose clock restarts when the
 * step changes.
 */
#include "bot/menu_driver.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "frontend/LoadingManager.hpp"
#include "frontend/Main_Menu.hpp"
#include "frontend/SettingsKeys.hpp"
#include "bot/finger.hpp"
#include "bot/live_scene.hpp"

namespace game {

namespace {
constexpr double kStepLimit = 30;  // seconds on one menu screen before the bot gives up
bool shown(const hd::GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

MenuDriver::State MenuDriver::fail(const std::string& problem) {
  failure_ = fmt::format("main menu, {}: {}", step_, problem);
  return State::Failed;
}

MenuDriver::State MenuDriver::frame(double now, int level) {
  Main_Menu* menu = live_.menu();
  if (step_ != lastStep_) {
    lastStep_ = step_;
    stepSince_ = now;
  }
  // Tested before the null check below, so a menu that never becomes ready runs into the limit
  // too.
  if (now - stepSince_ > kStepLimit) return fail(fmt::format("nothing moved on for {:.0f} s", kStepLimit));
  if (!menu) return State::Working;
  if (live_.loading() && shown(live_.loading()->LoadingPanel)) {
    step_ = "loading";
    return State::Started;
  }
  if (shown(menu->AgePenal)) {
    step_ = "profile";
    // typed_ and dragged_ stay set once the finger reports success; until then the same action is
    // repeated on the next call, and Save is not tapped before both are set.
    if (!typed_) {
      typed_ = finger_.type(menu->inputFieldName, profile_.name);
      return State::Working;
    }
    if (!dragged_) {
      dragged_ = finger_.drag(menu->AgeSlider, float(profile_.age));
      return State::Working;
    }
    if (finger_.tap(Finger::findButton(menu->AgePenal, "Save"))) profileSaved_ = true;
    return State::Working;
  }
  if (shown(menu->PrivacyPenal)) {
    step_ = "privacy";
    finger_.tap(Finger::findButton(menu->PrivacyPenal, "Accept"));
    return State::Working;
  }
  if (shown(menu->Main_Penal)) {
    step_ = "main panel";
    finger_.tap(Finger::findButton(menu->Main_Penal, "Play"));
    return State::Working;
  }
  if (shown(menu->Mode_Selection)) {
    step_ = "mode choice";
    finger_.tap(Finger::findButton(menu->Mode_Selection, "Career"));
    return State::Working;
  }
  if (shown(menu->Level_SelectionPenal)) {
    step_ = "level selection";
    if (level < 0 || std::size_t(level) >= menu->Lvl_Btns.size() || !menu->Lvl_Btns[std::size_t(level)])
      return fail(fmt::format("the menu has no button for level {}", level));
    hd::Button* pick = menu->Lvl_Btns[std::size_t(level)];
    if (!pick->interactable)
      return fail(fmt::format("level {} is locked (Level_Cleared_Count is {})", level, keys::Level_Cleared_Count.get()));
    // Next is tapped only once it is shown and the stored level is the wanted one: with 2 stored
    // and 5 wanted, button 5 is tapped first.
    if (!shown(menu->Next_Btn) || keys::Levels.get() != level) {
      finger_.tap(pick->gameObject());
      return State::Working;
    }
    finger_.tap(menu->Next_Btn);
    return State::Working;
  }
  step_ = "waiting for a menu panel";
  return State::Working;
}

}  // namespace game
