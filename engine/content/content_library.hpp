#pragma once
// The content folder as scenes and prefabs: start-up registers every file with the engine's
// SceneManager and Resources; the content check test (tests/content/) loads each one.
#include <filesystem>
#include <vector>

#include "engine/content/scene_file.hpp"

namespace hd {

class Engine;

// Registers every *.json in <dir>/scenes as a scene and every *.json in <dir>/prefabs as a
// prefab, by the name inside the file, and every *.json or *.txt in <dir>/resources as a text
// resource, by its file name without the extension ("StoreData.json" is "StoreData"), and points
// the engine's ModelLibrary, when it has one, at <dir>/models. Files
// that cannot be parsed or read, sit in the wrong folder or repeat a name are not registered
// and come back as errors; the rest are registered.
std::vector<ContentError> registerContent(Engine& engine, const std::filesystem::path& contentDir);

// Builds every scene and prefab of the folder once, each in a fresh scratch engine with the
// whole folder registered, wakes it, and reports every problem: parse errors, models in
// <dir>/models that cannot be read whole, every build
// error of each file, and error lines logged while it woke. Uses the component types
// registered at the time of the call; resets process statics (resetProcessState) before each
// file and at the end, so call it where no game is running.
std::vector<ContentError> checkContent(const std::filesystem::path& contentDir);

}  // namespace hd
