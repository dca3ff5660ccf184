/*
 * Switches passenger figures on and off from a fixed table with one row per level. start() reads
 * the current level into a, so the four operations belong after it. They share switchSeats() and
 * differ just in the list they name and the state they set.
 */
#include "world/Player.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "frontend/SettingsKeys.hpp"

// The row number is the level, so rows cannot be reordered. The table is built on the first call
// and lasts until the program ends, which keeps the returned pointer valid. Level 1, for example,
// starts with seats 3, 4 and 5; at the stop 3 and 5 empty while 9 and 6 fill, leaving 6, 4 and 9,
// exactly the seats its last list clears.
const Player::Seats* Player::seatsFor(int level) {
  static const std::vector<Seats> table = {
      {{0, 1, 2}, {}, {}, {0, 1, 2}},
      {{3, 4, 5}, {3, 5}, {9, 6}, {6, 4, 9}},
      {{11, 7}, {7}, {9, 17}, {11, 17, 9}},
      {{15, 1, 18}, {18}, {2, 12, 6}, {2, 12, 6, 11, 15}},
      {{11, 14}, {}, {}, {11, 14}},
      {{1}, {1}, {14, 13, 16, 7}, {16, 14, 13, 7}},
      {{14, 2, 5, 12}, {12, 5}, {10, 9, 17}, {17, 9, 10, 2, 14}},
      {{14, 12}, {14}, {6, 4, 7, 3}, {6, 4, 3, 7}},
      {{10, 14, 11, 18, 7}, {}, {}, {10, 14, 11, 18, 7}},
      {{1, 5}, {1, 5}, {16, 14, 7, 3, 15, 11}, {15, 14, 11, 3, 7, 16}},
  };
  if (level < 0 || std::size_t(level) >= table.size()) return nullptr;
  return &table[std::size_t(level)];
}

void Player::start() {
  instance = this;
  a = keys::Levels.get();
}

void Player::onDestroy() {
  // A later Player may have taken over the pointer, and destroying an older one must not clear it.
  if (instance == this) instance = nullptr;
}

// The member pointer selects which list of the level's row to walk. A level without a row is
// passed over silently; a seat without a figure is logged and the remaining seats are still
// switched.
void Player::switchSeats(std::vector<int> Seats::*which, bool on) {
  const Seats* seats = seatsFor(a);
  if (!seats) return;
  for (int seat : seats->*which) {
    if (std::size_t(seat) < PassengerSit.size() && PassengerSit[std::size_t(seat)]) {
      PassengerSit[std::size_t(seat)]->setActive(on);
    } else {
      hd::engine().log().error("Player: no passenger figure in seat " + std::to_string(seat));
    }
  }
}

void Player::PassengerActiveFirst() { switchSeats(&Seats::activeFirst, true); }
void Player::PassengerPickDropDeactive() { switchSeats(&Seats::pickDropDeactive, false); }
void Player::PassengerPickDropActive() { switchSeats(&Seats::pickDropActive, true); }
void Player::PassengerDeActive() { switchSeats(&Seats::deActive, false); }

void Player::reflect() {
  hd::TypeRegistry::global()
      .add<Player>("Player")
      .base<hd::Component>()
      .staticField("instance", &Player::instance)
      .field("PassengerSit", &Player::PassengerSit)
      .field("a", &Player::a)
      .method("PassengerActiveFirst", &Player::PassengerActiveFirst)
      .method("PassengerPickDropDeactive", &Player::PassengerPickDropDeactive)
      .method("PassengerPickDropActive", &Player::PassengerPickDropActive)
      .method("PassengerDeActive", &Player::PassengerDeActive);
}
