#pragma once
// The models of the content folder (content/models/NAME.glb), found by NAME and read when first
// asked for, then kept. The renderer asks for whole models; game logic only for clips (their
// lengths), which a headless run reads without vertices or images. The reading itself is handed
// in (engine/content/model_file), so this module needs no file format.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_module.hpp"
#include "engine/media/model.hpp"

namespace hd {

class Log;

class ModelLibrary : public EngineModule {
 public:
  // Reads one file; throws (std::exception, its what() the message) when the file is bad.
  using Reader = std::function<Model(const std::filesystem::path& file, ModelDetail detail)>;

  ModelLibrary(Reader reader, Log& log);

  // Where NAME.glb files are looked for; forgets the models read from the old folder.
  void setFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }
  // The names of the .glb files in the folder, sorted.
  std::vector<std::string> names() const;
  bool has(const std::string& name) const;

  // The whole model, or nullptr when there is no such file or it cannot be read: the problem is
  // logged the first time and the file is not read again.
  std::shared_ptr<const Model> model(const std::string& name);
  // The model's clips and skeletons: the whole model when it is loaded already, otherwise a
  // clips-only read. nullptr as for model().
  std::shared_ptr<const Model> clips(const std::string& name);
  // The whole model if something has read it already (the renderer, once it drew it), else
  // nullptr; never reads a file, so a headless run gets nullptr.
  std::shared_ptr<const Model> loaded(const std::string& name) const;
  // The clip's length in seconds; nothing when the model or the clip is not there.
  std::optional<double> clipLength(const std::string& model, const std::string& clip);

 private:
  struct Entry {
    std::shared_ptr<const Model> full, clipsOnly;
    bool failed = false;  // a read failed: reported once, never tried again
  };
  std::shared_ptr<const Model> read(const std::string& name, ModelDetail detail);
  std::filesystem::path fileOf(const std::string& name) const;

  Reader reader_;
  Log& log_;
  std::filesystem::path folder_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace hd
