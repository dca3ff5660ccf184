/*
 * Runs the garage from one index, `_current`: paging hides the car at the old index, shows the one
 * at the new, then offers either Select or a price with Buy, depending on the stored ownership
 * flag. The coin balance lives in the settings keys; `_coinsCash` is a copy that update compares
 * with the store and buy rereads before spending. Selecting stores the index and passes on to the
 * level panel.
 */
#include "frontend/BusSelection.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"

namespace {

void setActive(hd::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// The label on a tag's first child.
hd::Text* labelOf(hd::GameObject* tag) {
  hd::GameObject* first = tag ? tag->child(0) : nullptr;
  return first ? first->getComponent<hd::Text>() : nullptr;
}

}  // namespace

// Hides all cars before showing car 0, because an earlier visit may have left another one up. Car
// 0 is presented as owned without a look at its flag.
void BusSelection::onEnable() {
  setActive(_leftButton, false);
  setActive(_rightButton, true);
  _current = 0;
  _coinsCash = keys::Coins.get();
  setBalanceLabel(" " + std::to_string(_coinsCash));
  // back() hides this panel along with the garage object, so opening has to bring it up again.
  if (_BusSelectionPenal && !_BusSelectionPenal->activeSelf()) _BusSelectionPenal->setActive(true);
  for (hd::GameObject* car : _Bus) setActive(car, false);
  showCar(0, true);
  showOwned();
}

// Rewrites the label only when the stored balance differs from the copy, not on each frame.
void BusSelection::update() {
  const int stored = keys::Coins.get();
  if (stored == _coinsCash) return;
  _coinsCash = stored;
  setBalanceLabel(" " + std::to_string(_coinsCash));
}

void BusSelection::right() {
  buttonClicked();
  // An empty list gives a last index of -1, so this also stops paging when there are no cars.
  if (_current >= lastIndex()) return;
  showCar(_current, false);
  showCar(_current + 1, true);
  ++_current;
  setActive(_leftButton, true);
  setActive(_rightButton, true);
  // With five cars, stepping from 3 to 4 reaches the last index and takes the right arrow away.
  if (_current == lastIndex()) setActive(_rightButton, false);
  showByFlag("");
}

void BusSelection::left() {
  buttonClicked();
  if (_current <= 0) return;
  showCar(_current, false);
  showCar(_current - 1, true);
  --_current;
  if (_current > 0) {
    setActive(_leftButton, true);
    setActive(_rightButton, true);
  } else {
    setActive(_leftButton, false);
    // With only two cars the right arrow was hidden at the last one.
    setActive(_rightButton, true);
  }
  showByFlag("");
}

// Pages forward like right(), but wraps: with five cars, index 4 goes back to 0, which is again
// shown as owned without reading the flag. `_prev` keeps the index it came from.
void BusSelection::nextCharacter() {
  _prev = _current;
  if (_current >= lastIndex()) {
    showCar(_current, false);
    _current = 0;
    showCar(0, true);
    showOwned();
    return;
  }
  showCar(_current, false);
  ++_current;
  showCar(_current, true);
  showByFlag(" ");
}

void BusSelection::buy() {
  // A car without a price is not for sale rather than free.
  if (_current < 0 || std::size_t(_current) >= _prices.size()) {
    hd::engine().log().error("BusSelection: no price for car " + std::to_string(_current));
    return;
  }
  const int price = _prices[std::size_t(_current)];
  // Spend what is stored, not the copy read at opening: coins may have come in since.
  _coinsCash = keys::Coins.get();
  // A balance equal to the price is enough: 2500 coins buy a 2500 car and leave 0. A refusal
  // changes neither the store nor the buttons.
  if (_coinsCash < price) {
    setActive(_notEnoughPanel, true);
    return;
  }
  setActive(_buy, false);
  setActive(_price, false);
  setActive(_select, true);
  // The copy is lowered before the store is written, so the next update finds both equal and
  // leaves the label alone.
  _coinsCash -= price;
  setBalanceLabel(std::to_string(_coinsCash));
  // The coins and the car change hands together, and at once.
  keys::batch([this] {
    keys::Coins.set(_coinsCash);
    keys::SelectedBusOwned.set(_current, 1);
  });
  keys::flush();
}

void BusSelection::exitNotEnough() { setActive(_notEnoughPanel, false); }

// Relies on showByFlag having hidden the Select button for a car without the ownership flag; the
// index is stored as it stands.
void BusSelection::select() {
  buttonClicked();
  keys::SelectedBus.set(_current);
  setActive(_levelSelectionPanel, true);
  gameObject()->setActive(false);
}

void BusSelection::back() {
  buttonClicked();
  setActive(_mainMenuPanel, true);
  setActive(_BusSelectionPenal, false);
  gameObject()->setActive(false);
}

void BusSelection::buttonClicked() {
  if (auto* source = gameObject()->getComponent<hd::AudioSource>()) source->play();
}

// Ignores an index outside the list. The sign is tested first, because a negative index cast to
// size_t would become a huge number.
void BusSelection::showCar(int index, bool on) {
  if (index >= 0 && std::size_t(index) < _Bus.size()) setActive(_Bus[std::size_t(index)], on);
}

void BusSelection::showOwned() {
  setActive(_select, true);
  setActive(_buy, false);
  setActive(_price, false);
}

void BusSelection::showByFlag(const char* pricePrefix) {
  if (keys::SelectedBusOwned.get(_current) >= 1) {
    showOwned();
    return;
  }
  setActive(_buy, true);
  setActive(_price, true);
  if (hd::Text* label = labelOf(_price)) {
    // A car beyond the end of the price list shows "-", in step with buy(), which refuses it.
    const bool priced = _current >= 0 && std::size_t(_current) < _prices.size();
    label->text = pricePrefix + (priced ? std::to_string(_prices[std::size_t(_current)]) : std::string("-"));
  }
  setActive(_select, false);
}

// The text sits on the first child of `_coins`, not on that object itself.
void BusSelection::setBalanceLabel(const std::string& text) {
  if (hd::Text* label = labelOf(_coins)) label->text = text;
}

void BusSelection::reflect() {
  hd::TypeRegistry::global()
      .add<BusSelection>("BusSelection")
      .base<hd::Component>()
      .field("_Bus", &BusSelection::_Bus)
      .field("_prices", &BusSelection::_prices)
      .field("_current", &BusSelection::_current)
      .field("_prev", &BusSelection::_prev)
      .field("_coinsCash", &BusSelection::_coinsCash)
      .field("_leftButton", &BusSelection::_leftButton)
      .field("_rightButton", &BusSelection::_rightButton)
      .field("_select", &BusSelection::_select)
      .field("_buy", &BusSelection::_buy)
      .field("_price", &BusSelection::_price)
      .field("_coins", &BusSelection::_coins)
      .field("_notEnoughPanel", &BusSelection::_notEnoughPanel)
      .field("_BusSelectionPenal", &BusSelection::_BusSelectionPenal)
      .field("_mainMenuPanel", &BusSelection::_mainMenuPanel)
      .field("_levelSelectionPanel", &BusSelection::_levelSelectionPanel)
      .method("right", &BusSelection::right)
      .method("left", &BusSelection::left)
      .method("nextCharacter", &BusSelection::nextCharacter)
      .method("buy", &BusSelection::buy)
      .method("exitNotEnough", &BusSelection::exitNotEnough)
      .method("select", &BusSelection::select)
      .method("back", &BusSelection::back)
      .method("buttonClicked", &BusSelection::buttonClicked);
}
