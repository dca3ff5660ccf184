/*
 * Reads the content folder into a Library of parsed files and texts, then either registers it with
 * a running engine or tries each scene and prefab in a scratch engine. Both paths go through
 * readLibrary and registerLibrary, so the check sees the same names and the same skipped files as
 * a real start. Problems of the content are collected in one list, so a bad file does not stop the
 * files after it. The builders handed to the engine share ownership of the parsed files and so
 * outlive the Library they came from.
 */
#include "engine/content/content_library.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/content/model_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/media/model_library.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd {

namespace {

using FilePtr = std::shared_ptr<const SceneFile>;

// What one pass over the folder found. The files are shared and const because registered builders
// copy the pointers and may build from the same file repeatedly.
struct Library {
  std::vector<FilePtr> scenes;
  std::vector<FilePtr> prefabs;
  std::vector<std::pair<std::string, std::string>> texts;  // name, text
  std::vector<ContentError> errors;
  std::filesystem::path models;  // the folder of the .glb models
};

// Parses <dir>/<sub>/*.json in name order; a folder that is not there holds nothing.
void readFolder(const std::filesystem::path& dir, bool prefabs, Library& lib) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") paths.push_back(entry.path());
  if (ec) lib.errors.push_back({dir.string(), 0, "", "cannot list the folder: " + ec.message()});
  // Directory order is unspecified; sorting makes the same file win a repeated name on every run.
  std::sort(paths.begin(), paths.end());

  std::vector<FilePtr>& into = prefabs ? lib.prefabs : lib.scenes;
  // Local to one call, so a scene and a prefab may have the same name while two scenes may not.
  std::map<std::string, std::string> seen;  // name -> first file with it
  for (const auto& p : paths) {
    ContentError error;
    std::optional<SceneFile> file = SceneFile::parse(p, error);
    if (!file) {
      lib.errors.push_back(std::move(error));
      continue;
    }
    // Tested before the name is recorded, so a misplaced file does not take the name from a
    // rightly placed one.
    if (file->isPrefab() != prefabs) {
      lib.errors.push_back({p.string(), 0, "",
                            prefabs ? "a scene file in the prefabs folder (name it with \"prefab\" or move it)"
                                    : "a prefab file in the scenes folder (name it with \"scene\" or move it)",
                            file->generatedBy()});
      continue;
    }
    // emplace leaves an existing entry alone: if a.json and b.json both say "Main", a.json is
    // kept, and b.json is reported with it->second naming a.json.
    auto [it, fresh] = seen.emplace(file->name(), p.string());
    if (!fresh) {
      lib.errors.push_back({p.string(), 0, "",
                            std::string(prefabs ? "prefab" : "scene") + " name '" + file->name() + "' is already used by " +
                                it->second,
                            file->generatedBy()});
      continue;
    }
    into.push_back(std::make_shared<const SceneFile>(std::move(*file)));
  }
}

// Text resources: <dir>/*.json and *.txt in name order, whole files, named by file stem.
void readTexts(const std::filesystem::path& dir, Library& lib) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && (entry.path().extension() == ".json" || entry.path().extension() == ".txt"))
      paths.push_back(entry.path());
  if (ec) lib.errors.push_back({dir.string(), 0, "", "cannot list the folder: " + ec.message()});
  std::sort(paths.begin(), paths.end());
  std::map<std::string, std::string> seen;
  for (const auto& p : paths) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes: inserting nothing marks `text` as failed, not `in`, so it becomes an
    // empty text resource.
    if (!in) {
      lib.errors.push_back({p.string(), 0, "", "cannot read the file"});
      continue;
    }
    // The extension is not part of the name, so Shop.json and Shop.txt clash; the .json sorts
    // first and is kept.
    auto [it, fresh] = seen.emplace(p.stem().string(), p.string());
    if (!fresh) {
      lib.errors.push_back({p.string(), 0, "", "resource name '" + it->first + "' is already used by " + it->second});
      continue;
    }
    lib.texts.emplace_back(p.stem().string(), text.str());
  }
}

// A missing content folder is an error, whereas a missing subfolder just adds nothing. On that
// early return lib.models stays an empty path, which checkModels takes as no folder.
Library readLibrary(const std::filesystem::path& contentDir) {
  Library lib;
  std::error_code ec;
  if (!std::filesystem::is_directory(contentDir, ec)) {
    lib.errors.push_back({contentDir.string(), 0, "", "the content folder is not there"});
    return lib;
  }
  readFolder(contentDir / "scenes", false, lib);
  readFolder(contentDir / "prefabs", true, lib);
  readTexts(contentDir / "resources", lib);
  lib.models = contentDir / "models";
  return lib;
}

// Each lambda captures its FilePtr by value, so the parsed file lives as long as the registration
// and `lib` may be destroyed right after this call.
void registerLibrary(Engine& engine, const Library& lib) {
  if (engine.hasService<ModelLibrary>()) engine.service<ModelLibrary>().setFolder(lib.models);
  for (const auto& [name, text] : lib.texts) engine.resources().registerText(name, text);
  for (const FilePtr& file : lib.scenes)
    engine.scenes().registerScene(file->name(), [file](Engine& e, Scene&) { return file->build(e, nullptr); });
  for (const FilePtr& file : lib.prefabs)
    engine.resources().registerPrefab(file->name(), [file](Engine& e, GameObject* parent, std::string& error) -> GameObject* {
      // The error text decides the result: when it is not empty the caller gets null, even if the
      // build had already set root.
      GameObject* root = nullptr;
      error = file->build(e, parent, &root);
      return error.empty() ? root : nullptr;
    });
}

// Every model read whole, as the renderer will.
void checkModels(const std::filesystem::path& folder, std::vector<ContentError>& out) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".glb") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    // Caught per file, so one unreadable model does not hide problems in the next. Other exception
    // types pass through.
    try {
      loadModelFile(file, ModelDetail::Full);
    } catch (const ModelFileError& e) {
      out.push_back(e.error);
    }
  }
}

// Error lines the scratch engine logged while a file's objects woke.
void collectWakeErrors(Engine& scratch, const SceneFile& file, std::vector<ContentError>& out) {
  for (const LogLine& line : scratch.log().captured())
    if (line.level == LogLevel::Error) out.push_back({file.file(), 0, "", "while waking: " + line.text, file.generatedBy()});
}

}  // namespace

std::vector<ContentError> registerContent(Engine& engine, const std::filesystem::path& contentDir) {
  Library lib = readLibrary(contentDir);
  registerLibrary(engine, lib);
  return std::move(lib.errors);
}

std::vector<ContentError> checkContent(const std::filesystem::path& contentDir) {
  Library lib = readLibrary(contentDir);
  // registerLibrary does not read the errors, so `lib` is still fit for registering after they are
  // moved out.
  std::vector<ContentError> errors = std::move(lib.errors);
  checkModels(lib.models, errors);
  EngineConfig config;
  config.echoLogToStderr = false;

  // A new engine for each scene keeps services, registrations and log lines of one file from
  // affecting the result of another.
  for (const FilePtr& file : lib.scenes) {
    resetProcessState();
    Engine scratch(config);
    hd::installEngineModules(scratch);
    registerLibrary(scratch, lib);
    auto scene = std::make_unique<Scene>(file->name());
    std::vector<ContentError> found;
    {
      // The scope and the build target cover the build alone; both are ended before the scene
      // becomes active and its objects wake.
      Engine::BuildScope scope(scratch);
      scratch.setBuildTarget(scene.get());
      found = file->buildAll(scratch, nullptr);
      scratch.setBuildTarget(nullptr);
    }
    if (!found.empty()) {
      errors.insert(errors.end(), found.begin(), found.end());
      continue;  // `scene` goes before `scratch`, as the components inside it need the engine
    }
    // Drops what set-up and building logged, so that collectWakeErrors sees only lines from making
    // the scene active.
    scratch.log().clearCaptured();
    scratch.replaceActiveScene(std::move(scene));
    collectWakeErrors(scratch, *file, errors);
  }

  for (const FilePtr& file : lib.prefabs) {
    resetProcessState();
    Engine scratch(config);
    hd::installEngineModules(scratch);
    registerLibrary(scratch, lib);
    // Cleared before the build here, unlike for scenes, so error lines logged while building are
    // collected as well, provided the build itself returned no errors.
    scratch.log().clearCaptured();
    GameObject* root = nullptr;
    std::vector<ContentError> found;
    {
      Engine::BuildScope scope(scratch);
      found = file->buildAll(scratch, nullptr, &root);
    }
    if (!found.empty()) {
      errors.insert(errors.end(), found.begin(), found.end());
      continue;
    }
    // Reached only after a build without errors, which must have set root, as it is dereferenced
    // here.
    scratch.activateTree(*root);
    collectWakeErrors(scratch, *file, errors);
  }
  resetProcessState();
  return errors;
}

}  // namespace hd
