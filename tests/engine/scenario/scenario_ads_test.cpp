// The scenario commands that steer the sandbox ad network (`ads ...`, `expect ad`), run
// against a small behaviour that uses the network the way the game's ad components do.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ads_sdk/ads_service.hpp"
#include "tests/engine/scenario/scenario_fixture.hpp"

namespace hd::test {
namespace {

// Initialises the network, keeps one rewarded ad loaded for `Unit`, and counts what happens.
class AdBox : public Behaviour {
 public:
  std::string Unit = "box/rewarded";
  // Set when the network answers, whatever the answer says, because the callback ignores the
  // status it is given. InitThrew records the other ending, and while initialisation is held both
  // stay false.
  bool Initialized = false;
  bool InitThrew = false;
  bool Loaded = false;
  int Rewards = 0;
  int Closes = 0;
  int Failures = 0;
  int Pauses = 0;
  int Resumes = 0;
  std::string AppState;

  // The callbacks hold the component's handle, not this, and look the component up again when they
  // run. The network may answer after the box is gone; the cast then gives null and nothing is
  // touched.
  void start() override {
    try {
      engine().service<hd::AdsService>().initialize([h = handle()](const InitializationStatus&) {
        if (auto* self = dynamic_cast<AdBox*>(Component::fromHandle(h))) self->Initialized = true;
      });
    } catch (const AdsInitError&) {
      // The exception is only noted. start() still goes on to subscribe and to request an ad.
      InitThrew = true;
    }
    engine().service<hd::AdsService>().subscribeAppState([h = handle()](hd::AppState s) {
      if (auto* self = dynamic_cast<AdBox*>(Component::fromHandle(h)))
        self->AppState = s == hd::AppState::Background ? "background" : "foreground";
    });
    Load();
  }
  void onApplicationPause(bool paused) override { ++(paused ? Pauses : Resumes); }

  // Loaded drops at once and rises again only when an ad arrives; a failed load hands over no ad
  // and returns early. The ad member is not cleared, so an ad loaded earlier stays available to
  // Show until a new one replaces it.
  void Load() {
    Loaded = false;
    RewardedAd::load(Unit, AdRequest{}, [h = handle()](std::shared_ptr<RewardedAd> loaded, std::optional<AdError>) {
      auto* self = dynamic_cast<AdBox*>(Component::fromHandle(h));
      if (!self || !loaded) return;
      self->ad = loaded;
      self->Loaded = true;
      // The handlers capture the handle and not the loaded pointer. An ad whose own handlers held
      // a shared_ptr to it would keep itself alive for good.
      loaded->onAdFullScreenContentClosed += [h] {
        if (auto* box = dynamic_cast<AdBox*>(Component::fromHandle(h))) ++box->Closes;
      };
      loaded->onAdFullScreenContentFailed += [h](const AdError&) {
        if (auto* box = dynamic_cast<AdBox*>(Component::fromHandle(h))) ++box->Failures;
      };
    });
  }
  // Does nothing until an ad has been loaded. It does not request the next one either, so a script
  // that wants another calls Load.
  void Show() {
    if (!ad) return;
    ad->show([h = handle()](const Reward&) {
      if (auto* self = dynamic_cast<AdBox*>(Component::fromHandle(h))) ++self->Rewards;
    });
  }

 private:
  std::shared_ptr<RewardedAd> ad;
};

ScenarioSetup adBoxSetup() {
  // The type registry is global to the process while this function runs for every script, so the
  // flag keeps AdBox from being registered twice.
  static bool registered = false;
  if (!registered) {
    registered = true;
    TypeRegistry::global().add<AdBox>("AdBox").base<Component>()
        .field("Unit", &AdBox::Unit).field("Initialized", &AdBox::Initialized).field("InitThrew", &AdBox::InitThrew)
        .field("Loaded", &AdBox::Loaded).field("Rewards", &AdBox::Rewards).field("Closes", &AdBox::Closes)
        .field("Failures", &AdBox::Failures).field("Pauses", &AdBox::Pauses).field("Resumes", &AdBox::Resumes)
        .field("AppState", &AdBox::AppState)
        .method("Load", &AdBox::Load).method("Show", &AdBox::Show);
  }
  ScenarioSetup setup = labSetup();
  // This assignment replaces the Lab's own preparation, so the Lab's is called first inside it and
  // the Ads scene is added after. The scene's builder returns an empty string to report success.
  setup.prepareEngine = [](Engine& e) {
    labSetup().prepareEngine(e);
    e.scenes().registerScene("Ads", [](Engine& en, Scene&) {
      en.createObject("Box")->addComponent<AdBox>();
      return std::string();
    });
  };
  setup.bootScene = "Ads";
  return setup;
}

class ScenarioAdsTest : public ScenarioTest {
 protected:
  // Gives back the failures of one script run. An empty list means that every expectation in the
  // script held.
  Failures runAds(const std::string& script) { return run(script, adBoxSetup()); }
};

TEST_F(ScenarioAdsTest, InitSetsHowTheNetworksInitialisationEnds) {
  EXPECT_EQ(runAds("boot\nframes 2\nexpect AdBox.Initialized true\n"), Failures{});
  EXPECT_EQ(runAds("ads init fail\nboot\nframes 2\nexpect AdBox.Initialized true\n"), Failures{});
  EXPECT_EQ(runAds("ads init throw\nboot\nframes 2\nexpect AdBox.InitThrew true\nexpect AdBox.Initialized false\n"),
            Failures{});
  // Held initialisation gives no answer even after 60 frames. Switching to ok releases the waiting
  // request within one frame, with no second call to initialize.
  EXPECT_EQ(runAds("ads init hold\nboot\nframes 60\nexpect AdBox.Initialized false\n"
                   "ads init ok\nframes 1\nexpect AdBox.Initialized true\n"),
            Failures{});
}

TEST_F(ScenarioAdsTest, FillIsSetByDefaultAndPerUnitByTextOrByPathWithADelay) {
  EXPECT_EQ(runAds("ads default nofill\nboot\nframes 5\nexpect AdBox.Loaded false\n"), Failures{});
  // A rule for one unit beats the default, whichever answer the default gives. Both are set before
  // boot because the box asks for its ad as soon as it starts.
  EXPECT_EQ(runAds("ads default nofill\nads unit \"box/rewarded\" fill\nboot\nframes 2\nexpect AdBox.Loaded true\n"),
            Failures{});
  EXPECT_EQ(runAds("boot\nads unit AdBox.Unit nofill\nframes 2\nexpect AdBox.Loaded false\n"), Failures{});
  // The padded text shows that a unit read through a path is trimmed: the rule is stored for
  // box/slow, which is the name the box then loads. With a delay of 2 seconds, the ad is still
  // missing at 1.9 and there at 1.9 + 0.1 = 2.0.
  EXPECT_EQ(runAds("boot\nset AdBox.Unit \"  box/slow \"\nads unit AdBox.Unit fill after 2\n"
                   "set AdBox.Unit \"box/slow\"\nframes 1\ncall AdBox.Load\n"
                   "seconds 1.9\nexpect AdBox.Loaded false\nseconds 0.1\nexpect AdBox.Loaded true\n"),
            Failures{});
}

TEST_F(ScenarioAdsTest, RewardAndCloseActOnTheAdOnScreenWithItsPauseAndResumeNotices) {
  // Without autoclose the ad stays up until the script closes it. It counts as showing right after
  // Show, but the pause notice is looked for only after a frame.
  EXPECT_EQ(runAds("ads autoclose off\nboot\nframes 2\n"
                   "expect ad none\ncall AdBox.Show\nexpect ad showing\nframes 1\n"
                   "expect AdBox.Pauses 1\nads reward\nads close\nexpect ad none\nframes 1\n"
                   "expect AdBox.Rewards 1\nexpect AdBox.Closes 1\nexpect AdBox.Resumes 1\n"),
            Failures{});
}

TEST_F(ScenarioAdsTest, AutocloseClosesAnOpenedAdAtTheNextFrameWithoutReward) {
  // The first frame after Show opens the ad and the second closes it, hence showing after one and
  // none after two.
  EXPECT_EQ(runAds("boot\nframes 2\ncall AdBox.Show\nframes 1\nexpect ad showing\nframes 1\nexpect ad none\n"
                   "expect AdBox.Closes 1\nexpect AdBox.Rewards 0\nexpect AdBox.Resumes 1\n"),
            Failures{});
}

TEST_F(ScenarioAdsTest, FailopenMakesTheShownAdFailInsteadOfOpening) {
  // failopen has to come between Show and the next frame. The ad then never opens, so no pause is
  // counted.
  EXPECT_EQ(runAds("boot\nframes 2\ncall AdBox.Show\nads failopen\nexpect ad none\nframes 1\n"
                   "expect AdBox.Failures 1\nexpect AdBox.Pauses 0\n"),
            Failures{});
}

TEST_F(ScenarioAdsTest, AnAdThatCountsAsShowingCanBeClosedOrRewardedAtOnce) {
  // No frame runs between Show and the two commands, yet the pause, reward, close and resume are
  // each counted once by the end of the next frame.
  EXPECT_EQ(runAds("ads autoclose off\nboot\nframes 2\ncall AdBox.Show\nexpect ad showing\nads reward\nads close\n"
                   "expect ad none\nframes 1\nexpect AdBox.Pauses 1\nexpect AdBox.Rewards 1\n"
                   "expect AdBox.Closes 1\nexpect AdBox.Resumes 1\n"),
            Failures{});
}

TEST_F(ScenarioAdsTest, ActingWithoutASuitableAdStopsTheScriptWithTheReason) {
  struct Case {
    const char* script;
    const char* failure;
  };
  const Case cases[] = {
      {"boot\nads close\n", "2: ads close: no full-screen ad is on screen"},
      {"boot\nads reward\n", "2: ads reward: no full-screen ad is on screen"},
      {"ads autoclose off\nboot\nframes 2\ncall AdBox.Show\nframes 1\nads failopen\n",
       "6: ads failopen: the ad on screen has already opened"},
      {"boot\nads unit AdBox.Rewards fill\n", "2: ads unit: AdBox.Rewards is 0, not a text"},
      {"boot\nset AdBox.Unit \" \"\nads unit AdBox.Unit fill\n", "3: ads unit: AdBox.Unit is empty, not an ad unit"},
  };
  for (const Case& c : cases) EXPECT_EQ(runAds(c.script), Failures{c.failure}) << c.script;
}

TEST_F(ScenarioAdsTest, ExpectAdSaysWhatIsOnScreen) {
  EXPECT_EQ(runAds("boot\nexpect ad showing\nframes 2\ncall AdBox.Show\nexpect ad none\n"),
            (Failures{"2: expected ad showing got no ad showing",
                      "5: expected ad none got rewarded ad \"box/rewarded\" showing"}));
}

TEST_F(ScenarioAdsTest, PauseAndResumeAlsoReachTheNetworksAppStateNotices) {
  // The frame before pause lets the box start and subscribe. AppState is filled by that
  // subscription, not by onApplicationPause.
  EXPECT_EQ(runAds("boot\nframes 1\npause\nframes 1\nexpect AdBox.AppState \"background\"\n"
                   "resume\nframes 1\nexpect AdBox.AppState \"foreground\"\n"),
            Failures{});
}

TEST_F(ScenarioAdsTest, TheNetworkAnswersAfterARestartAsItDidBefore) {
  // nofill is set once, before boot. If restart put the default back to fill, the box would have
  // its ad two frames later.
  EXPECT_EQ(runAds("ads default nofill\nads autoclose off\nboot\nframes 2\nexpect AdBox.Loaded false\n"
                   "restart\nframes 2\nexpect AdBox.Loaded false\n"),
            Failures{});
}

}  // namespace
}  // namespace hd::test
