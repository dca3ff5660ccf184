// The vacuum cleaner: what it sucks up (only "Wasteted" pieces), the count it reports after
// each piece, and the one-off finish at the eleventh piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_setup.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/VacumeCleaner.hpp"
#include "engine/physics/contacts.hpp"

namespace {

// Feeds pieces of garbage to a vacuum nozzle by reporting trigger contacts, and checks the count,
// the sound and the finish of the task. Listeners on the cleaner's two events record each reported
// count and each completion, which is how most tests see the progress. A piece is counted at the
// contact itself, while the finish is checked after a further frame and its event comes three
// seconds later. The tests therefore run frames between the contact and such checks.
class VacuumTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    donePanel = hidden("TaskDonePanel");
    overlay = e().createObject("VacuumCanvas");
    hd::GameObject* o = e().createObject("VacuumNozzle");
    nozzle = o->addComponent<hd::Collider>();
    nozzle->isTrigger = true;
    sound = o->addComponent<hd::AudioSource>();
    cleaner = o->addComponent<VacumeCleaner>();
    // This field takes the object that carries the AudioSource, not the source itself.
    cleaner->VacumeCollectSound = o;
    cleaner->Canvas = overlay;
    cleaner->TaskDonePanel = donePanel;
    cleaner->onGarbageCounted.addListener([this](const hd::Value& v) { counts.push_back(int(v.number())); });
    cleaner->onGarbageDone.addListener([this] { ++doneHeard; });
    frames(1);
  }
  // Before the first report there is nothing to read, so an empty list counts as 0.
  int lastCount() const { return counts.empty() ? 0 : counts.back(); }
  hd::GameObject* hidden(const std::string& name) {
    hd::GameObject* o = e().createObject(name);
    o->setActive(false);
    return o;
  }
  hd::Collider& piece(const std::string& tag = "Wasteted") {
    hd::GameObject* o = e().createObject("Piece" + std::to_string(++made));
    o->setTag(tag);
    return *o->addComponent<hd::Collider>();
  }
  void suck(int pieces) {
    for (int i = 0; i < pieces; ++i) {
      hd::reportTriggerEnter(*nozzle, piece());
      // The frame after each piece frees the destroyed object and lets the cleaner react to the
      // new count before the next one arrives.
      frames(1);
    }
  }
  // Counts the matching lines instead of stopping at the first, so a finish that ran twice would
  // show as 2.
  int logged(const std::string& text) {
    int n = 0;
    for (const auto& l : e().log().captured())
      if (l.text == text) ++n;
    return n;
  }

  hd::GameObject* donePanel = nullptr;
  hd::GameObject* overlay = nullptr;
  hd::Collider* nozzle = nullptr;
  hd::AudioSource* sound = nullptr;
  VacumeCleaner* cleaner = nullptr;
  std::vector<int> counts;  // what onGarbageCounted passed, in order
  int doneHeard = 0;
  int made = 0;
};

TEST_F(VacuumTest, APieceIsSuckedUpCountedAndAcknowledged) {
  hd::Collider& trash = piece();
  hd::GameObject* object = trash.gameObject();
  const std::string name = object->name();  // the object is freed at the end of the frame
  hd::reportTriggerEnter(*nozzle, trash);
  EXPECT_TRUE(object->isDestroyed());
  EXPECT_EQ(lastCount(), 1);
  EXPECT_EQ(cleaner->ValueCheck, 0) << "the check holds the count from before the piece";
  EXPECT_TRUE(sound->isPlaying());
  frames(1);
  EXPECT_EQ(e().findByName(name, true), nullptr);
}

TEST_F(VacuumTest, OtherTagsAreNeitherCountedNorDestroyed) {
  // "wasteted" differs from the accepted tag only in case, which shows that the comparison is
  // exact.
  for (const char* tag : {"Untagged", "Player", "wasteted", "Wasted", "Dir"}) {
    SCOPED_TRACE(tag);
    hd::Collider& other = piece(tag);
    hd::reportTriggerEnter(*nozzle, other);
    frames(1);
    EXPECT_FALSE(other.gameObject()->isDestroyed());
    EXPECT_EQ(lastCount(), 0);
    EXPECT_FALSE(sound->isPlaying());
  }
}

TEST_F(VacuumTest, APieceTouchedTwiceInOneFrameCountsOnce) {
  hd::Collider& trash = piece();
  hd::reportTriggerEnter(*nozzle, trash);
  // No frame runs in between, so the object still exists but is already marked destroyed, and the
  // second contact must see that.
  hd::reportTriggerEnter(*nozzle, trash);
  EXPECT_EQ(lastCount(), 1);
}

TEST_F(VacuumTest, TenPiecesAreNotEnough) {
  suck(10);
  frames(240);
  EXPECT_EQ(lastCount(), 10);
  // ValueCheck trails the count by one, so ten pieces leave it at 9 and the finish has not been
  // reached.
  EXPECT_EQ(cleaner->ValueCheck, 9);
  EXPECT_EQ(logged("Garbage is Done"), 0);
  EXPECT_FALSE(donePanel->activeSelf());
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(cleaner->isInvoking("GarbageDone"));
}

TEST_F(VacuumTest, TheEleventhPieceFinishesTheTaskAndTheDispatcherGoesOnThreeSecondsLater) {
  suck(10);
  // Reported without suck(), so the count can be checked at once and the finish one frame later.
  hd::reportTriggerEnter(*nozzle, piece());
  EXPECT_EQ(lastCount(), 11);
  frames(1);
  EXPECT_EQ(logged("Garbage is Done"), 1);
  EXPECT_TRUE(donePanel->activeSelf());
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(cleaner->isInvoking("GarbageDone"));
  // Three seconds are 180 frames. At 179 frames after the piece the event must still be silent,
  // and by 181 it must have been heard once.
  frames(178);
  EXPECT_EQ(doneHeard, 0) << "heard early";
  frames(2);
  EXPECT_FALSE(cleaner->isInvoking("GarbageDone"));
  EXPECT_EQ(doneHeard, 1);
}

TEST_F(VacuumTest, PiecesAfterTheFinishStillCountButFinishNothingMore) {
  suck(11);
  frames(200);
  ASSERT_EQ(logged("Garbage is Done"), 1);
  // Both objects are put back to their state before the finish, so a second finish would be
  // visible as a change.
  donePanel->setActive(false);
  overlay->setActive(true);
  const std::size_t soundsBefore = engine_->audio().started.size();
  suck(3);
  frames(200);
  EXPECT_EQ(lastCount(), 14);
  // Each of the three late pieces still starts its own sound, although the task is over.
  EXPECT_EQ(engine_->audio().started.size(), soundsBefore + 3);
  EXPECT_EQ(logged("Garbage is Done"), 1);
  EXPECT_FALSE(donePanel->activeSelf());
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(cleaner->isInvoking("GarbageDone"));
  EXPECT_EQ(doneHeard, 1);
}

TEST_F(VacuumTest, EachPieceReportsTheCountSoFar) {
  suck(3);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cleaner->ValueCheck, 2);
}

TEST_F(VacuumTest, WithoutAnyoneWiredAPieceIsStillSuckedUpAndTheTaskStillFinishes) {
  cleaner->onGarbageCounted.removeAllListeners();
  cleaner->onGarbageDone.removeAllListeners();
  // The panel is removed along with the listeners, so the finish has to cope with a null panel and
  // still hide the overlay.
  cleaner->TaskDonePanel = nullptr;
  hd::Collider& trash = piece();
  hd::reportTriggerEnter(*nozzle, trash);
  EXPECT_TRUE(trash.gameObject()->isDestroyed());
  EXPECT_EQ(cleaner->ValueCheck, 0);
  // With the piece above this makes eleven, the number that finishes the task.
  suck(10);
  frames(200);
  EXPECT_EQ(logged("Garbage is Done"), 1);
  EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
