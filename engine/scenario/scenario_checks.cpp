// The `expect` commands of a scenario script. A failed expectation is returned as its
// message and the script goes on; a path that does not resolve stops it.
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/analytics_sdk/analytics_event.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/scenario/path_resolver.hpp"
#include "engine/scenario/scenario_session.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_lexer.hpp"
#include "engine/scenario/script_parser.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/toast/toast.hpp"

namespace hd {

namespace {

std::string expectedGot(const std::string& expected, const std::string& got) {
  return fmt::format("expected {} got {}", expected, got);
}

// A stored setting as a message shows it: `absent`, `int 450`, `text "Ann"`.
std::string describePref(const SettingsStore& store, const std::string& key) {
  if (!store.has(key)) return "absent";
  // Tells the type by reading with two different defaults. A stored 450 comes back as 450 both
  // times; a value that cannot be read as an integer gives back INT_MIN and INT_MAX, which differ,
  // and is shown as text. A missing key would give the same result, so it has to be ruled out
  // first.
  if (store.getInt(key, INT_MIN) == store.getInt(key, INT_MAX)) return "int " + std::to_string(store.getInt(key));
  return "text " + quoteText(store.getText(key));
}

bool levelMatches(const LogLine& line, const std::optional<LogLevel>& level) { return !level || line.level == *level; }

std::string describeLogTail(const std::vector<LogLine>& lines) {
  if (lines.empty()) return "no log lines";
  std::string out = fmt::format("{} other line{}, the last: ", lines.size(), lines.size() == 1 ? "" : "s");
  // At most the last three are quoted. With 5 lines the loop runs over indexes 2, 3 and 4, while
  // the count in front still says 5.
  const std::size_t shown = std::min<std::size_t>(lines.size(), 3);
  for (std::size_t i = lines.size() - shown; i < lines.size(); ++i) {
    out += fmt::format("{}{} {}", i == lines.size() - shown ? "" : ", ", logLevelName(lines[i].level),
                       quoteText(lines[i].text));
  }
  return out;
}

// The whole text must be equal, not just contained, and the level is ignored.
std::int64_t countLines(const std::vector<LogLine>& lines, const std::string& text) {
  std::int64_t n = 0;
  for (const auto& l : lines) n += l.text == text;
  return n;
}

// Events of either channel: a script asks whether the game sent it, not to which service.
std::int64_t countEvents(const std::vector<AnalyticsEvent>& events, const std::string& name) {
  std::int64_t n = 0;
  for (const auto& ev : events) n += ev.name == name;
  return n;
}

std::string describeEventTail(const std::vector<AnalyticsEvent>& events) {
  if (events.empty()) return "no events";
  std::string out = fmt::format("{} other event{}, the last: ", events.size(), events.size() == 1 ? "" : "s");
  const std::size_t shown = std::min<std::size_t>(events.size(), 3);
  for (std::size_t i = events.size() - shown; i < events.size(); ++i)
    out += fmt::format("{}{} {}", i == events.size() - shown ? "" : ", ", eventChannelName(events[i].channel),
                       quoteText(events[i].name));
  return out;
}

}  // namespace

// Resolves the path and reads the value anew on each call, so repeated calls see the game's
// current state. A bad path throws instead of counting as a mismatch, also when the expectation is
// negated.
Observation observe(Engine& engine, const ScriptPath& path, const Expectation& expected, bool negated) {
  Target t = resolvePath(engine, path);
  Value actual;
  SlotKind kind = SlotKind::Plain;
  if (t.slot) {
    actual = t.slot->get();
    kind = t.slot->kind;
  } else if (t.component) {
    actual = Value(t.component);
  } else {
    actual = Value(t.object);
  }
  // The literal can only be converted once the slot's kind is known, because the same script text
  // may mean different values for a plain, yaw or colour slot.
  Value want = literalValue(expected.value, engine, kind);
  bool equal = valuesMatch(want, actual, expected.tol(), kind);
  // The comparison with negated flips the result: a match holds for a plain expectation and fails
  // for a negated one. The actual value is described either way.
  return Observation{equal != negated, describeValue(actual, kind)};
}

// Each case returns nullopt as soon as the expectation holds and builds a message only for a
// failure.
std::optional<std::string> runCheck(ScenarioSession& s, const Command& c) {
  Engine& e = s.engine();
  switch (c.op) {
    case Op::Expect: {
      Observation o = observe(e, c.path, c.expected, c.negated);
      if (o.holds) return std::nullopt;
      return expectedGot((c.negated ? "not " : "") + c.expected.describe(), o.got);
    }
    case Op::ExpectScene: {
      // An unknown scene name is a mistake in the script, so it throws. Without this a misspelt
      // name would look like the game being in the wrong scene.
      if (!e.scenes().hasScene(c.name)) throw ScriptError(fmt::format("no scene is named '{}'", c.name));
      const std::string& now = e.scenes().activeSceneName();
      if (now == c.name) return std::nullopt;
      return expectedGot("scene " + c.name, now.empty() ? "no scene" : "scene " + now);
    }
    case Op::ExpectTimescale: {
      double now = e.time().timeScale;
      // Compared within the default tolerance, as the time scale is a floating-point number.
      if (std::fabs(now - c.number) <= Expectation::defaultTolerance) return std::nullopt;
      return expectedGot("timescale " + describeNumber(c.number), "timescale " + describeNumber(now));
    }
    case Op::ExpectPrefInt:
    case Op::ExpectPrefText:
    case Op::ExpectPrefAbsent: {
      // The three forms are compared as text, so the wording here must stay the same as in
      // describePref. Expecting 450 builds 'int 450', which fails against 'absent' or 'text
      // "Ann"'.
      std::string want = c.op == Op::ExpectPrefInt    ? "int " + std::to_string(c.integer)
                         : c.op == Op::ExpectPrefText ? "text " + quoteText(c.text)
                                                      : "absent";
      std::string got = describePref(e.settings(), c.name);
      if (got == want) return std::nullopt;
      return expectedGot("pref " + c.name + " " + want, got);
    }
    case Op::ExpectLog: {
      auto lines = s.logLines();
      // One matching line anywhere in the session's lines is enough. The level narrows the search
      // only when the command gives one.
      for (const auto& l : lines)
        if (l.text == c.text && levelMatches(l, c.level)) return std::nullopt;
      std::string want = "log " + (c.level ? std::string(logLevelName(*c.level)) + " " : "") + quoteText(c.text);
      return expectedGot(want, describeLogTail(lines));
    }
    case Op::ExpectCountLog: {
      std::int64_t n = countLines(s.logLines(), c.text);
      // The number must be exact: more lines than asked for fail just like fewer.
      if (n == c.integer) return std::nullopt;
      return expectedGot(fmt::format("{} log lines {}", c.integer, quoteText(c.text)), std::to_string(n));
    }
    case Op::ExpectNoLog: {
      std::int64_t n = countLines(s.logLines(), c.text);
      if (n == 0) return std::nullopt;
      return expectedGot("no log line " + quoteText(c.text), std::to_string(n));
    }
    case Op::ExpectInvoking: {
      const TypeInfo& type = findClass(c.name);
      // The cast goes through a pointer, so a component that is not a Behaviour gives nullptr and
      // the message below. A class without a live instance has already thrown by then.
      auto* b = dynamic_cast<Behaviour*>(&requireLiveInstance(e, type));
      if (!b) throw ScriptError(fmt::format("{} is not a behaviour, so it has no delayed calls", c.name));
      bool pending = b->isInvoking(c.member);
      // The flag is the state wanted, so the same command can also expect that no call is pending.
      if (pending == c.flag) return std::nullopt;
      return expectedGot(fmt::format("invoking {}.{} {}", c.name, c.member, c.flag),
                         pending ? "true" : "false");
    }
    case Op::ExpectUrl: {
      auto url = s.lastUrl();
      // Only the latest URL counts. With none opened the check fails, even for an empty expected
      // text.
      if (url && *url == c.text) return std::nullopt;
      return expectedGot("url " + quoteText(c.text), url ? "url " + quoteText(*url) : "no url");
    }
    case Op::ExpectQuit: {
      if (e.app().quitRequested() == c.flag) return std::nullopt;
      return expectedGot(c.flag ? "quit yes" : "quit no", e.app().quitRequested() ? "the game asked to quit" : "no quit");
    }
    case Op::ExpectAd: {
      std::optional<OnScreenAd> shown = e.service<AdsService>().screen().view();
      // Only whether an ad is on screen decides the result; its format and unit are read just for
      // the message when an ad shows against expectation.
      if (shown.has_value() == c.flag) return std::nullopt;
      return expectedGot(c.flag ? "ad showing" : "ad none",
                         shown ? fmt::format("{} ad {} showing", adFormatName(shown->format), quoteText(shown->unitId))
                               : "no ad showing");
    }
    case Op::ExpectEvent: {
      auto events = s.analyticsEvents();
      // One event of that name is enough here, whereas the counting check below wants the exact
      // number.
      if (countEvents(events, c.text) > 0) return std::nullopt;
      return expectedGot("event " + quoteText(c.text), describeEventTail(events));
    }
    case Op::ExpectCountEvent: {
      std::int64_t n = countEvents(s.analyticsEvents(), c.text);
      if (n == c.integer) return std::nullopt;
      return expectedGot(fmt::format("{} events {}", c.integer, quoteText(c.text)), std::to_string(n));
    }
    case Op::ExpectNoEvent: {
      std::int64_t n = countEvents(s.analyticsEvents(), c.text);
      if (n == 0) return std::nullopt;
      return expectedGot("no event " + quoteText(c.text), std::to_string(n));
    }
    case Op::ExpectToast: {
      auto toast = s.lastToast();
      // Looks at the latest toast alone, so an earlier one with the right text does not satisfy
      // it.
      if (toast && *toast == c.text) return std::nullopt;
      return expectedGot("toast " + quoteText(c.text), toast ? "toast " + quoteText(*toast) : "no toast");
    }
    case Op::ExpectNoToast: {
      auto toast = s.lastToast();
      if (!toast) return std::nullopt;
      return expectedGot("no toast", "toast " + quoteText(*toast));
    }
    // Any other command that ends up here stops with an error and cannot pass as a check that
    // held.
    default: throw ScriptError("is not a check");
  }
}

}  // namespace hd
