/*
 * Takes scenario scripts from text to a pass or fail verdict. Each script is parsed whole, then
 * its commands run in order against one session made for that script alone. Failures go through a
 * single helper that prints them and stores them in the result, so the output and the result
 * agree. The multi-file entry point expands folders, runs the scripts one after another and turns
 * the counts into an exit status.
 */
#include "engine/scenario/scenario_runner.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/engine_types.hpp"
#include "engine/scenario/scenario_session.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_parser.hpp"

namespace hd {

ScenarioResult runScenario(std::string_view fileName, std::istream& script, const ScenarioSetup& setup,
                           std::ostream& out) {
  registerEngineTypes();  // paths name the engine's widgets, colliders and media by class
  ScenarioResult result;
  auto fail = [&](int line, const std::string& message) {
    std::string text = line > 0 ? fmt::format("{}:{}: {}", fileName, line, message)
                                : fmt::format("{}: {}", fileName, message);
    out << text << '\n';
    result.failures.push_back(std::move(text));
    result.passed = false;
  };

  ParsedScript parsed = parseScript(script);
  // All syntax errors are listed at once, and no engine is started for a script that has one.
  if (!parsed.errors.empty()) {
    for (const ParseError& e : parsed.errors) fail(e.line, e.message);
    return result;
  }

  std::unique_ptr<ScenarioSession> session;
  try {
    session = std::make_unique<ScenarioSession>(setup);
  } catch (const std::exception& e) {
    fail(0, fmt::format("the game's set-up failed: {}", e.what()));
    return result;
  }
  for (const Command& c : parsed.commands) {
    try {
      // A returned message is a failed expectation: it is recorded and `continue` moves on to the
      // next command. Each catch below instead falls through to the `break`, because the game's
      // state can no longer be relied on.
      if (auto failed = runCommand(*session, c)) fail(c.line, *failed);
      continue;
    } catch (const ScriptError& e) {
      // Must stay ahead of the std::exception handler: ScriptError derives from it and would
      // otherwise be worded as a failure of the game.
      fail(c.line, fmt::format("{}: {}", c.verb, e.what()));
    } catch (const std::exception& e) {
      fail(c.line, fmt::format("{}: the game failed: {}", c.verb, e.what()));
    } catch (...) {
      fail(c.line, fmt::format("{}: the game failed with an exception that is not a std::exception", c.verb));
    }
    break;
  }
  try {
    session.reset();
  } catch (const std::exception& e) {
    fail(0, fmt::format("shutting the game down failed: {}", e.what()));
  }
  return result;
}

namespace {

// The scripts a folder holds: its *.scenario files (not those in folders below), sorted by name.
std::vector<std::string> scriptsIn(const std::filesystem::path& folder, std::error_code& ec) {
  std::vector<std::string> scripts;
  // A failed open or step sets ec, which ends the loop and tells the caller that the list may be
  // incomplete.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".scenario" && it->is_regular_file(ec)) scripts.push_back(it->path().string());
  // Directory order is unspecified, so sorting keeps the run order and the output the same between
  // machines.
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

}  // namespace

int runScenarioFiles(const std::vector<std::string>& arguments, const ScenarioSetup& setup, std::ostream& out) {
  int passed = 0;
  int failed = 0;
  // A folder stands for the scripts in it; one without any fails, so a wrong path never passes.
  std::vector<std::string> files;
  for (const std::string& a : arguments) {
    std::error_code ec;
    if (a == "-" || !std::filesystem::is_directory(a, ec)) {
      // A name that does not exist also lands here; opening it later reports the failure.
      files.push_back(a);
      continue;
    }
    std::vector<std::string> scripts = scriptsIn(a, ec);
    // Scripts found before the read error are still added below and run, but the folder itself
    // already counts as failed.
    if (ec) {
      out << a << ": the folder cannot be read: " << ec.message() << '\n';
      ++failed;
    } else if (scripts.empty()) {
      out << a << ": a folder without .scenario scripts\n";
      ++failed;
    }
    files.insert(files.end(), scripts.begin(), scripts.end());
  }
  for (const std::string& file : files) {
    ScenarioResult r;
    if (file == "-") {
      r = runScenario("<stdin>", std::cin, setup, out);
    } else {
      std::ifstream in(file);
      if (!in) {
        out << file << ": cannot be opened\n";
        ++failed;
        continue;
      }
      r = runScenario(file, in, setup, out);
    }
    // Counts files, not messages: a script with three failed expectations adds one.
    ++(r.passed ? passed : failed);
  }
  out << passed << " passed, " << failed << " failed\n";
  out.flush();
  return failed == 0 ? 0 : 1;
}

}  // namespace hd
