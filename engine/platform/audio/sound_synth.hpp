#pragma once
// The game's short interface and pick-up sounds, synthesised at start (the music and the
// rest come from content/sounds/). One-shots begin and end at silence; loops are made so
// their end runs into their start.
#include "engine/platform/audio/sound.hpp"

namespace hd::synth {

Sound click();       // a short soft button tap
Sound chime();       // two bell notes, a task done
Sound taskDone();    // three bell notes rising, a task finished
Sound coin();        // the two-step coin pick-up
Sound wheelTick();   // a peg of the fortune wheel striking the pointer
Sound horn();        // the car horn
Sound fanfare();     // the level-complete celebration
Sound pop();         // the vacuum sucking up a piece of trash
Sound vacuumLoop();  // the vacuum cleaner's motor and air, looped
Sound blip();        // the soft stand-in for a clip name nothing else claims

// The synthesised sound of `id`; a sound read from a file comes back empty (silent) with
// its id, kind and loop set, for the bank to fill.
Sound generate(SoundId id);

}  // namespace hd::synth
