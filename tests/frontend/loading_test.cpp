// The stand-alone loading screen, the dot animation and the keep-alive marker.
#include "frontend/Loading.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "frontend/DontDestroy.hpp"
#include "frontend/LoadingImage.hpp"
#include "frontend/LoadingManager.hpp"
#include "tests/frontend/boot_fixture.hpp"

namespace hd::test {
namespace {

// Runs the loading screen, the row of dots, the overlay instance and the keep-alive marker frame
// by frame, with scenes and objects built in code. The loading scene's builder wires a slider and
// a label into the loader and keeps pointers to them for the test. Time moves only when a test
// runs frames, 60 to the second, so the moment of a scene switch or a new dot can be checked to
// the frame. A start value for the bar has to be set before the loading scene is loaded.
class LoadingTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    scene("LoadingScreen", [this](Engine& en) {
      GameObject* canvas = en.createObject("Canvas");
      slider = en.createObject("Bar", canvas)->addComponent<Slider>();
      // Read when the scene is built, so a test that wants a full bar sets startValue before
      // calling loadNow.
      slider->setValueWithoutNotify(startValue);
      text = en.createObject("Percent", canvas)->addComponent<Text>();
      Loading* l = en.createObject("Loader")->addComponent<Loading>();
      l->LoadingSlider = slider;
      l->LoadingText = text;
    });
    scene("Menu");
  }
  bool logged(const std::string& line) {
    for (const LogLine& l : e().log().captured())
      if (l.text == line) return true;
    return false;
  }
  Slider* slider = nullptr;
  Text* text = nullptr;
  float startValue = 0;
};

TEST_F(LoadingTest, AQuickLoadWaitsForTheBarWhichFillsInTenSeconds) {
  ASSERT_EQ(e().scenes().loadNow("LoadingScreen"), "");
  frames(2);
  EXPECT_TRUE(logged("Pro :0"));
  seconds(5);
  // One of the first two frames is spent waiting, so 301 frames have filled the bar: 301 / 60 *
  // 0.1 is about 0.502, within the tolerance and still 50% as text.
  EXPECT_NEAR(slider->value(), 0.5, 0.005);
  EXPECT_EQ(text->text, "<size=30>50%</size>");
  // The load was ready after its first frame; the switch comes in the frame the bar fills.
  int frame = 2 + 300;
  // The scene name is tested before the slider is read, because the slider belongs to the loading
  // scene and must not be touched after the switch. The limit of 700 ends the loop if the switch
  // does not come.
  while (sceneName() == "LoadingScreen" && frame < 700) {
    EXPECT_LT(slider->value(), 1.0f);
    frames(1);
    ++frame;
  }
  EXPECT_EQ(sceneName(), "Menu");
  EXPECT_NEAR(frame, 601, 1);  // 1 frame of waiting, then 600 frames of 1/60 s at 0.1 per second
}

TEST_F(LoadingTest, AFullBarWaitsForTheLoadToBeReady) {
  startValue = 1;
  ASSERT_EQ(e().scenes().loadNow("LoadingScreen"), "");
  frames(2);  // the load starts in the second frame and is ready only at that frame's end
  EXPECT_EQ(sceneName(), "LoadingScreen");
  frames(1);
  EXPECT_EQ(sceneName(), "Menu");
}

TEST_F(LoadingTest, PercentTextRoundsToAWholeNumber) {
  struct Case {
    float value;
    const char* text;
  };
  // The value 0.125 is exact in binary, so it gives a true half, 12.5, which must go up to 13;
  // rounding halves to even would give 12. Near the ends, 0.4 goes down to 0 and 99.6 goes up to
  // 100.
  const Case cases[] = {{0, "<size=30>0%</size>"},      {0.004f, "<size=30>0%</size>"},
                        {0.125f, "<size=30>13%</size>"}, {0.996f, "<size=30>100%</size>"},
                        {0.5f, "<size=30>50%</size>"},   {1, "<size=30>100%</size>"}};
  for (const Case& c : cases) EXPECT_EQ(Loading::percentText(c.value), c.text) << c.value;
}

class LoadingImageTest : public BootTest {
 protected:
  LoadingImage* make(int dotCount) {
    GameObject* row = e().createObject("Dots");
    for (int i = 0; i < dotCount; ++i) dots.push_back(e().createObject("Dot" + std::to_string(i), row));
    LoadingImage* image = row->addComponent<LoadingImage>();
    // Handed over after the component is added but before a frame runs, which is when the
    // animation starts.
    image->Dots = dots;
    return image;
  }
  std::vector<bool> shown() {
    std::vector<bool> out;
    for (GameObject* d : dots) out.push_back(d->activeSelf());
    return out;
  }
  std::vector<GameObject*> dots;
};

TEST_F(LoadingImageTest, DotsAppearOneByOneEveryHalfSecondThenAllGoAndTheFirstReturns) {
  make(3);
  struct Step {
    int frame;  // frames run so far; the animation starts in frame 1
    std::vector<bool> shown;
  };
  // Half a second is 30 frames, so changes fall on frames 31, 61 and 91, and the rows just before
  // them check that nothing comes early. At frame 91 the row clears and the first dot is back
  // within the same frame, so the cycle repeats every 90 frames: 121, 151, 181.
  const Step steps[] = {
      {1, {true, false, false}},  {30, {true, false, false}}, {31, {true, true, false}},
      {60, {true, true, false}},  {61, {true, true, true}},   {90, {true, true, true}},
      {91, {true, false, false}}, {121, {true, true, false}}, {151, {true, true, true}},
      {181, {true, false, false}},
  };
  int ran = 0;
  for (const Step& s : steps) {
    // The table counts frames from the start, so only the difference is run: from 31 to 60 that is
    // 29.
    frames(s.frame - ran);
    ran = s.frame;
    EXPECT_EQ(shown(), s.shown) << "after frame " << s.frame;
  }
}

TEST_F(LoadingImageTest, EmptyListEndsAtOnce) {
  make(0);
  frames(1);
  // With no dots to show, the routine must finish instead of staying among the running ones.
  EXPECT_EQ(e().routines().count(), 0u);
}

class LoadingManagerTest : public BootTest {
 protected:
  LoadingManager* make(const std::string& name) { return e().createObject(name)->addComponent<LoadingManager>(); }
};

// A scene's overlay is the one other code reaches; an older overlay going away leaves it be.
TEST_F(LoadingManagerTest, TheInstanceGoesWithItsOwnObjectOnly) {
  LoadingManager* older = make("OlderOverlay");
  frames(1);
  ASSERT_EQ(LoadingManager::instance, older);
  LoadingManager* newer = make("NewerOverlay");
  frames(1);
  ASSERT_EQ(LoadingManager::instance, newer);
  // The instance already points at the newer overlay, so the older one must not clear it on its
  // way out.
  e().destroy(older->gameObject());
  frames(1);
  EXPECT_EQ(LoadingManager::instance, newer);
  e().destroy(newer->gameObject());
  frames(1);
  EXPECT_EQ(LoadingManager::instance, nullptr);
}

class DontDestroyTest : public BootTest {};

TEST_F(DontDestroyTest, MarkedObjectAndItsWholeRootSurviveLoadsFromTheirFirstFrame) {
  scene("First", [](Engine& en) {
    GameObject* services = en.createObject("Services");
    // The marker sits on a child, yet its parent must survive the load as well; keeping the child
    // alone would lose the parent.
    en.createObject("Ads", services)->addComponent<DontDestroy>();
    en.createObject("Scenery");
  });
  scene("Second");
  ASSERT_EQ(e().scenes().loadNow("First"), "");
  frames(1);
  // The switch is checked after one more frame, so the marker has had just a single frame in which
  // to take effect.
  e().scenes().loadScene("Second");
  frames(1);
  ASSERT_EQ(sceneName(), "Second");
  GameObject* services = e().findByName("Services", true);
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(services->keepAlive());
  EXPECT_NE(e().findByName("Ads", true), nullptr);
  EXPECT_EQ(e().findByName("Scenery", true), nullptr);
}

TEST_F(DontDestroyTest, AnObjectThatNeverStartedIsNotKept) {
  // Disabled while the scene is being built, so the component does not start and its object goes
  // with the scene.
  scene("First", [](Engine& en) { en.createObject("Ads", nullptr)->addComponent<DontDestroy>()->setEnabled(false); });
  scene("Second");
  ASSERT_EQ(e().scenes().loadNow("First"), "");
  frames(1);
  e().scenes().loadScene("Second");
  frames(1);
  EXPECT_EQ(e().findByName("Ads", true), nullptr);
}

}  // namespace
}  // namespace hd::test
