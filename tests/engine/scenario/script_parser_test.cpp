/*
 * Checks the step from script text to commands without an engine or a game, so class, object and
 * scene names here need not exist. Paths are parsed on their own first, then single lines through
 * parseLine, and at last a whole stream through parseScript. A single bad line throws a
 * ScriptError, while parseScript collects such errors with their line numbers and keeps reading.
 * Error texts are matched by a part of the message, so wording around that part can change.
 */
#include "engine/scenario/script_parser.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/scenario/script_error.hpp"

namespace hd {
namespace {

// A parsed path in one line: root, then steps, then :Component and .member.
std::string shape(const ScriptPath& p) {
  std::string out = p.root == ScriptPath::Root::ObjectName ? "@" + p.objectName : p.className + "." + p.field;
  if (p.index) out += "[" + std::to_string(*p.index) + "]";
  for (const PathStep& s : p.steps) {
    if (s.kind == PathStep::Kind::Child) out += " child " + s.name;
    if (s.kind == PathStep::Kind::ChildIndex) out += " #" + std::to_string(s.index);
    if (s.kind == PathStep::Kind::Parent) out += " parent";
  }
  if (!p.component.empty()) out += " :" + p.component;
  if (!p.member.empty()) out += " ." + p.member;
  return out;
}

// `^` and `/` steps may be mixed and repeated, and a component or member can only follow them.
// `@Canvas/Panel^/#0^:Image.color` goes down to Panel, up, down to the first child, up again, and
// then picks the Image's color.
TEST(ScriptPath, ReadsEveryFormOfTheGrammar) {
  struct Case {
    const char* text;
    const char* shape;
  };
  const Case cases[] = {
      {"PlayerHandler.WashRoomCheck", "PlayerHandler.WashRoomCheck"},
      {"Main_Menu.Lvl_Btns[3]", "Main_Menu.Lvl_Btns[3]"},
      {"Main_Menu.Lvl_Btns[3].active", "Main_Menu.Lvl_Btns[3] .active"},
      {"Level_Manager.TextNote^", "Level_Manager.TextNote parent"},
      {"Level_Manager.TextNote^.active", "Level_Manager.TextNote parent .active"},
      {"Level_Manager.TextNote:Text.text", "Level_Manager.TextNote :Text .text"},
      {"PlayerHandler.Mother/#1/#3", "PlayerHandler.Mother #1 #3"},
      {"BusSelection.gameObject.active", "BusSelection.gameObject .active"},
      {"@Wheel:FortuneWheel.Coins", "@Wheel :FortuneWheel .Coins"},
      {"@Canvas/Pause Panel", "@Canvas child Pause Panel"},  // one word only when written without blanks
      {"@Canvas/Panel^/#0^:Image.color", "@Canvas child Panel parent #0 parent :Image .color"},
      {"@Level2FootSetp3-old", "@Level2FootSetp3-old"},
      {"@Mother.position", "@Mother .position"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto p = parsePath(c.text, error);
    // Stops the test here on a failed parse, as the next lines read through the result.
    ASSERT_TRUE(p) << c.text << ": " << error;
    EXPECT_EQ(shape(*p), c.shape) << c.text;
    // The path keeps its source text, which later messages can quote.
    EXPECT_EQ(p->text, c.text);
  }
}

// Positions count from 1 within the path, and one past the end means that something is missing:
// `PlayerHandler` has 13 characters, so the missing '.' is reported at position 14. In
// `@X.active.more` the second '.' at position 10 is refused because a path ends with one member.
TEST(ScriptPath, MalformedPathsSayWhatAndWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"PlayerHandler", "expected '.' and a field after the class name at position 14"},
      {"PlayerHandler.", "expected a field name after the class at position 15"},
      {"3Bad.x", "expected a class name or '@name' at position 1"},
      {"@", "expected an object name after '@' at position 2"},
      {"A.b[x]", "expected an index (a whole number) at position 5"},
      {"A.b[1", "expected ']' at position 6"},
      {"@X/#a", "expected a child index after '#' (a whole number) at position 5"},
      {"@X/", "expected a child name after '/' at position 4"},
      {"@X:", "expected a component class after ':' at position 4"},
      {"@X.active.more", "unexpected character at position 10"},
      {"@X:Text.text:Image", "unexpected character at position 13"},
      {"@X.pos]", "unexpected character at position 7"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parsePath(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

Command line(const std::string& text) {
  auto c = parseLine(text, 7);
  if (!c) throw std::runtime_error("no command in: " + text);
  return *c;
}

// Parts of different commands share the same fields: `number` holds the time limit of `until`, the
// seconds of `clock +` and the count after `after`. `verb` keeps the full spelling of commands
// with several words.
TEST(ScriptParser, CommandsKeepWhatTheyNeed) {
  Command c = line("until Gadget.Counter 3 ~ 0.5 within 2.5");
  EXPECT_EQ(c.op, Op::Until);
  EXPECT_EQ(c.line, 7);
  EXPECT_EQ(c.path.text, "Gadget.Counter");
  EXPECT_EQ(c.expected.describe(), "3 ~ 0.5");
  EXPECT_DOUBLE_EQ(c.number, 2.5);
  // Without `within`, the wait is limited to 60 seconds.
  EXPECT_DOUBLE_EQ(line("until @Panel.active true").number, 60);

  c = line("expect not @Mother.position -100 1 255 ~ 0.5");
  EXPECT_EQ(c.op, Op::Expect);
  EXPECT_TRUE(c.negated);
  EXPECT_EQ(c.verb, "expect not");
  EXPECT_EQ(c.expected.describe(), "-100 1 255 ~ 0.5");

  c = line("call Game_Play.OnClickFunction \"Pause\" 3 2.5 true");
  EXPECT_EQ(c.name, "Game_Play");
  EXPECT_EQ(c.member, "OnClickFunction");
  ASSERT_EQ(c.args.size(), 4u);
  EXPECT_EQ(c.args[0].describe(), "\"Pause\"");
  // A number remembers whether it was written as a whole one, so 3 and 2.5 can be told apart when
  // arguments are matched to parameter types.
  EXPECT_TRUE(c.args[1].integral);
  EXPECT_FALSE(c.args[2].integral);

  c = line("clock \"2026-03-04 05:06:07\"");
  EXPECT_EQ(c.op, Op::ClockSet);
  EXPECT_EQ(c.when, (DateTime{2026, 3, 4, 5, 6, 7, 0}));
  // An offset without a unit is in seconds; the others are converted to seconds: 1.5 m is 90, 2 h
  // is 7200 and 1 d is 86400.
  EXPECT_DOUBLE_EQ(line("clock +90").number, 90);
  EXPECT_DOUBLE_EQ(line("clock +1.5m").number, 90);
  EXPECT_DOUBLE_EQ(line("clock +2h").number, 7200);
  EXPECT_DOUBLE_EQ(line("clock +1d").number, 86400);

  c = line("expect log error \"Oops\"");
  EXPECT_EQ(c.op, Op::ExpectLog);
  EXPECT_EQ(c.level, LogLevel::Error);
  // No level given stays unset rather than becoming a default, so that the check can accept any
  // level.
  EXPECT_FALSE(line("expect log \"Oops\"").level.has_value());

  c = line("expect count event \"level_start\" 2");
  EXPECT_EQ(c.op, Op::ExpectCountEvent);
  EXPECT_EQ(c.verb, "expect count event");
  EXPECT_EQ(c.integer, 2);

  // An ad unit is given either as a path to a field or as a quoted text; hasPath tells which of
  // `path` and `text` to use.
  c = line("ads unit AdsManager.InterstitialID_HF_50 nofill after 2");
  EXPECT_EQ(c.verb, "ads unit");
  EXPECT_TRUE(c.hasPath);
  EXPECT_EQ(c.path.text, "AdsManager.InterstitialID_HF_50");
  EXPECT_EQ(c.member, "nofill");
  EXPECT_DOUBLE_EQ(c.number, 2);
  EXPECT_EQ(line("ads unit \"ca-app-pub-1\" fill").text, "ca-app-pub-1");

  c = line("contact @Pad @Ball");
  EXPECT_EQ(c.path.text, "@Pad");
  EXPECT_EQ(c.other.text, "@Ball");
  c = line("expect invoking Gadget.Ping false");
  EXPECT_EQ(c.name, "Gadget");
  EXPECT_EQ(c.member, "Ping");
  EXPECT_FALSE(c.flag);
  c = line("input drive 1 -0.5");
  EXPECT_EQ(c.verb, "input drive");
  EXPECT_EQ(c.numbers, (std::vector<double>{1, -0.5}));
}

// Only acceptance is checked here, not the contents of the command. `frames 1000000` is the
// largest count allowed; the table of mistakes below holds 1000001, the first one refused.
TEST(ScriptParser, EveryCommandOfTheLanguageParses) {
  const char* lines[] = {
      "seed 42", "culture de-DE", "clock \"2026-01-01 00:00:00\"", "clock +5s", "pref int Levels 0",
      "pref text Name \"Ann\"", "boot", "scene Gameplay", "restart", "dt 0.02", "timescale 0", "frames 1000000",
      "seconds 3.1", "until Level_Manager.TextNote^.active true within 5", "call Main_Menu.SelectLevel 3",
      "click Game_Play.ActionPerformButton", "down PlayerHandler.BurshButton", "up PlayerHandler.BurshButton",
      "type @NameField \"Ann\"", "slide @Volume 0.5", "set PlayerHandler.WashRoomCheck true", "set @Car.position 1 2 3",
      "enter PlayerHandler.TriggerPoint1", "leave PlayerHandler.TriggerPoint1", "contact @A @B", "part @A @B",
      "input walk 0 1", "input drive 1 0", "input none", "pause", "resume", "ads init ok", "ads init fail",
      "ads init throw", "ads init hold", "ads default fill", "ads default nofill", "ads unit \"u\" fill",
      "ads close", "ads reward", "ads failopen", "ads autoclose off", "ads cap 120", "ads cap 0.5", "ads cap 0",
      "ads cap off", "consent status 2", "consent form yes",
      "consent error show", "expect Gadget.Counter 3", "expect @Img:Image.color green",
      "expect @Img:Image.color 1 0 0 1 ~ 0.01", "expect FollowCamera.target @Car", "expect PlayerHandler.X none",
      "expect scene Menu", "expect timescale 1", "expect pref int Coins 450", "expect pref text Name \"Ann\"",
      "expect pref absent Name", "expect log \"x\"", "expect log info \"x\"", "expect event \"e\"",
      "expect count log \"x\" 0", "expect no log \"x\"", "expect no event \"e\"", "expect invoking A.b true",
      "expect ad showing", "expect ad none", "expect url \"https://x\"", "expect toast \"t\"", "expect no toast", "clear",
  };
  for (const char* l : lines) {
    // Catching the error for each line lets one refused command be reported without hiding the
    // lines after it.
    try {
      EXPECT_TRUE(parseLine(l, 1).has_value()) << l;
    } catch (const ScriptError& e) {
      ADD_FAILURE() << l << ": " << e.what();
    }
  }
}

// Columns count from 1 in the whole line. In `expect Gadget.Counter 1 2` the path takes columns 8
// to 21, so the refused pair of numbers is reported at 23, where it starts. When a word is missing
// the message says "at the end of the line" instead of giving a column.
TEST(ScriptParser, MistakesAreReportedWithTheCommandAndWhere) {
  struct Case {
    const char* line;
    const char* message;
  };
  // `within` ends the value of `until`, so with nothing before it the value is what is missing.
  // `nan` and `inf` are refused as numbers, although the C library's strtod reads both; a range
  // check would not reliably catch nan, as its comparisons are false.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"\"frames\" 3", "a line starts with a command"},
      {"frames ten", "frames: expected the number of frames (a whole number) at column 8, found ten"},
      {"frames", "frames: expected the number of frames at the end of the line"},
      {"frames 3 4", "frames: unexpected 4 at column 10"},
      {"frames 1000001", "frames: the number of frames must be 0 to 1000000"},
      {"frames 2.5", "frames: expected the number of frames (a whole number) at column 8"},
      {"dt 0", "dt: the frame time in seconds must be"},
      {"seconds -1", "seconds: the seconds of frame time must be 0 to"},
      {"culture xx-YY", "culture: unknown culture 'xx-YY' (known: en-US"},
      {"clock \"2026-02-30 00:00:00\"", "clock: \"2026-02-30 00:00:00\" is not a date and time"},
      {"clock 5s", "clock: expected a date and time"},
      {"clock +5w", "clock: expected a date and time"},
      {"pref int Coins x", "pref: expected the value (a whole number) at column 16, found x"},
      {"pref number Coins 3", "pref: expected int|text at column 6, found number"},
      {"pref text Name Ann", "pref: expected the text in double quotes at column 16, found Ann"},
      {"expect", "expect: expected what to expect at the end of the line"},
      {"expect Gadget.Counter", "expect: a value is missing"},
      {"expect Gadget", "expect: a path 'Gadget' (column 8): expected '.' and a field"},
      {"expect Gadget.Counter 1 2", "expect: column 23: 2 numbers"},
      {"expect Gadget.Counter 1 ~", "expect: column 25: '~' takes one number"},
      {"expect Gadget.Title \"a\" ~ 1", "expect: a tolerance applies only to numbers"},
      {"expect Gadget.Title a-b", "expect: column 21: 'a-b' is not a value"},
      {"expect pref int Coins", "expect pref int: expected the value at the end"},
      {"expect count log \"x\"", "expect count log: expected the count at the end"},
      {"expect invoking Gadget true", "expect invoking: expected Class.method, found 'Gadget'"},
      {"expect ad maybe", "expect ad: expected showing|none at column 11, found maybe"},
      {"call Gadget", "call: expected Class.operation, found 'Gadget'"},
      {"call Gadget.Add none", "call: column 17: an argument is a number, a quoted text, true or false"},
      {"set @X.active", "set: a value is missing"},
      {"until @X.active true within", "until: expected the seconds after 'within' at the end of the line"},
      {"until @X.active within 3", "until: a value is missing"},
      {"until @X.active true within soon", "until: expected the seconds after 'within' at column 29"},
      {"ads init maybe", "ads init: expected ok|fail|throw|hold"},
      {"ads cap", "ads cap: expected the seconds between full-screen ads or off at the end of the line"},
      {"ads cap -1", "ads cap: the seconds between full-screen ads or off must be 0 to 1000000, not -1"},
      {"ads cap nan", "ads cap: expected the seconds between full-screen ads or off (a number) at column 9, found nan"},
      {"ads cap inf", "ads cap: expected the seconds between full-screen ads or off (a number) at column 9"},
      {"ads cap on", "ads cap: expected the seconds between full-screen ads or off (a number) at column 9, found on"},
      {"ads cap off 5", "ads cap: unexpected 5 at column 13"},
      {"consent status 4", "consent status: the consent status must be 0 to 3"},
      {"input walk 2 0", "input walk: the stick's x must be -1 to 1"},
      {"contact @A", "contact: expected the path of what touches it at the end of the line"},
      {"boot now", "boot: unexpected now at column 6"},
  };
  for (const Case& c : cases) {
    try {
      parseLine(c.line, 1);
      // Reached only when no error was thrown, so a mistake that slips through fails the test too.
      ADD_FAILURE() << c.line << " parsed";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << "\n  got: " << e.what();
    }
  }
}

TEST(ScriptParser, AWholeScriptReportsEveryBadLineByNumber) {
  std::istringstream in("\xEF\xBB\xBF" "frames 1\n\n# comment\nfrmes 2\r\nseconds 1 # fine\nexpect\n");
  ParsedScript s = parseScript(in);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 1);
  EXPECT_EQ(s.commands[1].line, 5);
  ASSERT_EQ(s.errors.size(), 2u);
  EXPECT_EQ(s.errors[0].line, 4);
  EXPECT_EQ(s.errors[0].message, "unknown command 'frmes'");
  EXPECT_EQ(s.errors[1].line, 6);
}

}  // namespace
}  // namespace hd
