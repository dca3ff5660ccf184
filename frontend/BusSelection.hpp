#pragma once
// The garage: pages through the cars, buys the ones not owned with the coin balance and
// stores the chosen one. Opening the garage means activating this object; the garage's
// buttons call the operations.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class GameObject;
}

class BusSelection : public hd::Behaviour {
 public:
  std::vector<hd::GameObject*> _Bus;
  std::vector<int> _prices{0, 2500, 3500, 4500, 6000};
  int _current = 0;
  int _prev = 0;
  int _coinsCash = 0;
  hd::GameObject* _leftButton = nullptr;
  hd::GameObject* _rightButton = nullptr;
  hd::GameObject* _select = nullptr;
  hd::GameObject* _buy = nullptr;
  hd::GameObject* _price = nullptr;
  hd::GameObject* _coins = nullptr;
  hd::GameObject* _notEnoughPanel = nullptr;
  hd::GameObject* _BusSelectionPenal = nullptr;
  hd::GameObject* _mainMenuPanel = nullptr;
  hd::GameObject* _levelSelectionPanel = nullptr;

  BusSelection() { wantsUpdate_ = true; }
  // Every opening starts at car 0 with a fresh copy of the balance.
  void onEnable() override;
  // Coins can arrive while the garage is open (a daily reward claimed over it): show them.
  void update() override;

  void right();
  void left();
  void nextCharacter();
  void buy();
  void exitNotEnough();
  void select();
  void back();
  void buttonClicked();

  static void reflect();

 private:
  int lastIndex() const { return int(_Bus.size()) - 1; }
  void showCar(int index, bool on);
  void showOwned();
  // As owned when its flag says so, else with its price (after `pricePrefix`) and the buy button.
  void showByFlag(const char* pricePrefix);
  void setBalanceLabel(const std::string& text);
};
