// The car's passenger seats: for each level index, which seats each of the four operations
// switches, and that nothing else changes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/Player.hpp"

namespace {

using Seats = std::vector<int>;

// Compares the passenger seats that Player switches with a table written out here, one row per
// level and one seat list per operation. The table is checked twice: against the lists
// Player::seatsFor returns, and against what the four operations do to a car whose seats are real
// objects. The level comes from the "Levels" setting and is read when the component starts, so it
// has to be stored before the car's first frame. Further tests cover repeated switching, a whole
// sequence of operations, the shared instance pointer and a seat list that is too short.
struct LevelSeats {
  int level;
  Seats first, dropOff, pickUp, end;
};

// The design's passenger table, level by level.
const std::vector<LevelSeats> kTable = {
    {0, {0, 1, 2}, {}, {}, {0, 1, 2}},
    {1, {3, 4, 5}, {3, 5}, {9, 6}, {6, 4, 9}},
    {2, {11, 7}, {7}, {9, 17}, {11, 17, 9}},
    {3, {15, 1, 18}, {18}, {2, 12, 6}, {2, 12, 6, 11, 15}},
    {4, {11, 14}, {}, {}, {11, 14}},
    {5, {1}, {1}, {14, 13, 16, 7}, {16, 14, 13, 7}},
    {6, {14, 2, 5, 12}, {12, 5}, {10, 9, 17}, {17, 9, 10, 2, 14}},
    {7, {14, 12}, {14}, {6, 4, 7, 3}, {6, 4, 3, 7}},
    {8, {10, 14, 11, 18, 7}, {}, {}, {10, 14, 11, 18, 7}},
    {9, {1, 5}, {1, 5}, {16, 14, 7, 3, 15, 11}, {15, 14, 11, 3, 7, 16}},
    {10, {}, {}, {}, {}},
    {11, {}, {}, {}, {}},
    {12, {}, {}, {}, {}},
    {13, {}, {}, {}, {}},
};

// The highest seat index in the table is 18, so 19 seats give each listed index an object.
constexpr int kSeats = 19;

class PassengerTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
  }
  // A car with every seat in the given state, for the level stored under "Levels".
  Player* car(int level, bool seatsOn) {
    // Stored before the frame below, in which the component starts and copies the level.
    e().settings().setInt("Levels", level);
    hd::GameObject* o = e().createObject("Car" + std::to_string(level));
    auto* p = o->addComponent<Player>();
    for (int i = 0; i < kSeats; ++i) {
      hd::GameObject* seat = e().createObject("Seat" + std::to_string(i), o);
      seat->setActive(seatsOn);
      p->PassengerSit.push_back(seat);
    }
    frames(1);
    return p;
  }
  // Collects the indices of the seats whose state is no longer `from`, the state they were all
  // created in.
  static std::set<int> changed(const Player& p, bool from) {
    std::set<int> out;
    for (int i = 0; i < kSeats; ++i)
      if (p.PassengerSit[std::size_t(i)]->activeSelf() != from) out.insert(i);
    return out;
  }
  // Drops the order, because the state of the seats cannot show in which order they were switched;
  // order is checked on the lists themselves.
  static std::set<int> asSet(const Seats& s) { return {s.begin(), s.end()}; }
};

TEST_F(PassengerTest, TheCodesTableIsTheDesignsRowByRowInSwitchingOrder) {
  for (const auto& row : kTable) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    const Player::Seats* seats = Player::seatsFor(row.level);
    // Levels 10 to 13 have empty rows here, and the code answers them with a null pointer rather
    // than with empty lists, just as it does for levels outside the table.
    if (row.level >= 10) {
      EXPECT_EQ(seats, nullptr);
      continue;
    }
    ASSERT_NE(seats, nullptr);
    EXPECT_EQ(seats->activeFirst, row.first);
    EXPECT_EQ(seats->pickDropDeactive, row.dropOff);
    EXPECT_EQ(seats->pickDropActive, row.pickUp);
    EXPECT_EQ(seats->deActive, row.end);
  }
  for (int outside : {-1, 14, 99}) EXPECT_EQ(Player::seatsFor(outside), nullptr) << outside;
}

TEST_F(PassengerTest, EachOperationSwitchesExactlyItsLevelsSeats) {
  // Pairs an operation with the table column it must follow and the state it sets, so one loop can
  // run all four through member pointers.
  struct Op {
    const char* name;
    void (Player::*run)();
    Seats LevelSeats::*seats;
    bool turnsOn;
  };
  const Op ops[] = {
      {"PassengerActiveFirst", &Player::PassengerActiveFirst, &LevelSeats::first, true},
      {"PassengerPickDropDeactive", &Player::PassengerPickDropDeactive, &LevelSeats::dropOff, false},
      {"PassengerPickDropActive", &Player::PassengerPickDropActive, &LevelSeats::pickUp, true},
      {"PassengerDeActive", &Player::PassengerDeActive, &LevelSeats::end, false},
  };
  for (const auto& row : kTable) {
    for (const Op& op : ops) {
      SCOPED_TRACE("level " + std::to_string(row.level) + " " + op.name);
      // Every seat starts in the opposite state, so each switched seat shows.
      Player* p = car(row.level, !op.turnsOn);
      EXPECT_EQ(p->a, row.level);
      (p->*op.run)();
      // Equality of the sets catches both a listed seat left alone and an unlisted seat switched
      // by mistake.
      EXPECT_EQ(changed(*p, !op.turnsOn), asSet(row.*op.seats));
      // The car is removed before the next combination builds its own, and the frame lets the
      // removal take effect.
      e().destroy(p->gameObject());
      frames(1);
    }
  }
}

TEST_F(PassengerTest, ASeatAlreadyInTheRequestedStateStaysSo) {
  Player* p = car(3, false);
  // Seat 1 is on beforehand. Level 3 seats 15, 1 and 18, so seat 1 must stay on rather than
  // toggle; the drop-off then clears 18, and clearing it a second time changes nothing.
  p->PassengerSit[1]->setActive(true);
  p->PassengerActiveFirst();
  EXPECT_EQ(changed(*p, false), (std::set<int>{1, 15, 18}));
  p->PassengerPickDropDeactive();
  p->PassengerPickDropDeactive();
  EXPECT_EQ(changed(*p, false), (std::set<int>{1, 15}));
}

TEST_F(PassengerTest, AWholeDayEmptiesTheCarSaveTheTwoSeatsTheTableNeverClears) {
  // Level 3 never clears seat 1 and level 7 never clears seat 12; the table is kept as it is.
  for (int level = 0; level <= 9; ++level) {
    SCOPED_TRACE(level);
    Player* p = car(level, false);
    p->PassengerActiveFirst();
    p->PassengerPickDropDeactive();
    p->PassengerPickDropActive();
    p->PassengerDeActive();
    // On level 3 seats 15, 1 and 18 go on, 18 goes off, 2, 12 and 6 go on, and the end clears 2,
    // 12, 6, 11 and 15, which leaves 1. On level 7 seat 12 is seated first and is in neither
    // clearing list.
    const std::set<int> left = level == 3 ? std::set<int>{1} : level == 7 ? std::set<int>{12} : std::set<int>{};
    EXPECT_EQ(changed(*p, false), left);
    e().destroy(p->gameObject());
    frames(1);
  }
}

TEST_F(PassengerTest, TheLevelIsReadAtStartAndTheLastStartedIsTheInstance) {
  Player* first = car(5, false);
  EXPECT_EQ(Player::instance, first);
  // Level 1 would seat 3, 4 and 5, so seeing only seat 1 proves that level 5 is still in use.
  e().settings().setInt("Levels", 1);
  first->PassengerActiveFirst();
  EXPECT_EQ(changed(*first, false), std::set<int>{1}) << "the level read at start, not the stored one now";
  Player* second = car(2, false);
  EXPECT_EQ(Player::instance, second);
  e().destroy(second->gameObject());
  frames(1);
  // The first car still exists, but the pointer goes to null and does not fall back to it.
  EXPECT_EQ(Player::instance, nullptr);
}

TEST_F(PassengerTest, AShortSeatListReportsTheMissingSeatAndSwitchesTheRest) {
  e().settings().setInt("Levels", 1);
  hd::GameObject* o = e().createObject("ShortCar");
  auto* p = o->addComponent<Player>();
  hd::GameObject* seat3 = nullptr;
  // Seats 0 to 4 only, while level 1 asks for 3, 4 and 5, so the last index runs past the end of
  // the list.
  for (int i = 0; i < 5; ++i) {
    hd::GameObject* s = e().createObject("Seat" + std::to_string(i), o);
    s->setActive(false);
    p->PassengerSit.push_back(s);
    if (i == 3) seat3 = s;
  }
  frames(1);
  p->PassengerActiveFirst();  // seats 3, 4, 5: there is no seat 5
  EXPECT_TRUE(seat3->activeSelf());
  EXPECT_TRUE(p->PassengerSit[4]->activeSelf());
  bool reported = false;
  for (const auto& l : e().log().captured()) reported |= l.text == "Player: no passenger figure in seat 5";
  EXPECT_TRUE(reported);
}

}  // namespace
