/*
 * Compares each reading with the previous one, field by field, and keeps the last list of problems
 * so that it is not logged every frame. A call uses up the change: a second call with nothing new
 * stored reports none.
 */
#include "engine/settings/preference_watch.hpp"

#include <algorithm>

#include "engine/services/log.hpp"

namespace hd {

PreferenceChanges PreferenceWatch::read(const SettingsStore& store, Log& log) {
  PreferencesReading reading = readPreferences(store);
  if (reading.problems != reported_) {
    for (const std::string& problem : reading.problems)
      if (std::find(reported_.begin(), reported_.end(), problem) == reported_.end()) log.error(problem);
    // Replaced, not added to, so a problem that clears and later returns is logged again.
    reported_ = std::move(reading.problems);
  }
  const PlayerPreferences& p = reading.preferences;
  PreferenceChanges c;
  // Tested first in each line below, so an empty last_ is not dereferenced.
  const bool all = !last_;
  c.volumes = all || p.musicVolume != last_->musicVolume || p.effectsVolume != last_->effectsVolume;
  c.fullscreen = all || p.fullscreen != last_->fullscreen;
  c.windowSize = all || p.windowWidth != last_->windowWidth || p.windowHeight != last_->windowHeight;
  c.vsync = all || p.vsync != last_->vsync;
  c.frameCap = all || p.frameCap != last_->frameCap;
  c.uiScale = all || p.uiScalePercent != last_->uiScalePercent;
  current_ = p;
  last_ = p;
  return c;
}

}  // namespace hd
