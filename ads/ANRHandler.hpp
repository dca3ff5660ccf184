#pragma once
// The native plugin starter: on Android, a build signed with one of the known keys starts the
// diagnostics plugin (it watches for the app not responding) through the engine's Java
// bridge. A plain object owned by the ads coordinator, which runs `AnalyseANRThreads` once at
// the end of its start step. The plugin lives outside the game; nothing of it is read back.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/StoreData.hpp"
#include "engine/platform_bridge/java_bridge.hpp"

class ANRHandler {
 public:
  // The plugin's entry class.
  static constexpr const char* kPluginClass = "com.hearthday.anrwatch.ProcessExecuter";

  std::optional<StoreData> storeData;
  hd::JavaClass pluginClass;  // empty until the plugin was started
  std::vector<std::string> keystores;

  ANRHandler();

  // Loads "StoreData" and starts the plugin when its alias is listed (exact, case-sensitive).
  void AnalyseANRThreads();
  // Diagnostic: on Android, asks the plugin to block the main thread, then counts 0 to 59 on
  // the error log, one a second, holding the calling thread (about a minute). No scene
  // control reaches it; it is for a developer's own build.
  void OnTestButtonClicked();

  // How OnTestButtonClicked waits between counts (tests replace it).
  std::function<void(std::chrono::milliseconds)> sleep;
};
