/*
 * Turns the text of a scenario script into Command records without running anything. parseScript
 * feeds each line to parseLine, which lexes it, picks a branch by the first word and reads the
 * other words through one LineReader, whose position moves forward as words are taken. Commands
 * with many forms (clock, ads, consent, input, expect) have their own helper that fills the same
 * Command. A problem is thrown as a ScriptError; parseScript catches it per line and goes on, so
 * one pass gathers the faulty lines together with the good commands. A branch must use up its
 * words, because a final end() check refuses leftovers.
 */
#include "engine/scenario/script_parser.hpp"

#include <cmath>
#include <initializer_list>

#include <fmt/format.h>

#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_lexer.hpp"
#include "engine/services/clock.hpp"
#include "engine/services/culture.hpp"

namespace hd {

namespace {

// Reads the words of one line after the command word, with messages that name the
// command, what was expected, and where.
class LineReader {
 public:
  // Keeps a reference to the tokens, not a copy, so the vector must outlive the reader; in
  // parseLine both live until the line is parsed.
  LineReader(const std::vector<Token>& tokens, std::string verb) : t_(tokens), verb_(std::move(verb)) {}

  const std::string& verb() const { return verb_; }
  // A longer verb changes the prefix of later messages: once `unit` is read, errors start with
  // "ads unit:" instead of "ads:".
  void addToVerb(const std::string& w) { verb_ += " " + w; }
  bool atEnd() const { return pos_ >= t_.size(); }
  std::size_t pos() const { return pos_; }
  std::size_t size() const { return t_.size(); }
  const std::vector<Token>& tokens() const { return t_; }
  // Moves the position without any check. Callers use it to step back one word that another method
  // should read again, or to jump past words they have parsed by index.
  void skipTo(std::size_t p) { pos_ = p; }
  // The base of the other readers: it takes one token and moves on, or throws when the line has
  // run out. `what` is the phrase that follows "expected" in the message.
  const Token& next(const std::string& what) {
    if (atEnd()) fail(fmt::format("expected {} at the end of the line", what));
    return t_[pos_++];
  }
  bool peekWord(std::string_view w) const { return !atEnd() && t_[pos_].isWord(w); }

  std::string word(const std::string& what) {
    const Token& t = next(what);
    if (t.kind != Token::Kind::Word) failAt(t, what);
    return t.text;
  }
  std::string text(const std::string& what) {
    const Token& t = next(what);
    if (t.kind != Token::Kind::Text) failAt(t, what + " in double quotes");
    return t.text;
  }
  std::string wordOrText(const std::string& what) { return next(what).text; }
  // Joins the options first, as in "fill|nofill", so that both a missing word and a wrong one are
  // answered with the full list. A quoted text never matches, even if it spells an option.
  std::string choice(std::initializer_list<const char*> options) {
    std::string what;
    for (const char* o : options) what += (what.empty() ? "" : "|") + std::string(o);
    const Token& t = next(what);
    for (const char* o : options)
      if (t.isWord(o)) return o;
    failAt(t, what);
  }
  // A quoted "5" is refused like any other text. Both limits are inclusive, and a number out of
  // range gets its own message instead of "expected ...".
  std::int64_t integer(const std::string& what, std::int64_t min, std::int64_t max) {
    const Token& t = next(what);
    auto v = t.kind == Token::Kind::Word ? parseInteger(t.text) : std::nullopt;
    if (!v) failAt(t, what + " (a whole number)");
    if (*v < min || *v > max) fail(fmt::format("{} must be {} to {}, not {} (column {})", what, min, max, *v, t.column));
    return *v;
  }
  double number(const std::string& what, double min, double max) {
    const Token& t = next(what);
    auto v = t.kind == Token::Kind::Word ? parseNumber(t.text) : std::nullopt;
    if (!v) failAt(t, what + " (a number)");
    // The message repeats the number as the script wrote it (t.text), while the limits go through
    // describeNumber.
    if (*v < min || *v > max)
      fail(fmt::format("{} must be {} to {}, not {} (column {})", what, describeNumber(min), describeNumber(max),
                       t.text, t.column));
    return *v;
  }
  ScriptPath path(const std::string& what) {
    const Token& t = next(what);
    if (t.kind != Token::Kind::Word) failAt(t, what);
    std::string error;
    auto p = parsePath(t.text, error);
    // parsePath counts positions within the word, so the message also gives the column where the
    // word starts.
    if (!p) fail(fmt::format("{} '{}' (column {}): {}", what, t.text, t.column, error));
    return *p;
  }
  // Call this once a command has read all it wants; otherwise extra words at the end of a line
  // would be silently ignored.
  void end() {
    if (!atEnd()) fail(fmt::format("unexpected {} at column {}", quoteToken(t_[pos_]), t_[pos_].column));
  }
  [[noreturn]] void failAt(const Token& t, const std::string& what) const {
    fail(fmt::format("expected {} at column {}, found {}", what, t.column, quoteToken(t)));
  }
  [[noreturn]] void fail(const std::string& message) const { throw ScriptError(verb_ + ": " + message); }

 private:
  const std::vector<Token>& t_;
  std::string verb_;
  // Starts at 1 because token 0 is the command word, which parseLine has already looked at.
  std::size_t pos_ = 1;
};

// Lists just those names that Culture::find accepts, so the message never offers a culture the
// engine would refuse.
std::string knownCultures() {
  std::string out;
  for (const char* n : {"en-US", "en-GB", "de-DE", "fr-FR"})
    if (Culture::find(n)) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

// The rest of the line as a VALUE, reported with the command's name.
Expectation expectationFrom(LineReader& r, std::size_t end) {
  // parseExpectation knows the columns but not the command, so its error is thrown again through
  // fail(), which puts the verb in front. On success the reader moves to `end`, as the words were
  // read by index and not through next().
  try {
    Expectation e = parseExpectation(r.tokens(), r.pos(), end);
    r.skipTo(end);
    return e;
  } catch (const ScriptError& e) {
    r.fail(e.what());
  }
}

// A quoted text sets the clock, a bare word advances it. For `+2h` the last letter gives unit 3600
// and is cut off, "+2" gives n = 2, and the step is stored as 7200 seconds. Without a letter the
// number counts as seconds.
void parseClock(LineReader& r, Command& c) {
  const Token& t = r.next("a date and time \"YYYY-MM-DD HH:MM:SS\" or +N[s|m|h|d]");
  if (t.kind == Token::Kind::Text) {
    auto when = parseIsoDateTime(t.text);
    if (!when) r.fail(fmt::format("{} is not a date and time \"YYYY-MM-DD HH:MM:SS\"", quoteText(t.text)));
    c.op = Op::ClockSet;
    c.when = *when;
    return;
  }
  std::string w = t.text;
  double unit = 1;
  if (!w.empty()) {
    switch (w.back()) {
      case 's': unit = 1; w.pop_back(); break;
      case 'm': unit = 60; w.pop_back(); break;
      case 'h': unit = 3600; w.pop_back(); break;
      case 'd': unit = 86400; w.pop_back(); break;
      default: break;
    }
  }
  // The plus sign is required and something must follow it. `+-5` passes this line but is refused
  // by the test for negatives below, and the isfinite test catches a product that overflows, such
  // as `+1e308d`.
  auto n = w.size() > 1 && w[0] == '+' ? parseNumber(w.substr(1)) : std::nullopt;
  if (!n || *n < 0 || !std::isfinite(*n * unit))
    r.failAt(t, "a date and time \"YYYY-MM-DD HH:MM:SS\" or +N[s|m|h|d]");
  // No step can be longer than the calendar the clock shows (years 1 to 9999).
  constexpr double kLongestStep = double(kLastClockMillis - kFirstClockMillis) / 1000.0;
  // Rounding the limit down for the message means that the number it suggests would itself pass
  // this check.
  if (*n * unit > kLongestStep)
    r.fail(fmt::format("{} is longer than the calendar's 9999 years (at most +{}s)", t.text,
                       describeNumber(std::floor(kLongestStep))));
  c.op = Op::ClockAdvance;
  c.number = *n * unit;
}

// The second word decides what else is read. `close`, `reward` and `failopen` take nothing more,
// so any further word is refused by the end() call in parseLine.
void parseAds(LineReader& r, Command& c) {
  c.op = Op::Ads;
  c.name = r.choice({"init", "default", "unit", "close", "reward", "failopen", "autoclose", "cap"});
  r.addToVerb(c.name);
  if (c.name == "init") {
    c.member = r.choice({"ok", "fail", "throw", "hold"});
  } else if (c.name == "default") {
    c.member = r.choice({"fill", "nofill"});
  } else if (c.name == "unit") {
    const Token& t = r.next("an ad unit (a quoted text or a path to a text field)");
    if (t.kind == Token::Kind::Text) {
      c.text = t.text;
    } else {
      // The token was taken only to see whether it is quoted. Stepping back lets path() read it
      // again and report a malformed path in the usual way.
      r.skipTo(r.pos() - 1);
      c.path = r.path("an ad unit path");
      c.hasPath = true;
    }
    c.member = r.choice({"fill", "nofill"});
    // Without `after` the number stays 0.
    if (r.peekWord("after")) {
      r.next("after");
      c.number = r.number("the seconds after which the load ends", 0, 1e6);
    }
  } else if (c.name == "autoclose") {
    c.member = r.choice({"on", "off"});
  } else if (c.name == "cap") {
    // `off` leaves the number at 0, so `ads cap off` and `ads cap 0` give the same command.
    if (r.peekWord("off")) r.next("off");
    else c.number = r.number("the seconds between full-screen ads or off", 0, 1e6);
  }
}

void parseConsent(LineReader& r, Command& c) {
  c.op = Op::Consent;
  c.name = r.choice({"status", "form", "error"});
  r.addToVerb(c.name);
  if (c.name == "status") c.integer = r.integer("the consent status", 0, 3);
  else if (c.name == "form") c.member = r.choice({"yes", "no"});
  else c.member = r.choice({"update", "load", "show"});
}

void parseInput(LineReader& r, Command& c) {
  c.op = Op::Input;
  c.name = r.choice({"walk", "drive", "none"});
  r.addToVerb(c.name);
  if (c.name == "walk") {
    // Braces guarantee evaluation from left to right, so x is read before y; as plain function
    // arguments the two reads could happen in either order.
    c.numbers = {r.number("the stick's x", -1, 1), r.number("the stick's y", -1, 1)};
  } else if (c.name == "drive") {
    c.numbers = {r.number("the throttle", -1, 1), r.number("the steering", -1, 1)};
  }
}

// The first word is either the name of a check or already the path to compare. The two can't be
// confused, since a path needs a '.' or a leading '@' and none of the names has one. A quoted
// first token leaves `w` empty and so ends in the path branch, which refuses it.
void parseExpect(LineReader& r, Command& c) {
  const Token& first = r.next("what to expect");
  const std::string w = first.kind == Token::Kind::Word ? first.text : std::string();
  auto sub = [&](Op op) {
    c.op = op;
    r.addToVerb(w);
  };
  if (w == "scene") {
    sub(Op::ExpectScene);
    c.name = r.wordOrText("a scene name");
  } else if (w == "timescale") {
    sub(Op::ExpectTimescale);
    c.number = r.number("the time scale", 0, 1e6);
  } else if (w == "pref") {
    std::string kind = r.choice({"int", "text", "absent"});
    c.op = kind == "int" ? Op::ExpectPrefInt : kind == "text" ? Op::ExpectPrefText : Op::ExpectPrefAbsent;
    r.addToVerb("pref " + kind);
    c.name = r.wordOrText("a settings key");
    if (c.op == Op::ExpectPrefInt) c.integer = r.integer("the value", INT32_MIN, INT32_MAX);
    if (c.op == Op::ExpectPrefText) c.text = r.text("the text");
  } else if (w == "log") {
    sub(Op::ExpectLog);
    if (r.peekWord("info") || r.peekWord("error")) {
      // The empty description never shows up in a message, because peekWord has just confirmed
      // that the word is there. Without either word `level` stays unset.
      c.level = r.word("") == "info" ? LogLevel::Info : LogLevel::Error;
    }
    c.text = r.text("the log line");
  } else if (w == "event") {
    sub(Op::ExpectEvent);
    c.text = r.text("the event name");
  } else if (w == "count") {
    std::string what = r.choice({"log", "event"});
    c.op = what == "log" ? Op::ExpectCountLog : Op::ExpectCountEvent;
    r.addToVerb("count " + what);
    c.text = r.text(what == "log" ? "the log line" : "the event name");
    c.integer = r.integer("the count", 0, INT32_MAX);
  } else if (w == "no") {
    std::string what = r.choice({"log", "event", "toast"});
    r.addToVerb("no " + what);
    if (what == "toast") {
      c.op = Op::ExpectNoToast;
    } else {
      c.op = what == "log" ? Op::ExpectNoLog : Op::ExpectNoEvent;
      c.text = r.text(what == "log" ? "the log line" : "the event name");
    }
  } else if (w == "invoking") {
    sub(Op::ExpectInvoking);
    std::string q = r.word("Class.method");
    auto name = parseQualifiedName(q);
    if (!name) r.fail(fmt::format("expected Class.method, found '{}'", q));
    c.name = name->className;
    c.member = name->name;
    c.flag = r.choice({"true", "false"}) == "true";
  } else if (w == "ad") {
    sub(Op::ExpectAd);
    c.flag = r.choice({"showing", "none"}) == "showing";
  } else if (w == "quit") {
    sub(Op::ExpectQuit);
    c.flag = r.choice({"yes", "no"}) == "yes";
  } else if (w == "url") {
    sub(Op::ExpectUrl);
    c.text = r.text("the link");
  } else if (w == "toast") {
    sub(Op::ExpectToast);
    c.text = r.text("the toast's text");
  } else {
    c.op = Op::Expect;
    // After `not` the reader already stands on the path. In the other case the word just taken is
    // the path itself, so the reader steps back by one.
    if (w == "not") {
      c.negated = true;
      r.addToVerb("not");
    } else {
      r.skipTo(r.pos() - 1);
    }
    c.path = r.path("a path");
    c.expected = expectationFrom(r, r.size());
  }
  // Serves every branch above; parseLine returns right after an `expect` and does not check again.
  r.end();
}

}  // namespace

// Blank and comment lines leave no tokens and return early, so token 0 exists from there on.
// Errors found before the reader is built carry no command name.
std::optional<Command> parseLine(const std::string& line, int lineNumber) {
  LexedLine lexed = lexLine(line);
  if (!lexed.error.empty()) throw ScriptError(lexed.error);
  if (lexed.tokens.empty()) return std::nullopt;
  const Token& head = lexed.tokens[0];
  if (head.kind != Token::Kind::Word)
    throw ScriptError(fmt::format("a line starts with a command, not the text {}", quoteToken(head)));

  Command c;
  c.line = lineNumber;
  c.verb = head.text;
  LineReader r(lexed.tokens, head.text);
  const std::string& v = head.text;

  if (v == "seed") {
    c.op = Op::Seed;
    c.integer = r.integer("the seed", 0, INT64_MAX);
  } else if (v == "culture") {
    c.op = Op::Culture;
    c.name = r.wordOrText("a culture name");
    if (!Culture::find(c.name)) r.fail(fmt::format("unknown culture '{}' (known: {})", c.name, knownCultures()));
  } else if (v == "clock") {
    parseClock(r, c);
  } else if (v == "pref") {
    std::string kind = r.choice({"int", "text"});
    c.op = kind == "int" ? Op::PrefInt : Op::PrefText;
    c.verb += " " + kind;
    c.name = r.wordOrText("a settings key");
    if (c.op == Op::PrefInt) c.integer = r.integer("the value", INT32_MIN, INT32_MAX);
    else c.text = r.text("the text");
  } else if (v == "boot" || v == "restart" || v == "pause" || v == "resume" || v == "clear") {
    c.op = v == "boot" ? Op::Boot : v == "restart" ? Op::Restart : v == "pause" ? Op::Pause
         : v == "resume" ? Op::Resume : Op::Clear;
  } else if (v == "scene") {
    c.op = Op::Scene;
    c.name = r.wordOrText("a scene name");
  } else if (v == "dt") {
    // The lower limit keeps out zero and negative frame times.
    c.op = Op::Dt;
    c.number = r.number("the frame time in seconds", 1e-6, 10);
  } else if (v == "timescale") {
    c.op = Op::Timescale;
    c.number = r.number("the time scale", 0, 100);
  } else if (v == "frames") {
    c.op = Op::Frames;
    c.integer = r.integer("the number of frames", 0, kMaxScriptFrames);
  } else if (v == "seconds") {
    c.op = Op::Seconds;
    c.number = r.number("the seconds of frame time", 0, 1e9);
  } else if (v == "until") {
    c.op = Op::Until;
    c.path = r.path("a path");
    // The value may have several words, so the optional `within N` is looked for from the back
    // before the value is parsed. In `until A.b 3 within 5` there are five tokens; token 3 is
    // `within`, so the limit becomes 5, `end` drops to 3 and the value is token 2 alone. Without
    // it the limit is 60. A quoted "within" is an ordinary text value.
    std::size_t end = r.size();
    c.number = 60;
    // The index is valid because the path has been read, so the line has at least two tokens.
    if (r.tokens()[end - 1].isWord("within")) r.fail("expected the seconds after 'within' at the end of the line");
    if (end >= 2 && r.tokens()[end - 2].isWord("within")) {
      const Token& s = r.tokens()[end - 1];
      auto within = s.kind == Token::Kind::Word ? parseNumber(s.text) : std::nullopt;
      if (!within) r.failAt(s, "the seconds after 'within'");
      if (*within < 0 || *within > 1e9)
        r.fail(fmt::format("the seconds after 'within' must be 0 to 1000000000, not {} (column {})", s.text, s.column));
      c.number = *within;
      end -= 2;
    }
    c.expected = expectationFrom(r, end);
    // expectationFrom stopped before `within`, so the reader must skip those two words or end()
    // would refuse them.
    r.skipTo(r.size());
  } else if (v == "call") {
    c.op = Op::Call;
    std::string q = r.word("Class.operation");
    auto name = parseQualifiedName(q);
    if (!name) r.fail(fmt::format("expected Class.operation, found '{}'", q));
    c.name = name->className;
    c.member = name->name;
    // Zero arguments are fine. Each token is one argument, so a position can't be passed as three
    // numbers that belong together.
    while (!r.atEnd()) {
      try {
        c.args.push_back(parseArgument(r.next("an argument")));
      } catch (const ScriptError& e) {
        r.fail(e.what());
      }
    }
  } else if (v == "click" || v == "down" || v == "up" || v == "enter" || v == "leave") {
    c.op = v == "click" ? Op::Click : v == "down" ? Op::Down : v == "up" ? Op::Up : v == "enter" ? Op::Enter : Op::Leave;
    c.path = r.path("a path");
  } else if (v == "type") {
    c.op = Op::Type;
    c.path = r.path("a path to an input field");
    c.text = r.text("the text to type");
  } else if (v == "slide") {
    c.op = Op::Slide;
    c.path = r.path("a path to a slider");
    c.number = r.number("the slider's value", -1e9, 1e9);
  } else if (v == "set") {
    c.op = Op::Set;
    c.path = r.path("a path");
    try {
      // Takes all the remaining words as one value. Unlike `expect`, no tolerance is possible
      // here: a `~` is refused as not being a value.
      c.literal = parseLiteral(r.tokens(), r.pos(), r.size());
    } catch (const ScriptError& e) {
      r.fail(e.what());
    }
    r.skipTo(r.size());
  } else if (v == "contact" || v == "part") {
    c.op = v == "contact" ? Op::Contact : Op::Part;
    c.path = r.path("the trigger's path");
    c.other = r.path("the path of what touches it");
  } else if (v == "input") {
    parseInput(r, c);
    // The helper lengthened the reader's verb, so it is copied back to make later messages say
    // "input walk" and not just "input".
    c.verb = r.verb();
  } else if (v == "ads") {
    parseAds(r, c);
    c.verb = r.verb();
  } else if (v == "consent") {
    parseConsent(r, c);
    c.verb = r.verb();
  } else if (v == "expect") {
    parseExpect(r, c);
    c.verb = r.verb();
    // Returns here because parseExpect has already checked the end of the line.
    return c;
  } else {
    throw ScriptError(fmt::format("unknown command '{}'", v));
  }
  r.end();
  return c;
}

// Blank and comment lines count towards the line numbers but add no command. `commands` can hold
// entries even when `errors` does too, so a caller has to look at `errors` before running
// anything.
ParsedScript parseScript(std::istream& in) {
  ParsedScript out;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Left in place, the mark would stick to the first word and make its command unknown.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
    try {
      if (auto c = parseLine(line, number)) out.commands.push_back(std::move(*c));
    } catch (const ScriptError& e) {
      out.errors.push_back({number, e.what()});
    }
  }
  return out;
}

}  // namespace hd
