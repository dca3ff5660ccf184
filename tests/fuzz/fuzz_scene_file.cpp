// Any bytes as a scene or prefab file: the loader answers with the file's name and a line, or
// with a file that builds (into a scratch engine that knows the engine's own types) or names
// its first problem. Deep nesting is refused, never a stack overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/scene_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/engine_types.hpp"
#include "engine/modules/engine_modules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (hd::registerEngineTypes(), true);
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  hd::ContentError error;
  const std::optional<hd::SceneFile> file = hd::SceneFile::parseText(text, "fuzz.json", error);
  if (!file) {
    if (error.file != "fuzz.json" || error.message.empty() || error.line < 0) std::abort();
    return 0;
  }
  hd::EngineConfig config;
  config.echoLogToStderr = false;
  auto engine = hd::makeEngine(config);
  for (const hd::ContentError& e : file->buildAll(*engine, nullptr))
    if (e.message.empty()) std::abort();
  return 0;
}
