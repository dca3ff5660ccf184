#pragma once
// One scene or prefab content file: parsed once (with the line of every object, component and
// field), then built into the engine through the reflection tables as often as it is loaded.
// The content library registers these with SceneManager and Resources; the content check
// builds them in a scratch engine. The file format is described in content/README.md.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_error.hpp"

namespace hd {

class Engine;
class GameObject;

class SceneFile {
 public:
  // Reads and checks the shape of one file (JSON syntax, known keys, value shapes); the
  // type, field and reference checks need the registry and happen at build time.
  static std::optional<SceneFile> parse(const std::filesystem::path& file, ContentError& error);
  // The same from text already in memory; `file` names it in messages.
  static std::optional<SceneFile> parseText(const std::string& text, const std::string& file, ContentError& error);

  const std::string& name() const;  // the "scene" (or "prefab") name given in the file
  bool isPrefab() const;
  const std::string& file() const;
  const std::string& generatedBy() const;  // "" when no script writes the file

  // Builds every object into the scene being built (SceneManager has opened a build scope and
  // set the build target) or, for a prefab, under `parent` (nullptr: a root of the active
  // scene). Objects and components are created first, fields bound second, so references may
  // point forward. Without an open build scope the finished objects are activated here.
  // Returns "" or the first error; nothing built is left behind in the active scene on error.
  std::string build(Engine& engine, GameObject* parent, GameObject** rootOut = nullptr) const;
  // Like build, but goes on past errors to report every one (for the content check).
  std::vector<ContentError> buildAll(Engine& engine, GameObject* parent, GameObject** rootOut = nullptr) const;

  struct Document;

 private:
  explicit SceneFile(std::shared_ptr<const Document> doc) : doc_(std::move(doc)) {}
  std::shared_ptr<const Document> doc_;  // shared: copies of a SceneFile are cheap
};

}  // namespace hd
