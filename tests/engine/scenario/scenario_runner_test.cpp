#include "engine/scenario/scenario_runner.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/scenario/scenario_fixture.hpp"

namespace hd::test {
namespace {

// A plain value must match, while `~` allows a distance: Speed is 1.5, which lies 0.1 from 1.6 and
// so passes with a tolerance of 0.2. References are compared by the object they lead to, so
// `@Gadget/Canvas/#0` equals `@Label` because Label is the first child created under Canvas,
// counting from 0.
TEST_F(ScenarioTest, APassingScriptReportsNothing) {
  EXPECT_EQ(run(R"(
# boot the lab and look around
boot
expect scene Lab
frames 1
expect Gadget.Counter 0
expect Gadget.Title "gadget"
expect Gadget.Speed 1.5
expect Gadget.Speed 1.6 ~ 0.2
expect not Gadget.Speed 2
expect Gadget.Label^.active true
expect Gadget.Panel.active false
expect Gadget.Label:Text.text "Count 0"
expect Gadget.Items[1] @Item1
expect Gadget.Scores[0] 10
expect Gadget.gameObject.name "Gadget"
expect @Gadget/Canvas/#0 @Label
expect @Hint^ @Panel
expect @Fill:Image.color red
expect @Fill:Image.color 1 0 0 1
expect not @Fill:Image.color green
expect @Gadget.position 0 0 0
expect @Rig:Animator.Walking false
expect Gadget.Touched false
expect timescale 1
)"),
            Failures{});
}

TEST_F(ScenarioTest, FailedExpectationsAreRecordedAndTheScriptGoesOn) {
  EXPECT_EQ(run("boot\n"
                "expect Gadget.Counter 2\n"
                "expect Gadget.Title \"widget\"\n"
                "expect not Gadget.Counter 0\n"
                "expect Gadget.Panel.active true\n"
                "expect Gadget.Panel none\n"
                "expect @Fill:Image.color green\n"
                "expect Gadget.Speed 1 ~ 0.25\n"
                "expect scene Yard\n"
                "call Gadget.Increment\n"
                "expect Gadget.Counter 1\n"),
            (Failures{"2: expected 2 got 0", "3: expected \"widget\" got \"gadget\"", "4: expected not 0 got 0",
                      "5: expected true got false", "6: expected none got @Panel",
                      "7: expected green got 1 0 0 1", "8: expected 1 ~ 0.25 got 1.5",
                      "9: expected scene Yard got scene Lab"}));
}

// Counter is 0 in the scripts that boot, so the closing `expect Gadget.Counter 5` would add a
// second failure if the runner went past the bad line. A list with one entry thus checks both the
// message and the stop.
TEST_F(ScenarioTest, OtherFailuresStopTheScriptAtTheirLine) {
  EXPECT_EQ(run("boot\nexpect Gadget.Countr 1\nexpect Gadget.Counter 5\n"),
            Failures{"2: expect: Gadget has no field 'Countr' (fields: Counter, Updates, Pauses, Speed, Watched, "
                     "Title, Typed, Slid, Label, Panel, Bar, NameField, ...)"});
  EXPECT_EQ(run("boot\nclick @Gadget/Canvas/Goo\nexpect Gadget.Counter 5\n"),
            Failures{"2: click: step '/Goo' does not resolve: @Gadget/Canvas has no child 'Goo' (children: Label, "
                     "Panel, Bar, Name, Go, Locked, Fill)"});
  EXPECT_EQ(run("scene Garden\nexpect Gadget.Counter 5\n"),
            Failures{"1: scene: no scene is named 'Garden' (scenes: Lab, Yard)"});
  // A scene name that was never registered counts as an error in the script and ends it, unlike
  // `expect scene Yard` in Lab, where the name is known and only the expectation fails.
  EXPECT_EQ(run("boot\nexpect scene Garden\nexpect Gadget.Counter 5\n"),
            Failures{"2: expect scene: no scene is named 'Garden'"});
  EXPECT_EQ(run("expect Gadget.Counter 0\n"),
            Failures{"1: expect: no Gadget is in the loaded scenes (active scene: none)"});
}

TEST_F(ScenarioTest, SyntaxErrorsAreAllReportedAndNothingRuns) {
  EXPECT_EQ(run("boot\ncall Gadget.Explode\nfrmes 2\nexpect Gadget.Counter\n"),
            (Failures{"3: unknown command 'frmes'", "4: expect: a value is missing at the end of the line"}));
}

TEST_F(ScenarioTest, ExceptionsFromGameCodeAreReportedAtTheLine) {
  EXPECT_EQ(run("boot\ncall Gadget.Explode\nexpect Gadget.Counter 5\n"),
            Failures{"2: call: the game failed: the gadget exploded"});
  // The set-up fails before any script line is reached, so the message has no line number; run()
  // also drops the blank that is left in its place.
  ScenarioSetup broken = labSetup();
  broken.prepareEngine = [](Engine&) { throw std::runtime_error("no content"); };
  EXPECT_EQ(run("boot\n", broken), Failures{"the game's set-up failed: no content"});
}

// Add takes an int and Say a string, so the same command has to convert its arguments to the
// parameter types of the registered method. Counter 4 and the log line show that both values
// arrived.
TEST_F(ScenarioTest, CallFindsTheOperationByNameAndArgumentCount) {
  EXPECT_EQ(run("boot\ncall Gadget.Add 4\ncall Gadget.Say \"hello there\"\nexpect Gadget.Counter 4\n"
                "expect log info \"hello there\"\n"),
            Failures{});
  EXPECT_EQ(run("boot\ncall Gadget.Add\n"), Failures{"2: call: Gadget.Add takes 1 argument(s), not 0"});
  EXPECT_EQ(run("boot\ncall Gadget.Add \"four\"\n"),
            Failures{"2: call: Gadget.Add: expected a whole number, got \"four\""});
  // Only the start of the message is compared, since rfind with position 0 can match nowhere else.
  // The rest of the operation list may then change without breaking this check, but the first
  // three names must stay in registration order.
  EXPECT_EQ(run("boot\ncall Gadget.Fly\n").at(0).rfind("2: call: Gadget has no operation 'Fly' (operations: Increment, "
                                                       "Add, Say",
                                                       0),
            0u);
}

// While the static pointer is set, `Gadget.` means the object it points to, even the inactive
// Spare: Add 3 gives Spare 3 and leaves the first gadget at 0. With the pointer at none, the
// runner falls back to a Gadget in the scene, and Add 1 reaches the one on @Gadget.
TEST_F(ScenarioTest, TheLiveInstanceFollowsTheStaticPointer) {
  EXPECT_EQ(run("boot\nset Gadget.instance @Spare\ncall Gadget.Add 3\nexpect @Spare:Gadget.Counter 3\n"
                "expect @Gadget:Gadget.Counter 0\nset Gadget.instance none\ncall Gadget.Add 1\n"
                "expect @Gadget:Gadget.Counter 1\n"),
            Failures{});
}

// At the default frame time one second is 60 frames, so 10 + 60 = 70 updates; at 0.1 s it is 10
// more, making 80. 1000 s at 0.0166666 s comes to 60000.24 frames, and the total of 60080 requires
// exactly 60000 of them, so the small remainder must not add a frame.
TEST_F(ScenarioTest, FramesAndSecondsCountFrameTime) {
  EXPECT_EQ(run("boot\nframes 10\nexpect Gadget.Updates 10\nseconds 1\nexpect Gadget.Updates 70\n"
                "dt 0.1\nseconds 1\nexpect Gadget.Updates 80\n"
                "dt 0.0166666\nseconds 1000\nexpect Gadget.Updates 60080\n"),
            Failures{});
  // 1001 / 0.001 is 1001000 frames, above the limit of 1000000. The length is refused before any
  // frame runs, and no scene is needed to get this error.
  EXPECT_EQ(run("dt 0.001\nseconds 1001\n"),
            Failures{"2: seconds: 1001 seconds at a frame time of 0.001 s is over the limit of 1000000 frames"});
}

// `seconds` counts unscaled frame time. At half speed 2 s adds 1 s to Watched, and the single
// frame before it adds at most 1/120 s, which the tolerance of 0.01 covers. At timescale 0 the 2 s
// delayed call stays pending through 5 s of frames, then fires once 2 s pass at normal speed.
TEST_F(ScenarioTest, TimescaleSlowsScaledTimeOnly) {
  EXPECT_EQ(run("boot\ntimescale 0.5\nexpect timescale 0.5\nframes 1\nseconds 2\nexpect Gadget.Watched 1 ~ 0.01\n"
                "timescale 0\ncall Gadget.StartCountdown\nseconds 5\nexpect Gadget.Counter 0\n"
                "expect invoking Gadget.Ping true\ntimescale 1\nseconds 2\nexpect Gadget.Counter 99\n"
                "expect invoking Gadget.Ping false\n"),
            Failures{});
}

// The countdown fires after 2 s, about 120 updates, well inside the bound of 3 s. The second
// `until` finds its expectation already true and must run no frames, so Updates is still near 120
// afterwards.
TEST_F(ScenarioTest, UntilRunsFramesUntilTheExpectationHoldsAndIsBounded) {
  EXPECT_EQ(run("boot\ncall Gadget.StartCountdown\nuntil Gadget.Counter 99 within 3\nexpect Gadget.Updates 120 ~ 1\n"
                "until Gadget.Counter 99\nexpect Gadget.Updates 120 ~ 1\n"),
            Failures{});
  // Running out of time is a hard stop, so the last line leaves no entry of its own. The message
  // gives the last value seen.
  EXPECT_EQ(run("boot\nuntil Gadget.Counter 5 within 0.5\nexpect Gadget.Counter 5\n"),
            Failures{"2: until: expected Gadget.Counter 5 within 0.5 s, got 0"});
  // A path that does not resolve counts as not yet true rather than as an immediate error; its
  // reason takes the place of the value once the time is up.
  EXPECT_EQ(run("boot\nuntil @Nothing.active true within 0.1\n"),
            Failures{"2: until: expected @Nothing.active true within 0.1 s, got no object is named 'Nothing'"});
  // A path that only resolves later is waited for.
  EXPECT_EQ(run("boot\ncall Gadget.GoYard\nuntil @Gate.active true within 1\nexpect scene Yard\n"), Failures{});
}

// Go also adds 10 on pointer down, so Counter 2 after two clicks shows that `click` fires onClick
// alone. The cases that follow each take away one thing a click needs: an interactable button, a
// Button at all, active parents, an enabled component, and a path that leads to an object.
TEST_F(ScenarioTest, ClicksFollowTheButtonsRules) {
  EXPECT_EQ(run("boot\nclick @Go\nclick @Go\nexpect Gadget.Counter 2\nexpect Gadget.Label.text \"Count 2\"\n"),
            Failures{});
  EXPECT_EQ(run("boot\nclick @Locked\n"), Failures{"2: click: @Gadget/Canvas/Locked's Button is not interactable"});
  EXPECT_EQ(run("boot\nclick @Label\n"), Failures{"2: click: @Gadget/Canvas/Label has no Button"});
  EXPECT_EQ(run("boot\nset @Canvas.active false\nclick @Go\n"),
            Failures{"3: click: @Gadget/Canvas/Go is not active in the hierarchy"});
  EXPECT_EQ(run("boot\nset @Go:Button.enabled false\nclick @Go\n"),
            Failures{"3: click: @Gadget/Canvas/Go's Button is disabled"});
  EXPECT_EQ(run("boot\nclick Gadget.Counter\n"), Failures{"2: click: Gadget.Counter is 0, not an object"});
}

// `down` fires onPointerDown, which is bound to Add with the argument 10, and leaves the button
// pressed until `up`. Releasing a button that is not pressed is an error, so a script cannot pass
// with a forgotten `down`.
TEST_F(ScenarioTest, PointerDownAndUpPressAndRelease) {
  EXPECT_EQ(run("boot\ndown @Go\nexpect @Go:Button.pressed true\nexpect Gadget.Counter 10\nup @Go\n"
                "expect @Go:Button.pressed false\n"),
            Failures{});
  EXPECT_EQ(run("boot\nup @Go\n"),
            Failures{"2: up: @Gadget/Canvas/Go's Button is not pressed (no `down` before, or it was disabled since)"});
}

// `type` and `slide` go through the widget's bound events, which copy the value into Typed and
// Slid. The quotes are escaped twice, once for C++ and once for the script, so the typed text is
// Ann "A".
TEST_F(ScenarioTest, TypingAndSlidingFireTheWidgetsEvents) {
  EXPECT_EQ(run("boot\ntype @Name \"Ann \\\"A\\\"\"\nexpect Gadget.Typed \"Ann \\\"A\\\"\"\n"
                "expect Gadget.NameField:InputField.text \"Ann \\\"A\\\"\"\n"
                "slide Gadget.Bar 0.25\nexpect Gadget.Slid 0.25\nexpect @Bar:Slider.value 0.25\n"
                // `set` writes silently, as test set-up should
                "set @Bar:Slider.value 0.75\nexpect Gadget.Slid 0.25\nexpect @Bar:Slider.value 0.75\n"),
            Failures{});
  // Only the user's action is refused on a widget that is not interactable; writing fields with
  // `set` worked above.
  EXPECT_EQ(run("boot\nset @Bar:Slider.interactable false\nslide @Bar 1\n"),
            Failures{"3: slide: @Gadget/Canvas/Bar's Slider is not interactable"});
  EXPECT_EQ(run("boot\ntype @Bar \"x\"\n"), Failures{"2: type: @Gadget/Canvas/Bar has no InputField"});
}

// Angles are compared around the circle: a yaw of 450 is 450 - 360 = 90, and -270 names the same
// direction, so both expectations hold. The frame before the checks lets the animator take its
// Idle to Walk transition after Walking has become true.
TEST_F(ScenarioTest, SetWritesFieldsStaticsAndObjectMembers) {
  EXPECT_EQ(run("boot\nset Gadget.Counter 7\nset Gadget.Touched true\nset Gadget.Title \"x y\"\n"
                "set @Item0.position 1 2 3\nset @Item0.yaw 450\nset @Item0.tag \"Dir\"\n"
                "set @Fill:Image.color green\nset Gadget.Scores[1] 5\nset @Rig:Animator.Walking true\nframes 1\n"
                "expect Gadget.Counter 7\nexpect Gadget.Touched true\nexpect Gadget.Title \"x y\"\n"
                "expect @Item0.position 1 2 3\nexpect @Item0.yaw 90 ~ 0.01\nexpect @Item0.yaw -270 ~ 0.01\n"
                "expect @Item0.tag \"Dir\"\nexpect @Fill:Image.color 0 1 0 1\nexpect Gadget.Scores[1] 5\n"
                "expect @Rig:Animator.state \"Walk\"\n"),
            Failures{});
  EXPECT_EQ(run("boot\nset @Item0.childCount 3\n"), Failures{"2: set: @Item0.childCount is read-only"});
  EXPECT_EQ(run("boot\nset @Item0 3\n"),
            Failures{"2: set: @Item0 names an object; name a member to set (.active, :Text.text ...)"});
  EXPECT_EQ(run("boot\nset Gadget.Counter true\n"),
            Failures{"2: set: Gadget.Counter: expected a whole number, got true"});
  // A bare word parses as a possible colour name, since the parser does not know the field's type.
  // The mismatch shows only when the value is written to a string field, and the message therefore
  // points to the missing quotes.
  EXPECT_EQ(run("boot\nset Gadget.Title plain\n"),
            Failures{"2: set: 'plain' is a colour name, but this is not a colour (texts need double quotes)"});
}

// `enter` and `leave` use the collider that the engine's playerBody function returns, while
// `contact` and `part` name both sides. Rig has a Rigidbody but no Collider, so it cannot touch
// the pad.
TEST_F(ScenarioTest, TriggersAreTouchedByThePlayersBodyOrAnyCollider) {
  EXPECT_EQ(run("boot\nenter @Pad\nexpect Gadget.Touched true\nexpect @Pad:Pad.Entries 1\nleave @Pad\n"
                "expect Gadget.Touched false\ncontact @Pad @Rig:Rigidbody\n"),
            Failures{"7: contact: @Rig has no enabled collider"});
  EXPECT_EQ(run("boot\ncontact @Pad @Body\nexpect Gadget.Touched true\npart @Pad @Body\nexpect Gadget.Touched false\n"),
            Failures{});
  EXPECT_EQ(run("boot\nenter @Body\n"), Failures{"2: enter: @Body has no trigger collider"});
  EXPECT_EQ(run("boot\nset @Pad.active false\nenter @Pad\n"), Failures{"3: enter: @Pad is not active in the hierarchy"});
  EXPECT_EQ(run("boot\nset @Pad:Collider.enabled false\nenter @Pad\n"),
            Failures{"3: enter: @Pad has no enabled trigger collider"});

  // The normal set-up runs first to register the types and both scenes, then Lab is registered
  // again with a wrapper. The wrapper must clear the body after buildLab, because buildLab itself
  // sets playerBody.
  ScenarioSetup bodiless = labSetup();
  bodiless.prepareEngine = [](Engine& e) {
    labSetup().prepareEngine(e);
    e.scenes().registerScene("Lab", [](Engine& en, Scene& s) {
      std::string err = buildLab(en, s);
      en.playerBody = [] { return static_cast<Collider*>(nullptr); };
      return err;
    });
  };
  EXPECT_EQ(run("boot\nenter @Pad\n", bodiless),
            Failures{"2: enter: the player has no body right now (no walking character or driven car)"});
  EXPECT_EQ(run("enter @Pad\n"), Failures{"1: enter: no object is named 'Pad'"});
}

// The gadget adds 1 for a pause and 100 for a resume, so 1 and then 101 show that each notice
// arrived once and in that order.
TEST_F(ScenarioTest, PauseAndResumeReachEveryBehaviour) {
  EXPECT_EQ(run("boot\npause\nexpect Gadget.Pauses 1\nresume\nexpect Gadget.Pauses 101\n"), Failures{});
}

// Prefs written before `boot` are there when the game starts. A check compares the kind as well as
// the value: the number 450 is not the text "450", and an absent key does not pass as int 0.
TEST_F(ScenarioTest, PrefsAreWrittenAndChecked) {
  EXPECT_EQ(run("pref int Coins 450\npref text Name \"Ann\"\nboot\n"
                "expect pref int Coins 450\nexpect pref text Name \"Ann\"\nexpect pref absent Levels\n"
                "expect pref int Name 0\nexpect pref text Coins \"450\"\nexpect pref absent Coins\n"
                "expect pref int Levels 0\n"),
            (Failures{"7: expected pref Name int 0 got text \"Ann\"", "8: expected pref Coins text \"450\" got int 450",
                      "9: expected pref Coins absent got int 450", "10: expected pref Levels int 0 got absent"}));
}

TEST_F(ScenarioTest, LogsAreCheckedSinceTheLastClear) {
  EXPECT_EQ(run("boot\ncall Gadget.Say \"one\"\ncall Gadget.Complain \"two\"\ncall Gadget.Say \"one\"\n"
                "expect log \"one\"\nexpect log info \"one\"\nexpect log error \"two\"\nexpect count log \"one\" 2\n"
                "expect log error \"one\"\nexpect no log \"one\"\nexpect count log \"two\" 3\nclear\n"
                "expect no log \"one\"\nexpect log \"one\"\n"),
            (Failures{"9: expected log error \"one\" got 3 other lines, the last: info \"one\", error \"two\", "
                      "info \"one\"",
                      "10: expected no log line \"one\" got 2", "11: expected 3 log lines \"two\" got 1",
                      "14: expected log \"one\" got no log lines"}));
}

TEST_F(ScenarioTest, TheLastLinkOpenedIsChecked) {
  EXPECT_EQ(run("boot\nexpect url \"https://a.example\"\ncall Gadget.OpenSite \"https://a.example\"\n"
                "call Gadget.OpenSite \"https://b.example\"\nexpect url \"https://b.example\"\nclear\n"
                "expect url \"https://b.example\"\n"),
            (Failures{"2: expected url \"https://a.example\" got no url",
                      "7: expected url \"https://b.example\" got no url"}));
}

// The game's clock starts at a fixed date and advances by frame time, not by the machine's clock.
// 61 s gives 00:01:01. From 23:59:59, 60 frames must add up to a full second to reach the new
// year; a sum that fell short would still print the old one.
TEST_F(ScenarioTest, TheClockIsScriptedAndMovesWithFrameTime) {
  EXPECT_EQ(run("boot\ncall Gadget.ReadClock\nexpect Gadget.Title \"2026-01-01 00:00:00\"\n"
                "seconds 61\ncall Gadget.ReadClock\nexpect Gadget.Title \"2026-01-01 00:01:01\"\n"
                "clock +1d\ncall Gadget.ReadClock\nexpect Gadget.Title \"2026-01-02 00:01:01\"\n"
                "clock \"2026-12-31 23:59:59\"\nframes 60\ncall Gadget.ReadClock\n"
                "expect Gadget.Title \"2027-01-01 00:00:00\"\n"),
            Failures{});
}

// The culture belongs to the whole script run, so the German grouping point must still be in use
// after `restart` without setting it again.
TEST_F(ScenarioTest, CultureChangesNumberFormats) {
  EXPECT_EQ(run("boot\ncall Gadget.FormatCoins\nexpect Gadget.Title \"12,345\"\nculture de-DE\n"
                "call Gadget.FormatCoins\nexpect Gadget.Title \"12.345\"\nrestart\ncall Gadget.FormatCoins\n"
                "expect Gadget.Title \"12.345\"\n"),
            Failures{});
}

// Starts is a static that would reach 2 if it outlived the restart; reading 1 again shows it was
// set back to 0 first. The clock keeps running instead: 1 frame + 10 s + 1 frame is about 10.03 s,
// printed as 00:00:10.
TEST_F(ScenarioTest, RestartKeepsTheStoreTheClockAndWhatWasSeenButResetsStatics) {
  EXPECT_EQ(run("boot\nframes 1\nexpect Gadget.Starts 1\ncall Gadget.Store 450\nset Gadget.Touched true\n"
                "call Gadget.Say \"before\"\nseconds 10\nrestart\nexpect scene Lab\nexpect Gadget.Touched false\n"
                "expect Gadget.Counter 0\nexpect pref int Coins 450\nexpect log \"before\"\nframes 1\n"
                "expect Gadget.Starts 1\ncall Gadget.ReadClock\nexpect Gadget.Title \"2026-01-01 00:00:10\"\n"),
            Failures{});
  // A script that started in a scene starts there again, with the service objects.
  EXPECT_EQ(run("scene Yard\nexpect @Services.active true\nrestart\nexpect scene Yard\nexpect @Services.active true\n"
                "expect @Gate.active true\n"),
            Failures{});
}

// `scene` adds the Services object before the test goes on, and being marked to survive loads, it
// is still there in Yard. `boot` does not add it, since there the game's own start is expected to
// create such objects.
TEST_F(ScenarioTest, SceneProvidesTheServiceObjectsThatBootWouldLeave) {
  EXPECT_EQ(run("scene Lab\nexpect @Services.active true\ncall Gadget.GoYard\nframes 1\nexpect scene Yard\n"
                "expect @Services.active true\n"),
            Failures{});
  EXPECT_EQ(run("boot\nexpect @Services.active true\n"), Failures{"2: expect: no object is named 'Services'"});
}

// The render hook records random draws, so the vector has to outlive the engines that run()
// creates.
TEST_F(ScenarioTest, SeedMakesRandomNumbersRepeatable) {
  ScenarioSetup setup = labSetup();
  std::vector<int> draws;
  setup.prepareEngine = [&](Engine& e) {
    labSetup().prepareEngine(e);
    e.hooks.render = [&e, &draws] { draws.push_back(e.random().range(0, 1000000)); };
  };
  run("frames 3\n", setup);
  // Taking the draws out also empties the vector for the next run. Without a `seed` line, both
  // runs must start from the same default seed.
  std::vector<int> first = std::exchange(draws, {});
  run("frames 3\n", setup);
  EXPECT_EQ(draws, first);
  draws.clear();
  run("seed 7\nframes 3\n", setup);
  // Seed 7 must give other numbers. This would also fail if the hook had drawn nothing, since two
  // empty lists are equal.
  EXPECT_NE(draws, first);
}

// The same file given twice counts as two scripts. A failing or missing file makes the status 1
// but does not keep the others from running or being counted.
TEST_F(ScenarioTest, FilesAreSummedUpAndTheExitStatusSaysWhetherAllPassed) {
  const std::string good = ::testing::TempDir() + "hd_good.scenario";
  const std::string bad = ::testing::TempDir() + "hd_bad.scenario";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // runner opens the file.
  std::ofstream(good) << "boot\nexpect Gadget.Counter 0\n";
  std::ofstream(bad) << "boot\nexpect Gadget.Counter 1\n";
  std::ostringstream out;
  EXPECT_EQ(runScenarioFiles({good, good}, labSetup(), out), 0);
  EXPECT_EQ(out.str(), "2 passed, 0 failed\n");

  out.str("");
  EXPECT_EQ(runScenarioFiles({good, bad, ::testing::TempDir() + "hd_missing.scenario"}, labSetup(), out), 1);
  EXPECT_EQ(out.str(), bad + ":2: expected 1 got 0\n" + ::testing::TempDir() +
                           "hd_missing.scenario: cannot be opened\n1 passed, 2 failed\n");
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST_F(ScenarioTest, AFolderRunsItsScriptsByNameAndAnEmptyOneFails) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(::testing::TempDir()) / "hd_scenario_folder";
  // Leftovers of an interrupted earlier run would change the listing, so the folder is emptied
  // first.
  fs::remove_all(folder);
  fs::create_directories(folder / "below");
  fs::create_directories(folder / "empty");
  // b is written before a, so the expected order a, b can come only from sorting by name. The text
  // file and the script in the subfolder must both be left out of the folder's run: only c passes,
  // which gives 1 passed, 2 failed.
  std::ofstream(folder / "b.scenario") << "boot\nexpect Gadget.Counter 1\n";
  std::ofstream(folder / "a.scenario") << "boot\nexpect Gadget.Counter 2\n";
  std::ofstream(folder / "c.scenario") << "boot\nexpect Gadget.Counter 0\n";
  std::ofstream(folder / "notes.txt") << "not a script\n";
  std::ofstream(folder / "below" / "c.scenario") << "boot\nexpect Gadget.Counter 3\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string output;
  };
  const std::string dir = folder.string();
  // A folder without scripts counts as one failure, so a mistyped or emptied folder cannot pass
  // unnoticed, and the arguments after it still run.
  const Case cases[] = {
      {"a folder: its own scripts, by name", {dir}, 1,
       dir + "/a.scenario:2: expected 2 got 0\n" + dir + "/b.scenario:2: expected 1 got 0\n1 passed, 2 failed\n"},
      {"a folder without scripts", {dir + "/empty"}, 1,
       dir + "/empty: a folder without .scenario scripts\n0 passed, 1 failed\n"},
      {"a folder with a script next to it", {dir + "/empty", dir + "/below"}, 1,
       dir + "/empty: a folder without .scenario scripts\n" + dir +
           "/below/c.scenario:2: expected 3 got 0\n0 passed, 2 failed\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(runScenarioFiles(c.args, labSetup(), out), c.status) << c.what;
    EXPECT_EQ(out.str(), c.output) << c.what;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace hd::test
