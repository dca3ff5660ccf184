#pragma once
// Prefab resources loaded by name and instantiated into the active scene, and text resources
// (build data such as "StoreData") read by name.
#include <functional>
#include <map>
#include <string>

namespace hd {

class Engine;
class GameObject;

// Builds one copy of the prefab under `parent` (nullptr: a root of the active scene) and
// returns its root, or nullptr with `error` set.
using PrefabSource = std::function<GameObject*(Engine&, GameObject* parent, std::string& error)>;

struct Prefab {
  std::string name;
  const PrefabSource* source = nullptr;
  explicit operator bool() const { return source != nullptr; }
};

class Resources {
 public:
  explicit Resources(Engine& e) : engine_(e) {}
  void registerPrefab(const std::string& name, PrefabSource source) { sources_[name] = std::move(source); }
  // An empty prefab (and an error line) when nothing has that name.
  Prefab load(const std::string& name);
  GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);

  void registerText(const std::string& name, std::string text) { texts_[name] = std::move(text); }
  // The text of that name, or nullptr. Quiet: a caller that needs it reports the absence itself.
  const std::string* loadText(const std::string& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? nullptr : &it->second;
  }

 private:
  Engine& engine_;
  std::map<std::string, PrefabSource> sources_;
  std::map<std::string, std::string> texts_;
};

}  // namespace hd
