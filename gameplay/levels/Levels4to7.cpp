#include "gameplay/levels/Levels4to7.hpp"

#include "gameplay/HandlerBook.hpp"

void registerLevels4to7(HandlerBook& book) {
  book.field("Level5TriggerPoint3", &Levels4to7Refs::Level5TriggerPoint3);
  book.field("Level5TriggerPoint4", &Levels4to7Refs::Level5TriggerPoint4);
  book.field("Level5FootSetp3", &Levels4to7Refs::Level5FootSetp3);
}
