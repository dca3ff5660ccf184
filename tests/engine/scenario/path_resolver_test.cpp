/*
 * Checks how a path written as text, such as Gadget.Scores[2] or @Rig:Animator.state, is parsed,
 * resolved in a loaded scene and then read or written. Paths that begin with a class name start at
 * that class's live instance, and those that begin with @ start at an object found by name. The
 * tests go through one helper that turns text into a target, and take the value, the object or the
 * error message from there. Gadget::instance and Gadget::Touched are static and outlive an engine,
 * so set-up calls resetProcessState before it builds the next one.
 */
#include "engine/scenario/path_resolver.hpp"

#include <gtest/gtest.h>

#include "engine/scenario/script_error.hpp"
#include "tests/engine/scenario/scenario_fixture.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd::test {
namespace {

// The Lab scene loaded in a fresh engine, and paths resolved in it.
class LabPaths : public ::testing::Test {
 protected:
  // loadNow answers with an error text that is empty on success. A fatal failure in SetUp keeps
  // the test body from running, so no test goes on without its scene.
  void SetUp() override {
    registerScenarioTestTypes();
    resetProcessState();
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    engine_ = hd::makeEngine(cfg);
    labSetup().prepareEngine(*engine_);
    ASSERT_EQ(engine_->scenes().loadNow("Lab"), "");
  }
  void TearDown() override { engine_.reset(); }

  // A path that does not parse throws a plain runtime_error, not a ScriptError. failure() does not
  // catch that, so a mistyped path in a test shows up as a stray exception instead of passing for
  // a resolution error.
  Target resolve(const std::string& text) {
    std::string error;
    auto p = parsePath(text, error);
    if (!p) throw std::runtime_error(text + ": " + error);
    return resolvePath(*engine_, *p);
  }
  // slot is optional, and value() throws when the target has none. Tests that want the object or
  // component itself call resolve() instead.
  Value read(const std::string& text) { return resolve(text).slot.value().get(); }
  // Returns a fixed word when nothing is thrown, so a path that resolves against expectation fails
  // the comparison with a readable text.
  std::string failure(const std::string& text) {
    try {
      resolve(text);
    } catch (const ScriptError& e) {
      return e.what();
    }
    return "resolved";
  }
  // The second argument lets inactive objects be found as well. The tests need that for Spare,
  // which starts inactive and is used without a null check.
  GameObject* object(const char* name) { return engine_->findByName(name, true); }

  std::unique_ptr<Engine> engine_;
};

TEST_F(LabPaths, EveryFormNamesWhatItShould) {
  EXPECT_EQ(read("Gadget.Counter").number(), 0);
  EXPECT_EQ(read("Gadget.Title").text(), "gadget");
  EXPECT_EQ(read("Gadget.Scores[2]").number(), 30);
  EXPECT_EQ(read("Gadget.Touched").describe(), "false");
  // A field that holds a component stands for that component's object.
  EXPECT_EQ(resolve("Gadget.Label^").object, object("Canvas"));
  EXPECT_EQ(read("Gadget.Label^.name").text(), "Canvas");
  EXPECT_EQ(read("Gadget.Label:Text.text").text(), "Count 0");
  EXPECT_EQ(read("Gadget.Label.text").text(), "Count 0");  // the member of the component the field held
  EXPECT_EQ(read("Gadget.Label.name").text(), "Label");    // object members come first
  EXPECT_EQ(resolve("Gadget.Items[1]").asObject(), object("Item1"));
  // A listed component is that very component, though its object holds another of its kind.
  EXPECT_EQ(read("Gadget.Captions[1]:Text.text").text(), "second caption");
  EXPECT_EQ(read("Gadget.Captions[0]:Text.text").text(), "first caption");
  EXPECT_EQ(read("Gadget.Captions[1].text").text(), "second caption");
  EXPECT_EQ(read("Gadget.Captions[1]:Component.enabled").describe(), "true");
  EXPECT_EQ(resolve("Gadget.gameObject").object, object("Gadget"));
  EXPECT_EQ(read("Gadget.gameObject.childCount").number(), 1);
  // Child numbers count from zero. Canvas holds Label, Panel, Bar, Name, Go, Locked and Fill in
  // that order, so #3 is Name.
  EXPECT_EQ(resolve("@Gadget/Canvas/#3").object, object("Name"));
  EXPECT_EQ(resolve("@Hint").object, object("Hint"));  // inactive objects are found by name
  // Hint's own flag is on but its parent's is off, so active reads true while activeInHierarchy
  // reads false.
  EXPECT_EQ(read("@Hint^.active").describe(), "false");
  EXPECT_EQ(read("@Hint.activeInHierarchy").describe(), "false");
  EXPECT_EQ(read("@Hint.active").describe(), "true");
  EXPECT_NE(resolve("@Go:Button").component, nullptr);
  EXPECT_EQ(read("@Locked:Button.interactable").describe(), "false");
  EXPECT_EQ(read("@Rig:Animator.Walking").describe(), "false");  // a bool parameter by name
  EXPECT_EQ(read("@Rig:Animator.state").text(), "Idle");
  EXPECT_EQ(read("Animator.Walking").describe(), "false");  // a member of the live instance
  EXPECT_EQ(read("Text.enabled").describe(), "true");
  EXPECT_EQ(read("@Rig:Rigidbody.isKinematic").describe(), "true");
  EXPECT_EQ(read("@Pad:Collider.enabled").describe(), "true");
  EXPECT_EQ(resolve("@Fill:Image.color").slot->kind, SlotKind::Colour);
  EXPECT_EQ(resolve("@Gadget.yaw").slot->kind, SlotKind::Yaw);
}

TEST_F(LabPaths, TheLiveInstanceIsTheStaticPointerElseTheFirstActiveElseTheFirst) {
  const TypeInfo& type = findClass("Gadget");
  Component* main = object("Gadget")->getComponent<Gadget>();
  // Spare starts inactive. Once the pointer is null, Gadget is therefore the only active candidate
  // until the flags are switched below.
  Component* spare = object("Spare")->getComponent<Gadget>();
  EXPECT_EQ(liveInstance(*engine_, type), main);

  Gadget::instance = static_cast<Gadget*>(spare);  // the pointer wins even over an active one
  EXPECT_EQ(liveInstance(*engine_, type), spare);

  Gadget::instance = nullptr;
  EXPECT_EQ(liveInstance(*engine_, type), main);  // the first active one
  object("Gadget")->setActive(false);
  EXPECT_EQ(liveInstance(*engine_, type), main);  // none active: the first one
  object("Spare")->setActive(true);
  EXPECT_EQ(liveInstance(*engine_, type), spare);  // the first active one, later in scene order
}

TEST_F(LabPaths, DestroyedReferencesReadAsNoneAndAreNotFollowed) {
  Gadget* g = object("Gadget")->getComponent<Gadget>();
  engine_->destroy(g->Panel);
  engine_->frame(1.0 / 60);  // the panel is removed at the end of the frame; the field still holds it
  // A path that ends at the dead reference reads as none. One step further has no object to act
  // on, so it raises an error that names the part already walked, Gadget.Panel.
  EXPECT_TRUE(read("Gadget.Panel").isNone());
  EXPECT_EQ(failure("Gadget.Panel.active"), "Gadget.Panel is none (an empty reference)");

  ASSERT_EQ(engine_->scenes().loadNow("Yard"), "");  // the instance pointer now names a destroyed Gadget
  // The static field can be read with no Gadget in the scene, while Counter belongs to an object
  // and so needs a live instance.
  EXPECT_TRUE(read("Gadget.instance").isNone());
  EXPECT_EQ(failure("Gadget.Counter"), "no Gadget is in the loaded scenes (active scene: Yard)");
}

TEST_F(LabPaths, AStepThatDoesNotResolveIsNamed) {
  struct Case {
    const char* path;
    const char* message;
  };
  // Messages give an object by its full path, whatever the script typed: @Canvas/#9 is reported
  // under @Gadget/Canvas. With 7 children there, the valid numbers are 0 to 6.
  const Case cases[] = {
      {"Gizmo.Counter", "no class is registered as 'Gizmo'"},
      {"Gadget.Count", "Gadget has no field 'Count' (fields: Counter, Updates"},
      {"Gadget.Counter.active", "Gadget.Counter is 0, not an object"},
      {"Gadget.Scores[3]", "Gadget.Scores has 3 entries; [3] is past the end"},
      {"Gadget.Counter[0]", "Gadget.Counter is not a list, so [0] does not apply"},
      {"@Nobody", "no object is named 'Nobody'"},
      {"@Gadget/Canvas/Lable", "step '/Lable' does not resolve: @Gadget/Canvas has no child 'Lable' (children: Label, "
                               "Panel, Bar, Name, Go, Locked, Fill)"},
      {"@Canvas/#9", "step '/#9' does not resolve: @Gadget/Canvas has 7 children"},
      {"@Gadget^", "step '^' does not resolve: @Gadget has no parent"},
      {"@Label:Slider", "step ':Slider' does not resolve: @Gadget/Canvas/Label has no Slider (components: Text)"},
      {"@Label:Slidr", "step ':Slidr' does not resolve: no component class is registered as 'Slidr'"},
      {"@Label:Text.txt", "step '.txt' does not resolve: Text has no member 'txt'"},
      {"@Label.text", "step '.text' does not resolve: objects have active, activeInHierarchy"},
      {"@Rig:Animator.Running", "step '.Running' does not resolve: Animator has no member 'Running'"},
  };
  for (const Case& c : cases) {
    std::string got = failure(c.path);
    // rfind from position 0 gives 0 only when the text begins with the message, so this is a
    // prefix test. It lets the table cut off long lists, such as the fields of Gadget after
    // Updates.
    EXPECT_EQ(got.rfind(c.message, 0), 0u) << c.path << "\n  got: " << got;
  }
}

TEST_F(LabPaths, WritesGoThroughTheSameSlots) {
  // set answers with an error text, empty on success. Each write and each read resolves its path
  // anew, so a value read back must have reached the object and not just a held target.
  auto write = [&](const std::string& path, Value v) { return resolve(path).slot.value().set(v); };
  EXPECT_EQ(write("Gadget.Counter", Value(5)), "");
  EXPECT_EQ(read("Gadget.Counter").number(), 5);
  EXPECT_EQ(write("Gadget.Scores[1]", Value(7)), "");
  EXPECT_EQ(read("Gadget.Scores").describe(), "[10, 7, 30]");
  EXPECT_EQ(write("Gadget.Touched", Value(true)), "");
  EXPECT_TRUE(Gadget::Touched);
  // Panel is the parent that kept Hint inactive, so switching it on makes Hint active without
  // touching Hint itself.
  EXPECT_EQ(write("@Panel.active", Value(true)), "");
  EXPECT_TRUE(object("Hint")->activeInHierarchy());
  EXPECT_EQ(write("@Item0.position", Value(Vec3(1, 2, 3))), "");
  EXPECT_EQ(object("Item0")->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(write("@Item0.yaw", Value(-90)), "");
  // Yaw reads back as a positive angle: -90 + 360 = 270.
  EXPECT_NEAR(read("@Item0.yaw").number(), 270, 1e-3);
  EXPECT_EQ(write("@Rig:Animator.Walking", Value(true)), "");
  EXPECT_EQ(write("Gadget.Counter", Value("x")), "expected a whole number, got \"x\"");
  // A read-only slot carries an empty set function, so the test looks at set itself and does not
  // call it.
  EXPECT_FALSE(resolve("@Item0.childCount").slot->set);  // read-only
}

}  // namespace
}  // namespace hd::test
