#pragma once
// The game's sounds, synthesised at start (no sound files ship with the game). One-shots
// begin and end at silence; loops are made so their end runs into their start.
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
Sound menuMusic();   // eight bars in C major, looped (music_synth.cpp)
Sound levelMusic();  // eight calmer bars in F major, looped (music_synth.cpp)

Sound generate(SoundId id);

}  // namespace hd::synth
