#pragma once
// The task steps of level indices 1 to 3 (the school run and grocery shopping, the house chores, buying the new car).
class HandlerBook;

void registerLevels1to3(HandlerBook& book);
