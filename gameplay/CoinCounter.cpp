/*
 * Drives the label with a tween. Enabling restarts the count from 0 and disabling settles it
 * early; both write through show(), which keeps shown_ and the label's text together.
 */
#include "gameplay/CoinCounter.hpp"

#include <cmath>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/engine_types.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/ui/text.hpp"

void CoinCounter::awake() { label_ = gameObject()->getComponent<hd::Text>(); }

void CoinCounter::show(int coins) {
  shown_ = coins;
  if (label_) label_->text = prefix + std::to_string(coins) + suffix;
}

void CoinCounter::onEnable() {
  count_.kill();
  show(0);
  // Shared by the two callbacks below, which go on running after onEnable() has returned and its
  // locals are gone.
  auto value = std::make_shared<float>(0.0f);
  count_ = hd::tweenFloat([value] { return *value; },
                          [this, value](float v) {
                            *value = v;
                            // Halfway through, with the default amount, the ease-out gives 450 *
                            // 0.75 = 337.5, shown as 337.
                            show(int(std::floor(v)));  // the amount itself only once landed
                          },
                          float(amount), seconds)
               .setEase(hd::Ease::OutQuad)
               .setUnscaled(true)
               .onComplete([this] {
                 show(amount);
                 if (landed) landed->play();
               })
               .linkTo(*this);
}

// Hidden before it landed, the label still says what was earned.
void CoinCounter::onDisable() {
  // Tested before the kill, while the count still tells whether it was running. The landing sound
  // belongs to completion and is not played here.
  if (count_.isActive()) show(amount);
  count_.kill();
}

void CoinCounter::reflect() {
  hd::TypeRegistry::global()
      .add<CoinCounter>("CoinCounter")
      .base<hd::Component>()
      .field("amount", &CoinCounter::amount)
      .field("seconds", &CoinCounter::seconds)
      .field("prefix", &CoinCounter::prefix)
      .field("suffix", &CoinCounter::suffix)
      .field("landed", &CoinCounter::landed);
  hd::registration::readOnly<CoinCounter, int>(hd::TypeRegistry::global(), "shown",
                                               [](const CoinCounter& c) { return c.shown(); });
}
