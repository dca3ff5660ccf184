/*
 * Maps a name to a file in the folder, reads it on first request and caches the result per name.
 * Requests for whole models and for clips both look in the cache first and go through read() on a
 * miss, which stores either the model or a failure mark. The two levels of detail sit in separate
 * slots of one entry, and a whole model, once there, serves both kinds of request.
 */
#include "engine/media/model_library.hpp"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engine/services/log.hpp"

namespace hd {

ModelLibrary::ModelLibrary(Reader reader, Log& log) : reader_(std::move(reader)), log_(log) {}

void ModelLibrary::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // Failure marks go too, so a name that failed in the old folder gets a new try. Callers that
  // still hold a model keep it alive through their shared_ptr.
  entries_.clear();
}

std::vector<std::string> ModelLibrary::names() const {
  std::vector<std::string> out;
  std::error_code ec;
  if (folder_.empty() || !std::filesystem::is_directory(folder_, ec)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.path().extension() == ".glb" && entry.is_regular_file(ec)) out.push_back(entry.path().stem().string());
  // Directory iteration has no specified order.
  std::sort(out.begin(), out.end());
  return out;
}

std::filesystem::path ModelLibrary::fileOf(const std::string& name) const {
  // A name is a file stem: nothing that reaches out of the folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") return {};
  if (folder_.empty()) return {};
  return folder_ / (name + ".glb");
}

bool ModelLibrary::has(const std::string& name) const {
  std::filesystem::path file = fileOf(name);
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

std::shared_ptr<const Model> ModelLibrary::read(const std::string& name, ModelDetail detail) {
  // This creates the entry even for a name that turns out to be missing, which gives the failure
  // mark a place to live.
  Entry& entry = entries_[name];
  // The mark covers both levels of detail: after a failed clips-only read, a request for the whole
  // model returns nullptr without touching the file.
  if (entry.failed) return nullptr;
  if (!has(name)) {
    entry.failed = true;
    log_.error("no model '" + name + "': there is no " + (folder_ / (name + ".glb")).string());
    return nullptr;
  }
  try {
    auto model = std::make_shared<const Model>(reader_(fileOf(name), detail));
    (detail == ModelDetail::Full ? entry.full : entry.clipsOnly) = model;
    return model;
  } catch (const std::exception& e) {
    entry.failed = true;
    log_.error(std::string("model '") + name + "' cannot be read: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<const Model> ModelLibrary::model(const std::string& name) {
  auto it = entries_.find(name);
  if (it != entries_.end() && it->second.full) return it->second.full;
  std::shared_ptr<const Model> full = read(name, ModelDetail::Full);
  if (full) entries_[name].clipsOnly.reset();  // the whole model answers for its clips from now on
  return full;
}

std::shared_ptr<const Model> ModelLibrary::clips(const std::string& name) {
  auto it = entries_.find(name);
  // Both slots are checked before read() looks at the failure mark, so clips already loaded stay
  // available when a later whole read fails.
  if (it != entries_.end()) {
    if (it->second.full) return it->second.full;
    if (it->second.clipsOnly) return it->second.clipsOnly;
  }
  return read(name, ModelDetail::ClipsOnly);
}

std::shared_ptr<const Model> ModelLibrary::loaded(const std::string& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() ? it->second.full : nullptr;
}

std::optional<double> ModelLibrary::clipLength(const std::string& model, const std::string& clip) {
  std::shared_ptr<const Model> m = clips(model);
  if (!m) return std::nullopt;
  const AnimationClip* c = m->findClip(clip);
  if (!c) return std::nullopt;
  return c->length;
}

}  // namespace hd
