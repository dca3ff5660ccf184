#pragma once
// Registers the world's behaviours (navigation, the car, props, the mini-games).
void registerWorldTypes();
