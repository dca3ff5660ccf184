#pragma once
// The task steps of level indices 4 to 7 (lunch and the school pick-up, the pet shop and the park, homework and television, dinner).
class HandlerBook;

void registerLevels4to7(HandlerBook& book);
