/*
 * Runs the level's countdown. The start picks the allowed seconds from a table by level number;
 * each frame then takes off the frame time unless paused, writes the label, and opens the failure
 * panel at the first drop below zero. The static isTimeOver keeps the panel from being opened
 * again on later frames, and starton_failtime clears it while granting ten more seconds.
 */
#include "gameplay/TimeController.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"

void TimeController::start() {
  // The last digit picks the row, so levels 3 and 13 both use row 3. A row past the table's end
  // leaves the time as it was.
  remainder = keys::Levels.get() % 10;
  if (remainder >= 0 && std::size_t(remainder) < timeToCompleteLevels.size()) {
    timeToCompleteLevel = float(timeToCompleteLevels[std::size_t(remainder)]);
  } else {
    hd::engine().log().error("TimeController: no time set for row " + std::to_string(remainder));
  }
  // Statics outlive the object, so a new level must clear what the last one left.
  isTimeOver = false;
  isGamePaused = false;
}

void TimeController::update() {
  // The label shows the value from before this frame's step.
  const int minutes = int(std::fabs(timeToCompleteLevel / 60.0f));
  // A time of 125.7 gives 2 minutes and 5 seconds, shown as " 2: 5": a single digit is padded with
  // a space, not a zero.
  const int seconds = int(timeToCompleteLevel) % 60;
  if (timeToCompleteLevel >= 0 && !isGamePaused) timeToCompleteLevel -= float(hd::engine().time().deltaTime);
  if (timeToCompleteLevel < 0 && !isTimeOver) {
    if (FailPenal) FailPenal->setActive(true);
    isTimeOver = true;
  }
  if (timecounterText) {
    std::string label = " " + std::to_string(minutes) + ":";
    label += seconds <= 9 ? " " + std::to_string(seconds) : std::to_string(seconds);
    timecounterText->text = label;
  }
}

void TimeController::starton_failtime() {
  timeToCompleteLevel = 10;
  isTimeOver = false;
  isGamePaused = false;
}

void TimeController::reflect() {
  hd::TypeRegistry::global()
      .add<TimeController>("TimeController")
      .base<hd::Component>()
      .staticField("isTimeOver", &TimeController::isTimeOver)
      .staticField("isGamePaused", &TimeController::isGamePaused)
      .field("timecounterText", &TimeController::timecounterText)
      .field("timeToCompleteLevels", &TimeController::timeToCompleteLevels)
      .field("timeToCompleteLevel", &TimeController::timeToCompleteLevel)
      .field("remainder", &TimeController::remainder)
      .field("FailPenal", &TimeController::FailPenal)
      .method("starton_failtime", &TimeController::starton_failtime);
}
