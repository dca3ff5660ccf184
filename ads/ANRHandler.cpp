/*
 * Starts a native diagnostics plugin on Android when the stored key alias is one of six known
 * names, and can ask that plugin to block the main thread as a test. Both paths go through the
 * engine's Java bridge and share `pluginClass`.
 */
#include "ads/ANRHandler.hpp"

#include <thread>

#include "engine/core/engine.hpp"
#include "engine/services/application.hpp"

using hd::engine;

namespace {

bool onAndroid() { return engine().app().platform == hd::Platform::Android; }

}  // namespace

ANRHandler::ANRHandler()
    : keystores{"hearth", "ember", "kettle", "lantern", "meadow", "willow"},
      sleep([](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }) {}

void ANRHandler::AnalyseANRThreads() {
  storeData = StoreData::load();
  if (!storeData) {
    engine().log().error("'storeData' not found, ANR-Threads will not be analysed.");
    return;
  }
  // Every alias is compared; the six differ, so at most one matches.
  for (const std::string& alias : keystores) {
    if (alias != storeData->keystoreAlias) continue;
    if (onAndroid()) {
      hd::JavaBridge& bridge = hd::javaBridge();
      pluginClass = bridge.findClass(kPluginClass);
      bridge.callStatic(pluginClass, "create", {});
      bridge.callStatic(pluginClass, "start", {});
    }
    engine().log().info("STORE MATCHED = " + alias);
  }
}

void ANRHandler::OnTestButtonClicked() {
  if (!onAndroid()) return;
  hd::JavaBridge& bridge = hd::javaBridge();
  // The test does not depend on the plugin having been started, so the class may still be empty
  // here and is then looked up on demand.
  if (pluginClass.empty()) pluginClass = bridge.findClass(kPluginClass);
  bridge.callStatic(pluginClass, "generateANROnMainThreadTEST", {});
  for (int i = 0; i < 60; ++i) {
    engine().log().error(std::to_string(i));
    sleep(std::chrono::milliseconds(1000));
  }
}
