#include "gameplay/levels/Levels8to13.hpp"

#include "gameplay/HandlerBook.hpp"

void registerLevels8to13(HandlerBook& book) {
  (void)book;
}
