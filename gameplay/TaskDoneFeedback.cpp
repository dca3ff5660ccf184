/*
 * Plays the chime, the sparkles and the slide whenever the panel's object is enabled. Waking
 * stores the panel's height as its resting place; each enable starts below it and tweens back, and
 * each disable stops the tween and restores it. The marker's place comes from PlayerHandler, which
 * must have recorded it before the panel is enabled, or the sparkles are left out.
 */
#include "gameplay/TaskDoneFeedback.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/engine_types.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/particle_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "gameplay/PlayerHandler.hpp"

void TaskDoneFeedback::awake() {
  rect_ = gameObject()->getComponent<hd::RectTransform>();
  // Read once, before any slide: taken later, a lowered panel would count as at rest and sink
  // further each time.
  if (rect_) restY_ = rect_->anchoredPosition.y;
}

void TaskDoneFeedback::onEnable() {
  if (chime) chime->play();
  sparkleAtMarker();
  slideIn();
}

// Hidden mid-slide, it is back in its place for the next time.
void TaskDoneFeedback::onDisable() {
  // The tween has to stop first, or a later step of it could move the panel off the place set
  // below.
  slide_.kill();
  if (rect_) rect_->anchoredPosition.y = restY_;
}

// Positive while the panel is below its place: at rest on 0 and now at -220, the offset is 220.
float TaskDoneFeedback::slideOffset() const { return rect_ ? restY_ - rect_->anchoredPosition.y : 0.0f; }

void TaskDoneFeedback::slideIn() {
  if (!rect_) return;
  slide_.kill();
  rect_->anchoredPosition.y = restY_ - slideDistance;
  hd::RectTransform* rect = rect_;
  slide_ = hd::tweenFloat([rect] { return rect->anchoredPosition.y; },
                          [rect](float y) { rect->anchoredPosition.y = y; }, restY_, slideSeconds)
               .setEase(hd::Ease::OutCubic)
               .setUnscaled(true)
               .linkTo(*this);
}

void TaskDoneFeedback::sparkleAtMarker() {
  PlayerHandler* handler = PlayerHandler::Instance;
  if (!sparkle || !handler || !handler->hasTaskPlace) return;
  sparkle->transform().setPosition(handler->lastTaskPlace + hd::Vec3(0, sparkleHeight, 0));
  sparkle->gameObject()->setActive(true);
  sparkle->play();
}

void TaskDoneFeedback::reflect() {
  hd::TypeRegistry::global()
      .add<TaskDoneFeedback>("TaskDoneFeedback")
      .base<hd::Component>()
      .field("chime", &TaskDoneFeedback::chime)
      .field("sparkle", &TaskDoneFeedback::sparkle)
      .field("slideSeconds", &TaskDoneFeedback::slideSeconds)
      .field("slideDistance", &TaskDoneFeedback::slideDistance)
      .field("sparkleHeight", &TaskDoneFeedback::sparkleHeight);
  hd::registration::readOnly<TaskDoneFeedback, float>(hd::TypeRegistry::global(), "slideOffset",
                                                      [](const TaskDoneFeedback& f) { return f.slideOffset(); });
}
