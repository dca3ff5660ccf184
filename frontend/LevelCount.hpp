#pragma once
// How many levels the story has; level indices run from 0 to kLevelCount - 1. The scenes hold
// one object, start marker and menu tile per level (written by the content scripts).
inline constexpr int kLevelCount = 14;
