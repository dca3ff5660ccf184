/*
 * Calls the reflect method of each wheel class in turn; a wheel class added later needs its own
 * call here to reach the tables.
 */
#include "rewards/RewardsWheelTypes.hpp"

#include "rewards/DotForSound.hpp"
#include "rewards/DotLight.hpp"
#include "rewards/FortuneWheel.hpp"
#include "rewards/FortuneWheelConfig.hpp"
#include "rewards/SetSortOrder.hpp"
#include "rewards/TimerForSpin.hpp"
#include "rewards/WheelPart.hpp"

void registerWheelTypes() {
  FortuneWheelConfig::reflect();
  TimerForSpin::reflect();
  WheelPart::reflect();
  DotForSound::reflect();
  DotLight::reflect();
  SetSortOrder::reflect();
  FortuneWheel::reflect();
}
