#include "gameplay/levels/Levels1to3.hpp"

#include "gameplay/HandlerBook.hpp"

void registerLevels1to3(HandlerBook& book) {
  book.field("Level2TriggerChildDrop", &Levels1to3Refs::Level2TriggerChildDrop);
  book.field("Level4FootSetp3", &Levels1to3Refs::Level4FootSetp3);
  book.field("Level4TriggerPoint4", &Levels1to3Refs::Level4TriggerPoint4);
}
