// The garage's rules: which car a balance buys and what it leaves, the arrows while paging,
// and the price tag's text on each way of paging.
#include "frontend/BusSelection.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "frontend/SettingsKeys.hpp"
#include "tests/engine/component_fixture.hpp"

namespace {

// Builds a garage of five cars with its buttons, labels and panels, then pages, buys, selects and
// leaves as a player would. The garage stays inactive while it is filled, so a test stores coins
// and ownership first and then calls open(). What the player sees is read back from the objects'
// active flags and label texts, and what is kept is read through the settings keys. Cars are
// numbered from 0, in the order they are added.
class BusSelectionTest : public hd::test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    garage = e().createObject("Garage");
    garage->setActive(false);
    bus = garage->addComponent<BusSelection>();
    for (int i = 0; i < 5; ++i) bus->_Bus.push_back(e().createObject("Bus" + std::to_string(i), garage));
    bus->_leftButton = e().createObject("Left", garage);
    bus->_rightButton = e().createObject("Right", garage);
    bus->_select = e().createObject("Select", garage);
    bus->_buy = e().createObject("Buy", garage);
    bus->_price = tag("Price");
    bus->_coins = tag("Coins");
    bus->_notEnoughPanel = e().createObject("NotEnough", garage);
    bus->_notEnoughPanel->setActive(false);
    bus->_BusSelectionPenal = e().createObject("Penal", garage);
    bus->_mainMenuPanel = e().createObject("Main");
    bus->_levelSelectionPanel = e().createObject("Levels");
  }
  hd::GameObject* tag(const std::string& name) {
    hd::GameObject* t = e().createObject(name, garage);
    // The text sits on a child because priceText() and balanceText() read the label's first child.
    e().createObject("Amount", t)->addComponent<hd::Text>();
    return t;
  }
  void open() { garage->setActive(true); }
  std::string priceText() const { return bus->_price->child(0)->getComponent<hd::Text>()->text; }
  std::string balanceText() const { return bus->_coins->child(0)->getComponent<hd::Text>()->text; }
  int shownCar() const {
    // Stays -1 when no car is active, so an empty display fails the comparison with the expected
    // index too.
    int shown = -1;
    for (int i = 0; i < 5; ++i)
      if (bus->_Bus[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two cars on display";
        shown = i;
      }
    return shown;
  }
  // "<" and ">" for the visible arrows, "S" or "B" for the select or buy button.
  std::string controls() const {
    std::string s;
    s += bus->_leftButton->activeSelf() ? '<' : ' ';
    s += bus->_rightButton->activeSelf() ? '>' : ' ';
    // Exactly one of the two buttons may show; the letter added below describes both of them
    // because of this.
    EXPECT_NE(bus->_select->activeSelf(), bus->_buy->activeSelf());
    s += bus->_select->activeSelf() ? 'S' : 'B';
    return s;
  }
  hd::GameObject* garage = nullptr;
  BusSelection* bus = nullptr;
};

struct BuyCase {
  int balance;
  int car;
  bool bought;
  int left;  // the balance afterwards
};

// The rows pin the prices from both sides: car 1 costs 2500, since 2499 fails and 3000 leaves 500.
// Car 2 takes 3500, car 3 takes 4500, and car 4 takes 6000, since 5999 fails and 10000 leaves
// 4000.
const std::vector<BuyCase> kBuys = {
    {0, 1, false, 0},       {2499, 1, false, 2499}, {2500, 1, true, 0},   {3000, 1, true, 500},
    {3000, 2, false, 3000}, {3500, 2, true, 0},     {4500, 3, true, 0},   {5999, 4, false, 5999},
    {10000, 4, true, 4000},
};

TEST_F(BusSelectionTest, ABalanceBuysTheCarsItCovers) {
  for (const BuyCase& c : kBuys) {
    SCOPED_TRACE("balance " + std::to_string(c.balance) + ", car " + std::to_string(c.car));
    // Rebuilds the engine and garage for the row, so that coins and cars bought in an earlier row
    // do not carry over. The framework's own TearDown then closes the last one.
    TearDown();
    SetUp();
    keys::Coins.set(c.balance);
    open();
    for (int i = 0; i < c.car; ++i) bus->right();
    // The car must be for sale before buying, or the checks below would say nothing about the
    // purchase.
    ASSERT_EQ(controls().back(), 'B');
    bus->buy();
    EXPECT_EQ(bus->_notEnoughPanel->activeSelf(), !c.bought);
    EXPECT_EQ(keys::Coins.get(), c.left);
    EXPECT_EQ(keys::SelectedBusOwned.get(c.car), c.bought ? 1 : 0);
    EXPECT_EQ(controls().back(), c.bought ? 'S' : 'B');
    // A purchase writes the balance without the opening's leading blank.
    EXPECT_EQ(balanceText(), c.bought ? std::to_string(c.left) : " " + std::to_string(c.balance));
  }
}

TEST_F(BusSelectionTest, ArrowsFollowThePageAndStopAtTheEnds) {
  open();
  EXPECT_EQ(controls(), " >S");
  // The fifth press in either direction is one too many and must change nothing: the car stays at
  // 4 or at 0. Paging back to car 0 shows the buy button, although the garage opens on it with the
  // select button.
  const std::vector<std::pair<char, std::string>> steps = {
      {'>', "<>B"}, {'>', "<>B"}, {'>', "<>B"}, {'>', "< B"}, {'>', "< B"},
      {'<', "<>B"}, {'<', "<>B"}, {'<', "<>B"}, {'<', " >B"}, {'<', " >B"},
  };
  int expectedCar = 0;
  for (const auto& [arrow, shown] : steps) {
    if (arrow == '>') {
      bus->right();
      expectedCar = std::min(expectedCar + 1, 4);
    } else {
      bus->left();
      expectedCar = std::max(expectedCar - 1, 0);
    }
    EXPECT_EQ(shownCar(), expectedCar);
    EXPECT_EQ(bus->_current, expectedCar);
    EXPECT_EQ(controls(), shown) << "after " << arrow << " to car " << expectedCar;
  }
}

TEST_F(BusSelectionTest, OwnershipAndPriceTextByWayOfPaging) {
  // Stored before opening, so that car 2 counts as owned from an earlier visit.
  keys::SelectedBusOwned.set(2, 1);
  open();
  bus->right();
  EXPECT_EQ(priceText(), "2500");
  bus->right();
  EXPECT_EQ(controls().back(), 'S');  // bought earlier
  bus->left();
  bus->left();
  EXPECT_EQ(controls().back(), 'B');  // car 0 paged back to is for sale at 0
  EXPECT_EQ(priceText(), "0");

  // This way of paging writes the price with a leading blank, where right() wrote the same price
  // as "2500" above.
  bus->nextCharacter();
  EXPECT_EQ(priceText(), " 2500");
  bus->nextCharacter();
  bus->nextCharacter();
  EXPECT_EQ(priceText(), " 4500");
  // The display is on car 3 here, so this step reaches car 4 and the next one wraps round, leaving
  // 4 as the previous index.
  bus->nextCharacter();
  bus->nextCharacter();  // from the last car back to car 0, shown as owned
  EXPECT_EQ(shownCar(), 0);
  EXPECT_EQ(bus->_prev, 4);
  EXPECT_EQ(controls().back(), 'S');
}

TEST_F(BusSelectionTest, ReopeningStartsAtTheFirstCarWithAFreshBalance) {
  keys::Coins.set(3000);
  open();
  bus->right();
  bus->buy();
  bus->back();
  EXPECT_FALSE(garage->activeSelf());
  EXPECT_TRUE(bus->_mainMenuPanel->activeSelf());
  // Buying car 1 left 500 of the 3000, and 200 more makes 700. The label shows that sum only if
  // opening reads the stored balance again.
  keys::Coins.set(keys::Coins.get() + 200);
  open();
  EXPECT_EQ(shownCar(), 0);
  EXPECT_EQ(controls(), " >S");
  EXPECT_EQ(balanceText(), " 700");
  EXPECT_TRUE(bus->_BusSelectionPenal->activeSelf());
  // Car 1 was bought on the first visit, so it must now offer the select button.
  bus->right();
  EXPECT_EQ(controls(), "<>S");
  bus->select();
  EXPECT_EQ(keys::SelectedBus.get(), 1);
  EXPECT_TRUE(bus->_levelSelectionPanel->activeSelf());
  EXPECT_FALSE(garage->activeSelf());
}

}  // namespace
