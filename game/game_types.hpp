#pragma once
// The reflection tables' list of the game: every class of the game, once.

namespace game {

// Engine and game classes; safe to call more than once.
void registerGameTypes();

}  // namespace game
