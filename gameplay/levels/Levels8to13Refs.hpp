#pragma once
// Scene references of the task steps of level indices 8 to 13 (bedtime, the hospital, the pharmacy and the medicine, the mother'\''s sleep).
// PlayerHandler inherits them, so they are its fields by the same names.
namespace hd {
class GameObject;
}

struct Levels8to13Refs {
  // (filled as the levels are written)
};
