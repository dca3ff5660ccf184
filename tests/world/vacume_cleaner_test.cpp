// The vacuum cleaner: what it sucks up (only "Wasteted" pieces), how it counts into the task
// dispatcher's GarbageValue, and the one-off finish at the eleventh piece.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_setup.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "world/VacumeCleaner.hpp"
#include "engine/physics/contacts.hpp"

namespace {

class VacuumTest : public hd::test::EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    hd::test::EngineTest::SetUp();
    handler = e().createObject("GameManager")->addComponent<PlayerHandler>();
    handler->Fadedimagecompleted = hidden("TaskDonePanel");
    handler->DummyVacumeclener = hidden("DummyVacumeclener");
    overlay = e().createObject("VacuumCanvas");
    hd::GameObject* o = e().createObject("VacuumNozzle");
    nozzle = o->addComponent<hd::Collider>();
    nozzle->isTrigger = true;
    sound = o->addComponent<hd::AudioSource>();
    cleaner = o->addComponent<VacumeCleaner>();
    cleaner->VacumeCollectSound = o;
    cleaner->Canvas = overlay;
    frames(1);
    ASSERT_EQ(PlayerHandler::Instance, handler);
  }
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
      frames(1);
    }
  }
  int logged(const std::string& text) {
    int n = 0;
    for (const auto& l : e().log().captured())
      if (l.text == text) ++n;
    return n;
  }

  PlayerHandler* handler = nullptr;
  hd::GameObject* overlay = nullptr;
  hd::Collider* nozzle = nullptr;
  hd::AudioSource* sound = nullptr;
  VacumeCleaner* cleaner = nullptr;
  int made = 0;
};

TEST_F(VacuumTest, APieceIsSuckedUpCountedAndAcknowledged) {
  hd::Collider& trash = piece();
  hd::GameObject* object = trash.gameObject();
  const std::string name = object->name();  // the object is freed at the end of the frame
  hd::reportTriggerEnter(*nozzle, trash);
  EXPECT_TRUE(object->isDestroyed());
  EXPECT_EQ(handler->GarbageValue, 1);
  EXPECT_EQ(cleaner->ValueCheck, 0) << "the check holds the count from before the piece";
  EXPECT_TRUE(sound->isPlaying());
  frames(1);
  EXPECT_EQ(e().findByName(name, true), nullptr);
}

TEST_F(VacuumTest, OtherTagsAreNeitherCountedNorDestroyed) {
  for (const char* tag : {"Untagged", "Player", "wasteted", "Wasted", "Dir"}) {
    SCOPED_TRACE(tag);
    hd::Collider& other = piece(tag);
    hd::reportTriggerEnter(*nozzle, other);
    frames(1);
    EXPECT_FALSE(other.gameObject()->isDestroyed());
    EXPECT_EQ(handler->GarbageValue, 0);
    EXPECT_FALSE(sound->isPlaying());
  }
}

TEST_F(VacuumTest, APieceTouchedTwiceInOneFrameCountsOnce) {
  hd::Collider& trash = piece();
  hd::reportTriggerEnter(*nozzle, trash);
  hd::reportTriggerEnter(*nozzle, trash);
  EXPECT_EQ(handler->GarbageValue, 1);
}

TEST_F(VacuumTest, TenPiecesAreNotEnough) {
  suck(10);
  frames(240);
  EXPECT_EQ(handler->GarbageValue, 10);
  EXPECT_EQ(cleaner->ValueCheck, 9);
  EXPECT_EQ(logged("Garbage is Done"), 0);
  EXPECT_FALSE(handler->Fadedimagecompleted->activeSelf());
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(cleaner->isInvoking("GarbageDone"));
}

TEST_F(VacuumTest, TheEleventhPieceFinishesTheTaskAndTheDispatcherGoesOnThreeSecondsLater) {
  suck(10);
  hd::reportTriggerEnter(*nozzle, piece());
  EXPECT_EQ(handler->GarbageValue, 11);
  frames(1);
  EXPECT_EQ(logged("Garbage is Done"), 1);
  EXPECT_TRUE(handler->Fadedimagecompleted->activeSelf());
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(cleaner->isInvoking("GarbageDone"));
  frames(178);
  EXPECT_FALSE(handler->DummyVacumeclener->activeSelf()) << "GarbageCollect ran early";
  frames(2);
  EXPECT_FALSE(cleaner->isInvoking("GarbageDone"));
  EXPECT_TRUE(handler->DummyVacumeclener->activeSelf()) << "GarbageCollect puts the cleaner away";
}

TEST_F(VacuumTest, PiecesAfterTheFinishStillCountButFinishNothingMore) {
  suck(11);
  frames(200);
  ASSERT_EQ(logged("Garbage is Done"), 1);
  handler->Fadedimagecompleted->setActive(false);
  overlay->setActive(true);
  const std::size_t soundsBefore = engine_->audio().started.size();
  suck(3);
  frames(200);
  EXPECT_EQ(handler->GarbageValue, 14);
  EXPECT_EQ(engine_->audio().started.size(), soundsBefore + 3);
  EXPECT_EQ(logged("Garbage is Done"), 1);
  EXPECT_FALSE(handler->Fadedimagecompleted->activeSelf());
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(cleaner->isInvoking("GarbageDone"));
}

TEST_F(VacuumTest, WithoutTheDispatcherAPieceIsStillSuckedUp) {
  e().destroy(handler->gameObject());
  frames(1);
  ASSERT_EQ(PlayerHandler::Instance, nullptr);
  hd::Collider& trash = piece();
  hd::reportTriggerEnter(*nozzle, trash);
  EXPECT_TRUE(trash.gameObject()->isDestroyed());
  EXPECT_EQ(cleaner->ValueCheck, 0);
}

}  // namespace
