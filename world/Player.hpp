#pragma once
// The car's passenger figures: for the level being played it shows who starts in the car,
// who gets out and who gets in at the stop, and clears the seats at the end. The scene binds
// the four operations; seat i is entry i of PassengerSit.
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
}

class Player : public hd::Behaviour {
 public:
  static inline Player* instance = nullptr;

  std::vector<hd::GameObject*> PassengerSit;
  int a = 0;

  // The seats each operation switches on one level, in the order they are switched.
  struct Seats {
    std::vector<int> activeFirst;       // on: in the car when the level starts
    std::vector<int> pickDropDeactive;  // off: get out at the stop
    std::vector<int> pickDropActive;    // on: get in at the stop
    std::vector<int> deActive;          // off: still seated at the end
  };
  // nullptr for a level without passengers (10 to 13, or any other index).
  static const Seats* seatsFor(int level);

  Player() { wantsUpdate_ = false; }
  void start() override;
  void onDestroy() override;

  void PassengerActiveFirst();
  void PassengerPickDropDeactive();
  void PassengerPickDropActive();
  void PassengerDeActive();

  static void reflect();

 private:
  void switchSeats(std::vector<int> Seats::*which, bool on);
};
