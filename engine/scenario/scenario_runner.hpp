#pragma once
// Runs scenario scripts (the game's QA language) headless, each file in a fresh engine with
// a scripted clock and a fixed frame time, and reports what failed. Called by the
// `hearthday scenario` command and by tests; the game supplies its scenes through the setup.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace hd {

class Engine;

struct ScenarioSetup {
  std::function<void(Engine&)> prepareEngine;      // register scenes, prefabs and content into a fresh engine
  std::function<void(Engine&)> addServiceObjects;  // the keep-alive objects `scene NAME` provides (may be empty)
  std::string bootScene = "Boot";
};

struct ScenarioResult {
  bool passed = true;
  std::vector<std::string> failures;  // "FILE:LINE: message", in the order they happened
};

// Runs one script; each failure is written to `out` as it happens and kept in the result.
ScenarioResult runScenario(std::string_view fileName, std::istream& script, const ScenarioSetup& setup,
                           std::ostream& out);
// Runs every file ("-" reads standard input; a folder, the *.scenario files in it by name), then
// writes "N passed, N failed". A folder without scripts counts as a failed file.
// Returns the process exit status: 0 when every file passed.
int runScenarioFiles(const std::vector<std::string>& files, const ScenarioSetup& setup, std::ostream& out);

}  // namespace hd
