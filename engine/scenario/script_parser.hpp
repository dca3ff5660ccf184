#pragma once
// Reads a whole scenario script into commands before anything runs, so a typo on the last
// line is reported without playing the lines before it. The scenario runner executes them.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/scenario/script_path.hpp"
#include "engine/scenario/script_value.hpp"
#include "engine/services/clock.hpp"
#include "engine/services/log.hpp"

namespace hd {

// No command runs more frames than this, so a script always ends.
inline constexpr std::int64_t kMaxScriptFrames = 1'000'000;

enum class Op {
  // setting up and time
  Seed, Culture, ClockSet, ClockAdvance, PrefInt, PrefText, Boot, Scene, Restart, Dt, Timescale,
  Frames, Seconds, Until,
  // acting
  Call, Click, Down, Up, Type, Slide, Set, Enter, Leave, Contact, Part, Input, Pause, Resume, Ads, Consent,
  // checking
  Expect, ExpectScene, ExpectTimescale, ExpectPrefInt, ExpectPrefText, ExpectPrefAbsent, ExpectLog,
  ExpectCountLog, ExpectNoLog, ExpectEvent, ExpectCountEvent, ExpectNoEvent, ExpectInvoking, ExpectAd,
  ExpectUrl, ExpectToast, ExpectNoToast, ExpectQuit, Clear,
};

// One script line. Which fields a command uses is listed by its Op in the parser.
struct Command {
  int line = 0;
  Op op = Op::Clear;
  std::string verb;            // the command as messages name it: "click", "expect count log", "ads unit"
  ScriptPath path;             // the path a command acts on or checks; `contact`/`part`: the trigger
  ScriptPath other;            // `contact`/`part`: the touching side
  bool hasPath = false;        // `ads unit` names its unit by a path instead of a text
  bool negated = false;        // `expect not`
  Expectation expected;        // `expect`, `until`
  ScriptLiteral literal;       // `set`
  std::vector<ScriptLiteral> args;  // `call`
  std::string name;            // scene, culture, pref key, Class of `call` / `expect invoking`, sub-command word
  std::string member;          // operation of `call`, method of `expect invoking`, ads/consent/input choice
  std::string text;            // quoted text: pref text, log, url, toast, event, ads unit
  double number = 0;           // dt, timescale, seconds, until's within, clock +N, ads unit after, ads cap
  std::vector<double> numbers; // input walk / drive
  std::int64_t integer = 0;    // seed, frames, pref int, counts, consent status
  bool flag = false;           // expect invoking true/false; expect ad showing
  std::optional<LogLevel> level;  // expect log info|error
  DateTime when;               // clock "..."
};

struct ParseError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<Command> commands;
  std::vector<ParseError> errors;
};

ParsedScript parseScript(std::istream& in);
// One line; throws ScriptError. Blank and comment lines give nullopt.
std::optional<Command> parseLine(const std::string& line, int lineNumber);

}  // namespace hd
