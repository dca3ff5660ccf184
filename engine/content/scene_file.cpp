/*
 * Turns the JSON text of a scene or prefab into live game objects in two stages. Reader walks the
 * parsed tree into a Document of plain descriptions and stops at the first problem. Builder then
 * creates the objects from that Document, binds the component fields in a second pass, and gathers
 * problems instead of stopping. Field values stay in the JSON tree until binding, because their
 * meaning depends on the registered field type. Building reads the Document without changing it,
 * so one parsed file can be built several times.
 */
#include "engine/content/scene_file.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>

#include "engine/content/json_with_lines.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/transform.hpp"

namespace hd {

namespace {
using Json = JsonWithLines::Json;
}  // namespace

// The parsed file: the JSON tree (kept alive so entries can point into it) and the objects
// read from it, each with its line.
struct SceneFile::Document {
  struct Field {
    std::string name;
    // Points into the Document's `json`, so it is valid as long as that tree is neither parsed
    // again nor changed.
    const Json* value = nullptr;
    int line = 0;
  };
  struct Component {
    std::string type;
    int line = 0;
    // A shorthand entry is the first in its object's `components`; the duplicate MeshRenderer
    // check looks there.
    bool shorthand = false;  // made from an object's "shape" / "color"
    std::vector<Field> fields;
  };
  struct Object {
    std::string name;
    // Names joined with '/', such as "Root/Child". Siblings with the same name share this text, so
    // it serves messages and not lookup.
    std::string path;
    int line = 0;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool keepAlive = false;
    // Empty when the key is absent, and then the builder leaves that part of the new transform
    // alone. This differs from an explicit [0, 0, 0].
    std::optional<Vec3> position, rotation, scale;
    std::vector<Component> components;
    std::vector<Object> children;
  };

  std::string file;
  std::string generatedBy;  // the script that writes the file, for its messages; "" for a hand-written one
  std::string name;
  // When set, the reader has made sure that `roots` holds exactly one object.
  bool prefab = false;
  JsonWithLines json;
  // In file order, which is what a "#n" first step in a path counts. The builder keeps pointers to
  // these entries, so the list must not change during a build.
  std::vector<Object> roots;

  // The line of a JSON object's '{' (of nothing else: a misplaced list reports its parent's line).
  int lineOf(const Json& j, int fallback) const { return j.is_object() ? json.lineOf(j, fallback) : fallback; }
};

namespace {

using Doc = SceneFile::Document;

// ---------------------------------------------------------------------------------------------
// Words: typo hints.

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters: std::tolower is undefined for a negative char, which a byte of non-ASCII
  // text can be.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Counts the insertions, deletions and replacements that turn `a` into `b`, keeping one row of the
// usual table. "shpe" to "shape" is 1; swapped letters, as in "tga" for "tag", cost 2.
std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // `diag` holds the previous row's value one column to the left, which the loop below would
    // otherwise have overwritten by the time it is needed.
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t up = row[j];
      // At this point row[j] is still the previous row (drop a letter of `a`), row[j - 1] is
      // already the current one (insert a letter of `b`), and `diag` is a match or a replacement.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// " (did you mean 'X'?)" for the closest option, or "" when none is close.
std::string didYouMean(const std::string& word, const std::vector<std::string>& options) {
  const std::string w = lower(word);
  // One more than the largest distance accepted, because the test below is strict. A 5-letter word
  // gives max(2, 1) + 1 = 3 and allows 2 edits; a 12-letter word gives 5 and allows 4. On a tie
  // the earlier option stays.
  std::size_t best = std::max<std::size_t>(2, w.size() / 3) + 1;
  const std::string* found = nullptr;
  for (const auto& o : options) {
    std::size_t d = editDistance(w, lower(o));
    if (d < best) {
      best = d;
      found = &o;
    }
  }
  return found ? " (did you mean '" + *found + "'?)" : "";
}

std::string shortDump(const Json& j) {
  std::string s = j.dump();
  // Cut text is 57 bytes plus the three dots, so a long value takes 60 bytes in a message.
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

bool isIndexStep(std::string_view s) {
  // The size test makes a lone "#" an ordinary name; without it all_of would accept the empty
  // rest. "#2" is an index, "#2a" is a name.
  return s.size() > 1 && s[0] == '#' &&
         std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The index of a "#n" step; absurdly long numbers read as "too far" rather than overflowing.
std::size_t stepIndex(std::string_view s) {
  // Ten characters are '#' and nine digits, at most 999999999, which fits even a 32-bit size_t.
  // The caller must have checked isIndexStep first, since stoull throws on text without digits.
  if (s.size() > 10) return std::numeric_limits<std::size_t>::max();
  return std::size_t(std::stoull(std::string(s.substr(1))));
}

// ---------------------------------------------------------------------------------------------
// Reading the tree into objects, checking only what needs no registry.

const std::vector<std::string> kTopKeys = {"generatedBy", "scene", "prefab", "objects"};
const std::vector<std::string> kObjectKeys = {"name",  "tag",   "layer",     "active",     "position", "rotation",
                                              "scale", "shape", "color",     "keepAlive", "components", "children"};

// Makes one pass over the tree. After a failure the Document may be half filled, and parseText
// then drops it. Component types and field names are left to Builder, which has the registry.
class Reader {
 public:
  Reader(Doc& doc, ContentError& error) : doc_(doc), json_(doc.json), error_(error) {}

  bool readFile() {
    const Json& root = json_.root();
    if (!root.is_object())
      return fail(doc_.lineOf(root, 1), "", "a content file is one JSON object with \"scene\" (or \"prefab\") and \"objects\"");
    // Read before the other checks, because fail() copies doc_.generatedBy into the error and
    // later messages should carry the script's name.
    if (auto by = root.find("generatedBy"); by != root.end()) {
      if (!by->is_string() || by->get<std::string>().empty())
        return fail(json_.keyLine(root, "generatedBy"), "",
                    "\"generatedBy\" must name the script that writes the file, got " + shortDump(*by));
      doc_.generatedBy = by->get<std::string>();
    }
    // Runs before the check for a missing name, so a misspelt "scen" gets a hint instead of a
    // report that "scene" is missing.
    for (const auto& [k, v] : root.items())
      if (std::find(kTopKeys.begin(), kTopKeys.end(), k) == kTopKeys.end())
        return fail(json_.keyLine(root, k), "", "unknown key '" + k + "'" + didYouMean(k, kTopKeys));
    bool hasScene = root.contains("scene"), hasPrefab = root.contains("prefab");
    if (hasScene && hasPrefab) return fail(json_.keyLine(root, "prefab"), "", "a file is either a \"scene\" or a \"prefab\", not both");
    if (!hasScene && !hasPrefab) return fail(doc_.lineOf(root, 1), "", "missing the \"scene\" (or \"prefab\") name");
    const char* nameKey = hasScene ? "scene" : "prefab";
    doc_.prefab = hasPrefab;
    const Json& name = root[nameKey];
    int nameLine = json_.keyLine(root, nameKey);
    if (!name.is_string()) return fail(nameLine, "", std::string("the \"") + nameKey + "\" name must be a text, got " + shortDump(name));
    doc_.name = name.get<std::string>();
    // all_of is true for an empty string, so "" is refused here as well as a name of spaces.
    if (std::all_of(doc_.name.begin(), doc_.name.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
      return fail(nameLine, "", std::string("the \"") + nameKey + "\" name is blank");

    // A scene without the key is valid and simply has no roots. A prefab has to yield one object,
    // so it cannot leave the key out.
    if (!root.contains("objects")) {
      if (doc_.prefab) return fail(doc_.lineOf(root, 1), "", "a prefab needs \"objects\" with its one root object");
      return true;
    }
    const Json& objects = root["objects"];
    int objectsLine = json_.keyLine(root, "objects");
    if (!objects.is_array()) return fail(objectsLine, "", "\"objects\" must be a list of objects, got " + shortDump(objects));
    if (doc_.prefab && objects.size() != 1)
      return fail(objectsLine, "", "a prefab has exactly one root object, this one has " + std::to_string(objects.size()));
    for (const Json& o : objects) {
      Doc::Object obj;
      // The list's own line goes along as the fallback for an entry that is not a JSON object and
      // so has no '{' to locate.
      if (!readObject(o, "", true, objectsLine, obj)) return false;
      doc_.roots.push_back(std::move(obj));
    }
    return true;
  }

 private:
  // Returns false so that a check can record its error and leave in one `return fail(...)`. The
  // false then passes up through the recursion without a second report.
  bool fail(int line, std::string path, std::string message) {
    error_ = ContentError{doc_.file, line, std::move(path), std::move(message), doc_.generatedBy};
    return false;
  }

  // Takes whole and fractional numbers alike. `out` is written only once all three entries have
  // passed.
  static bool readVec3(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& n : j)
      if (!n.is_number()) return false;
    out = Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
  }

  // Fills `out` depth first, children included. Keys that are absent keep the defaults from
  // Doc::Object. On false, `out` is incomplete and the caller abandons it.
  bool readObject(const Json& j, const std::string& parentPath, bool isRoot, int listLine, Doc::Object& out) {
    out.line = doc_.lineOf(j, listLine);
    if (!j.is_object()) return fail(listLine, parentPath, "an object entry must be a JSON object, got " + shortDump(j));
    auto keyLine = [&](const char* k) { return json_.keyLine(j, k); };

    // The name first, so every later message can say which object it is about.
    if (!j.contains("name")) return fail(out.line, parentPath, "an object needs a \"name\"");
    const Json& name = j["name"];
    if (!name.is_string() || name.get<std::string>().empty())
      return fail(keyLine("name"), parentPath, "\"name\" must be a non-empty text, got " + shortDump(name));
    out.name = name.get<std::string>();
    out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    // Reported under the parent's path, because a path ending in this name would be misread: "A/B"
    // would look like B inside A.
    if (out.name.find('/') != std::string::npos)
      return fail(keyLine("name"), parentPath, "the name '" + out.name + "' has a '/', which paths use between names");
    // A child named "#2" could not be told from the third child when resolve() walks a path.
    if (isIndexStep(out.name))
      return fail(keyLine("name"), parentPath, "the name '" + out.name + "' reads as a child index in paths");
    const std::string& path = out.path;

    for (const auto& [k, v] : j.items())
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), k) == kObjectKeys.end())
        return fail(json_.keyLine(j, k), path, "unknown key '" + k + "'" + didYouMean(k, kObjectKeys));

    if (j.contains("tag")) {
      const Json& t = j["tag"];
      if (!t.is_string() || t.get<std::string>().empty()) return fail(keyLine("tag"), path, "\"tag\" must be a non-empty text, got " + shortDump(t));
      out.tag = t.get<std::string>();
    }
    if (j.contains("layer")) {
      const Json& l = j["layer"];
      // 3.0 is a float to the JSON library and is refused. An unsigned value too big for int64
      // turns negative in get() and fails the first comparison, so the later get<int>() sees 0 to
      // 31.
      if (!l.is_number_integer() || l.get<std::int64_t>() < 0 || l.get<std::int64_t>() > 31)
        return fail(keyLine("layer"), path, "\"layer\" must be a whole number 0..31, got " + shortDump(l));
      out.layer = l.get<int>();
    }
    for (auto [key, flag] : {std::pair<const char*, bool*>{"active", &out.active}, {"keepAlive", &out.keepAlive}}) {
      if (!j.contains(key)) continue;
      if (!j[key].is_boolean()) return fail(keyLine(key), path, std::string("\"") + key + "\" must be true or false, got " + shortDump(j[key]));
      *flag = j[key].get<bool>();
    }
    // These two checks come after the loop so that both flags are known, whatever order the keys
    // have in the file.
    if (out.keepAlive && !isRoot) return fail(keyLine("keepAlive"), path, "only a root object can be kept alive");
    // The move to the keep-alive set is done by a marker component's awake(), and that marker sits
    // on a kept-alive root.
    if (out.keepAlive && !out.active) return fail(keyLine("keepAlive"), path, "a kept-alive object must start active");
    for (auto [key, slot] : {std::pair<const char*, std::optional<Vec3>*>{"position", &out.position},
                             {"rotation", &out.rotation},
                             {"scale", &out.scale}}) {
      if (!j.contains(key)) continue;
      Vec3 v;
      if (!readVec3(j[key], v)) return fail(keyLine(key), path, std::string("\"") + key + "\" must be three numbers [x, y, z], got " + shortDump(j[key]));
      *slot = v;
    }

    // Writes the two keys as an ordinary MeshRenderer entry whose fields are called "shape" and
    // "color", so the builder treats it like a listed component. It must come before "components"
    // is read, since the clash check expects it in front.
    if (j.contains("shape") || j.contains("color")) {
      Doc::Component mesh;
      mesh.type = "MeshRenderer";
      mesh.shorthand = true;
      // With both keys present the entry takes the line of "shape"; each field still keeps its own
      // line.
      mesh.line = keyLine(j.contains("shape") ? "shape" : "color");
      for (const char* k : {"shape", "color"})
        if (j.contains(k)) mesh.fields.push_back({k, &j[k], keyLine(k)});
      out.components.push_back(std::move(mesh));
    }
    if (j.contains("components")) {
      const Json& cs = j["components"];
      int csLine = keyLine("components");
      if (!cs.is_array()) return fail(csLine, path, "\"components\" must be a list, got " + shortDump(cs));
      for (const Json& c : cs) {
        Doc::Component comp;
        if (!readComponent(c, path, csLine, comp)) return false;
        // Catches the shorthand next to a listed MeshRenderer. Two listed ones are not refused
        // here.
        if (comp.type == "MeshRenderer" && !out.components.empty() && out.components.front().shorthand)
          return fail(comp.line, path, "the object has \"shape\"/\"color\" and a MeshRenderer: use one of them");
        out.components.push_back(std::move(comp));
      }
    }
    if (j.contains("children")) {
      const Json& ch = j["children"];
      int chLine = keyLine("children");
      if (!ch.is_array()) return fail(chLine, path, "\"children\" must be a list of objects, got " + shortDump(ch));
      for (const Json& c : ch) {
        Doc::Object child;
        // Passing false for isRoot is what makes "keepAlive": true an error at any depth below the
        // roots.
        if (!readObject(c, path, false, chLine, child)) return false;
        out.children.push_back(std::move(child));
      }
    }
    return true;
  }

  // Takes every key except "type" as a field without judging it. A misspelt field name therefore
  // surfaces in bindField, where the type's real fields are known.
  bool readComponent(const Json& j, const std::string& path, int listLine, Doc::Component& out) {
    out.line = doc_.lineOf(j, listLine);
    if (!j.is_object()) return fail(listLine, path, "a component entry must be a JSON object with a \"type\", got " + shortDump(j));
    if (!j.contains("type")) return fail(out.line, path, "a component needs a \"type\"");
    const Json& t = j["type"];
    if (!t.is_string() || t.get<std::string>().empty())
      return fail(json_.keyLine(j, "type"), path, "a component's \"type\" must be a non-empty text, got " + shortDump(t));
    out.type = t.get<std::string>();
    // Iterates by hand because `&*it` must be the address of the value inside the tree; Field
    // keeps that pointer until the build.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "type") out.fields.push_back({it.key(), &*it, json_.keyLine(j, it.key())});
    return true;
  }

  Doc& doc_;
  const JsonWithLines& json_;
  ContentError& error_;
};

// ---------------------------------------------------------------------------------------------
// Building.

// Moves the file's kept-alive roots to the keep-alive set as the scene wakes: an awake runs
// outside the build scope, so the moved objects wake like the rest. One marker, last on the
// last-created root (the last root the scene wakes), because moving a root out of the list
// being woken any earlier would make the engine skip the root after it.
class KeepAliveOnWake final : public Component {
 public:
  // Filled by keepAliveAfterWake in creation order. The root that carries the marker is the last
  // entry, so it is moved last.
  std::vector<GameObject*> roots;
  void awake() override {
    for (GameObject* r : roots) engine().dontDestroyOnLoad(r);
  }
};

// Builds the Document once; run() moves the error list out and resets nothing, so a new build
// needs a new Builder. Creation and binding are separate passes so that a field can refer to an
// object that comes later in the file.
class Builder {
 public:
  Builder(Engine& engine, const Doc& doc) : engine_(engine), doc_(doc) {}

  // Returns an empty list on success. `rootOut` is cleared first, so after a failed build it is
  // null and not a pointer to a discarded object.
  std::vector<ContentError> run(GameObject* parent, GameObject** rootOut) {
    if (rootOut) *rootOut = nullptr;
    // Must be read before the scope below opens, so that it tells whether the caller is already
    // building and will wake the objects itself.
    const bool callerActivates = engine_.building();
    try {
      // Lasts to the end of the try block, also when something throws. Discarding and activation
      // below therefore run after it has closed.
      Engine::BuildScope scope(engine_);
      if (doc_.prefab && parent && !doc_.roots.empty() && doc_.roots[0].keepAlive)
        error(doc_.roots[0].line, doc_.roots[0].path, "a kept-alive prefab must be instantiated without a parent");
      // Skips creation when the parent check has failed, so there is nothing to discard in that
      // case.
      if (errors_.empty()) {
        createAll(parent);
        // Runs even if createAll reported unknown types, so that one build shows those and the bad
        // fields together. Components that could not be made are not in `placed_` and cause no
        // follow-up errors.
        bindAll();
      }
    } catch (const std::exception& ex) {
      error(0, "", std::string("building failed: ") + ex.what());
    }
    if (!errors_.empty()) {
      discard();
      // Both passes report; authors read them in file order.
      std::stable_sort(errors_.begin(), errors_.end(),
                       [](const ContentError& a, const ContentError& b) { return a.line < b.line; });
      return std::move(errors_);
    }
    // The marker has to be attached before the roots are activated, because it does its work in
    // awake().
    keepAliveAfterWake();
    if (!callerActivates)
      for (const auto& [desc, obj] : creationOrder_) engine_.activateTree(*obj);
    // The first root in file order, even if it was created last for being kept alive. For a scene
    // without roots the result stays null.
    if (rootOut && !roots_.empty()) *rootOut = roots_.front();
    return {};
  }

 private:
  // A component that was created and waits for its fields. `desc` and `owner` point into the
  // Document, which must outlive the builder.
  struct Placed {
    const Doc::Component* desc;
    const Doc::Object* owner;
    const TypeInfo* type;
    Component* component;
  };

  void error(int line, const std::string& path, std::string message) {
    errors_.push_back(ContentError{doc_.file, line, path, std::move(message), doc_.generatedBy});
  }

  // Kept-alive roots are created last (see KeepAliveOnWake); paths still use file order.
  void createAll(GameObject* parent) {
    // Sized up front so that roots_[i] matches the file's i-th root whatever the creation order.
    // With a kept-alive A followed by B, B is created first, yet "#0" still finds A.
    roots_.assign(doc_.roots.size(), nullptr);
    for (bool keepAlivePass : {false, true})
      for (std::size_t i = 0; i < doc_.roots.size(); ++i) {
        const Doc::Object& desc = doc_.roots[i];
        if (desc.keepAlive != keepAlivePass) continue;
        roots_[i] = create(desc, parent, true);
        if (desc.keepAlive) keepAliveRoots_.insert(roots_[i]);
      }
  }

  // Makes the object, then its components, then its children. A component that cannot be made is
  // reported and skipped, so the object still exists for paths that lead to it.
  GameObject* create(const Doc::Object& desc, GameObject* parent, bool isRoot) {
    GameObject* o = engine_.createObject(desc.name, parent);
    if (isRoot) creationOrder_.push_back({&desc, o});  // at once, so a throw below still discards it
    if (desc.tag != o->tag()) o->setTag(desc.tag);
    o->layer = desc.layer;
    if (!desc.active) o->setActive(false);  // in a build scope this only records the flag
    Transform& t = o->transform();
    if (desc.position) t.setLocalPosition(*desc.position);
    if (desc.rotation) t.setLocalEulerAngles(*desc.rotation);
    if (desc.scale) t.setLocalScale(*desc.scale);
    for (const Doc::Component& c : desc.components) {
      const TypeInfo* type = TypeRegistry::global().find(c.type);
      if (!type) {
        if (c.shorthand)
          error(c.line, desc.path, "\"shape\" and \"color\" make a MeshRenderer, and no MeshRenderer type is registered");
        else
          error(c.line, desc.path, "unknown component type '" + c.type + "'" + didYouMean(c.type, creatableTypeNames()));
        continue;
      }
      if (!type->create) {
        error(c.line, desc.path, "component type '" + c.type + "' cannot be created (it is an abstract base)");
        continue;
      }
      Component* added = o->addComponent(type->create());
      // Field values wait for bindAll, since a path in them may name an object that has not been
      // created yet.
      placed_.push_back({&c, &desc, type, added});
    }
    for (const Doc::Object& child : desc.children) create(child, o, false);
    return o;
  }

  // Leaves out abstract types, so a hint does not suggest a name that would fail again.
  static std::vector<std::string> creatableTypeNames() {
    std::vector<std::string> out;
    for (const auto& t : TypeRegistry::global().types())
      if (t->create) out.push_back(t->name);
    return out;
  }

  void bindAll() {
    for (const Placed& p : placed_)
      for (const Doc::Field& f : p.desc->fields) bindField(p, f);
  }

  // Reports at most one error for a field. The value is converted first, and the component's
  // setter is called only if that worked.
  void bindField(const Placed& p, const Doc::Field& f) {
    const std::string& path = p.owner->path;
    const std::string where = "field '" + f.name + "' of " + p.type->name + ": ";
    const FieldInfo* field = p.type->findField(f.name);
    if (!field) {
      if (f.name == "enabled") {  // the component's own switch, unless the class has such a field
        if (!f.value->is_boolean()) return error(f.line, path, "\"enabled\" must be true or false, got " + shortDump(*f.value));
        p.component->setEnabled(f.value->get<bool>());
        return;
      }
      std::vector<std::string> names{"enabled"};
      // Walks up the parents because inherited fields can be set too and belong among the
      // suggestions.
      for (const TypeInfo* t = p.type; t; t = t->parent)
        for (const auto& fi : t->fields) names.push_back(fi.name);
      return error(f.line, path, where + "no such field" + didYouMean(f.name, names));
    }
    Value v;
    // A copy, because for an event field bindings() moves it to the entry it is reading, and the
    // message then points inside the list.
    int line = f.line;
    std::string err = toValue(*f.value, field->type, p.component->gameObject(), v, line);
    if (err.empty()) {
      try {
        err = field->set(*p.component, v);
      } catch (const std::exception& ex) {
        err = ex.what();
      }
      // The reflection message names the object only by name; a path is what the author wrote.
      if (!err.empty() && field->type.kind == FieldKind::Component && v.isObject()) {
        // Replaces the setter's text when the path led to an object but the setter refused it for
        // a component field.
        const TypeInfo* wanted = TypeRegistry::global().find(field->type.component);
        err = "'" + v.object()->path() + "' has no " + (wanted ? wanted->name : std::string("component of the field's type"));
      }
    }
    if (!err.empty()) error(line, path, where + err);
  }

  // ---- values ----

  static std::string plain(const Json& j, Value& out) {
    // Converts by the JSON type alone, with no regard to the field. Whether the value suits the
    // field is left to the setter.
    switch (j.type()) {
      case Json::value_t::null: out = Value(); return {};
      case Json::value_t::boolean: out = Value(j.get<bool>()); return {};
      case Json::value_t::number_integer: out = Value(j.get<std::int64_t>()); return {};
      case Json::value_t::number_unsigned: {
        auto u = j.get<std::uint64_t>();
        // The JSON library stores plain non-negative numbers as unsigned, so 5 comes through here
        // and becomes an int64. Above 9223372036854775807 the value becomes a double and may lose
        // its last digits.
        out = u <= std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? Value(std::int64_t(u)) : Value(double(u));
        return {};
      }
      case Json::value_t::number_float: out = Value(j.get<double>()); return {};
      case Json::value_t::string: out = Value(j.get<std::string>()); return {};
      case Json::value_t::array: {
        ValueList list;
        for (const Json& e : j) {
          Value x;
          // Lists may nest. The first bad entry ends the conversion, and `out` is then left as it
          // was.
          if (std::string err = plain(e, x); !err.empty()) return err;
          list.push_back(std::move(x));
        }
        out = Value(std::move(list));
        return {};
      }
      default: return "a JSON object " + shortDump(j) + " is not a value here";
    }
  }

  // Reads a text as an object path and null as no object. `from` is the object that owns the
  // field; resolve() needs it for the keep-alive rule.
  std::string reference(const Json& j, GameObject* from, Value& out) {
    if (j.is_null()) {
      out = Value();
      return {};
    }
    if (!j.is_string()) return plain(j, out);  // the field's own check says what is wrong
    GameObject* target = nullptr;
    if (std::string err = resolve(j.get<std::string>(), from, target); !err.empty()) return err;
    out = Value(target);
    return {};
  }

  // The field's type decides, not the JSON: "Root/Door" is a path for a reference field and plain
  // text for a string field. Returns the error text, or "" when `out` is set.
  std::string toValue(const Json& j, const FieldType& type, GameObject* from, Value& out, int& line) {
    auto isRef = [](FieldKind k) { return k == FieldKind::Object || k == FieldKind::Component; };
    if (type.kind == FieldKind::Event) return bindings(j, from, out, line);
    if (isRef(type.kind)) return reference(j, from, out);
    // Converted entry by entry so that each text is resolved as a path. Anything other than a list
    // falls through to plain(), and the setter judges it.
    if (type.kind == FieldKind::List && isRef(type.element) && j.is_array()) {
      ValueList list;
      for (std::size_t i = 0; i < j.size(); ++i) {
        Value x;
        if (std::string err = reference(j[i], from, x); !err.empty()) return "entry " + std::to_string(i) + ": " + err;
        list.push_back(std::move(x));
      }
      out = Value(std::move(list));
      return {};
    }
    return plain(j, out);
  }

  // Event bindings: [{"target": path, "component": "Type", "method": "Name", "arg": value?}].
  std::string bindings(const Json& j, GameObject* from, Value& out, int& line) {
    if (!j.is_array())
      return "expected a list of bindings [{\"target\", \"component\", \"method\", \"arg\"}], got " + shortDump(j);
    static const std::vector<std::string> keys = {"target", "component", "method", "arg"};
    ValueList list;
    for (std::size_t i = 0; i < j.size(); ++i) {
      const Json& b = j[i];
      const std::string which = "binding " + std::to_string(i) + ": ";
      line = doc_.lineOf(b, line);
      if (!b.is_object()) return which + "expected {\"target\", \"component\", \"method\", \"arg\"?}, got " + shortDump(b);
      for (const auto& [k, v] : b.items())
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) return which + "unknown key '" + k + "'" + didYouMean(k, keys);
      // All three must be texts, so unlike a reference field a binding cannot have null as its
      // target.
      for (const char* k : {"target", "component", "method"})
        if (!b.contains(k) || !b[k].is_string()) return which + "\"" + k + "\" must be a text";
      GameObject* target = nullptr;
      if (std::string err = resolve(b["target"].get<std::string>(), from, target); !err.empty()) return which + err;
      const std::string component = b["component"].get<std::string>();
      const std::string method = b["method"].get<std::string>();
      // Looked up separately from the component below, so that a misspelt type gets a hint while a
      // real type that the target lacks gets its own message.
      const TypeInfo* type = TypeRegistry::global().find(component);
      if (!type) return which + "unknown component type '" + component + "'" + didYouMean(component, creatableTypeNames());
      Component* c = target->getComponent(component);
      if (!c) return which + "'" + target->path() + "' has no " + component;
      const bool hasArg = b.contains("arg");
      const MethodInfo* m = c->typeInfo().findMethod(method, hasArg ? 1 : 0);
      // Without an "arg", an operation with no parameters wins, and one with a single parameter is
      // tried second. With an "arg", only the single-parameter form is accepted.
      if (!m && !hasArg) m = c->typeInfo().findMethod(method, 1);  // it may take the event's own value
      if (!m)
        return which + component + " has no operation '" + method + "'" + (hasArg ? " taking one argument" : "") +
               didYouMean(method, methodNames(c->typeInfo()));
      // Each binding becomes a list of target, component name and method name, with the argument
      // as a fourth entry only if the file gives one.
      ValueList one{Value(target), Value(component), Value(method)};
      if (hasArg) {
        Value arg;
        // The parameter's type settles how the argument is read: for an object or component
        // parameter a text is a path to resolve, otherwise it goes through as it is.
        FieldType param = m->params.empty() ? FieldType{} : m->params[0];
        bool refParam = param.kind == FieldKind::Object || param.kind == FieldKind::Component;
        std::string err = refParam ? reference(b["arg"], from, arg) : plain(b["arg"], arg);
        if (!err.empty()) return which + "\"arg\": " + err;
        one.push_back(std::move(arg));
      }
      list.push_back(Value(std::move(one)));
    }
    out = Value(std::move(list));
    return {};
  }

  static std::vector<std::string> methodNames(const TypeInfo& t) {
    std::vector<std::string> out;
    for (const TypeInfo* p = &t; p; p = p->parent)
      for (const auto& m : p->methods) out.push_back(m.name);
    return out;
  }

  // ---- paths ----

  GameObject* keepAliveRootOf(GameObject* o) const {
    // Starts with `o` itself and climbs. Parents that do not come from this file are passed over,
    // because the set holds only roots made by this build.
    for (; o; o = o->parent())
      if (keepAliveRoots_.count(o)) return o;
    return nullptr;
  }

  // "Root/Child/#2": names from this file's roots (in a prefab, from its root's name).
  std::string resolve(const std::string& path, GameObject* from, GameObject*& out) const {
    // Paths are absolute: `from` does not shift the starting point and matters only for the
    // keep-alive check at the end. Returns the error text, or "" with `out` set; on an error `out`
    // is untouched.
    const std::string quoted = "'" + path + "': ";
    if (path.empty()) return "an empty path (write null for no object)";
    std::vector<std::string> steps;
    // Keeps empty pieces, so "/A", "A/" and "A//B" each yield an empty step that the check below
    // refuses.
    for (std::size_t start = 0;;) {
      std::size_t slash = path.find('/', start);
      steps.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    for (const auto& s : steps)
      if (s.empty()) return quoted + "a path has names between single '/'";

    GameObject* cur = nullptr;
    const std::string& first = steps[0];
    if (doc_.prefab) {
      GameObject* root = roots_.empty() ? nullptr : roots_[0];
      // A prefab has one root, so its name and "#0" mean the same object. A scene object outside
      // the prefab cannot be reached, even if the prefab is built under a parent.
      if (root && (first == root->name() || first == "#0")) cur = root;
      else
        return quoted + "'" + first + "' is outside this prefab; its paths start at its root '" +
               (root ? root->name() : std::string()) + "'";
    } else if (isIndexStep(first)) {
      std::size_t index = stepIndex(first);
      if (index >= roots_.size()) return quoted + "the scene has " + std::to_string(roots_.size()) + " root objects";
      cur = roots_[index];
    } else {
      // The first root with the name wins, in file order. A later root of the same name can be
      // reached as "#n".
      for (GameObject* r : roots_)
        if (r->name() == first) {
          cur = r;
          break;
        }
      if (!cur) {
        std::vector<std::string> names;
        for (GameObject* r : roots_) names.push_back(r->name());
        return quoted + "no root object '" + first + "' in this scene" + didYouMean(first, names);
      }
    }
    std::string walked = first;
    for (std::size_t i = 1; i < steps.size(); ++i) {
      const std::string& s = steps[i];
      GameObject* next = nullptr;
      if (isIndexStep(s)) {
        std::size_t index = stepIndex(s);
        // An oversized index arrives as the largest size_t, and the null check below turns it into
        // a message with the real child count.
        next = cur->child(index);
        if (!next) return quoted + "'" + walked + "' has " + std::to_string(cur->childCount()) + " children, no " + s;
      } else {
        next = cur->findChild(s);
        if (!next) {
          std::vector<std::string> names;
          for (const auto& c : cur->children()) names.push_back(c->name());
          return quoted + "'" + walked + "' has no child '" + s + "'" + didYouMean(s, names);
        }
      }
      // Holds the part of the path that was found, so the next failure can name the exact object
      // that lacks the step.
      walked += "/" + s;
      cur = next;
    }
    // Kept-alive objects outlive the scene: a reference across that line would dangle.
    GameObject* targetKeep = keepAliveRootOf(cur);
    // What counts is whether each side is kept alive, not under which root: objects under two
    // different kept-alive roots may refer to each other.
    GameObject* fromKeep = keepAliveRootOf(from);
    if (targetKeep && !fromKeep)
      return quoted + "it is kept alive across scene loads ('" + targetKeep->name() +
             "' has keepAlive); only objects kept alive with it may reference it";
    if (fromKeep && !targetKeep)
      return quoted + "it is unloaded with the scene, but the referring object is kept alive ('" + fromKeep->name() +
             "' has keepAlive)";
    out = cur;
    return {};
  }

  // ---- finishing ----

  void keepAliveAfterWake() {
    if (keepAliveRoots_.empty()) return;
    auto* marker = new KeepAliveOnWake();
    for (const auto& [desc, obj] : creationOrder_)
      if (desc->keepAlive) marker->roots.push_back(obj);
    // When there are kept-alive roots, createAll's second pass made them last, so back() is one of
    // them.
    creationOrder_.back().second->addComponent(std::unique_ptr<Component>(marker));
  }

  // Nothing half-built may stay reachable: objects in a scene the caller will drop are only
  // unhooked from the tag index; objects already in the live scenes are destroyed.
  void discard() {
    // The list holds roots only, and visit() takes in what hangs below them. A root enters the
    // list before its components are made, so one left unfinished by an exception is covered.
    for (const auto& [desc, obj] : creationOrder_) {
      obj->visit([this](GameObject& o) { engine_.forgetObject(o); });
      // The scenes are compared by address: a root in any other scene is left for whoever owns
      // that scene.
      if (obj->scene() == &engine_.activeScene() || obj->scene() == &engine_.keepAliveScene()) engine_.destroy(obj);
    }
  }

  Engine& engine_;
  const Doc& doc_;
  std::vector<ContentError> errors_;
  std::vector<GameObject*> roots_;  // in file order
  // Roots only, in the order they were made. Activation, the keep-alive marker and discard() all
  // follow this order and not the file's.
  std::vector<std::pair<const Doc::Object*, GameObject*>> creationOrder_;
  // Complete before bindAll starts, which the keep-alive check in resolve() depends on.
  std::unordered_set<const GameObject*> keepAliveRoots_;
  // In creation order, so an object's components are bound before those of its children.
  std::vector<Placed> placed_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

std::optional<SceneFile> SceneFile::parse(const std::filesystem::path& file, ContentError& error) {
  // Binary mode hands the parser the bytes as they are on disk, without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = ContentError{file.string(), 0, "", "cannot open the file"};
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseText(text.str(), file.string(), error);
}

std::optional<SceneFile> SceneFile::parseText(const std::string& text, const std::string& file, ContentError& error) {
  // Created on the heap because the fields point into its JSON tree; handing the shared pointer to
  // the SceneFile leaves those addresses unchanged.
  auto doc = std::make_shared<Document>();
  doc->file = file;
  if (!doc->json.parse(text)) {
    // A broken file still names its script when the key came before the fault, as written files have it.
    error = ContentError{file, doc->json.errorLine(), "", doc->json.errorMessage(), doc->json.topLevelText("generatedBy")};
    return std::nullopt;
  }
  Reader reader(*doc, error);
  // `error` has been filled by the reader, and the half-read Document is released here. On success
  // `error` is not written.
  if (!reader.readFile()) return std::nullopt;
  return SceneFile(std::move(doc));
}

const std::string& SceneFile::name() const { return doc_->name; }
bool SceneFile::isPrefab() const { return doc_->prefab; }
const std::string& SceneFile::file() const { return doc_->file; }
const std::string& SceneFile::generatedBy() const { return doc_->generatedBy; }

// Uses a fresh Builder for each call, so repeated builds share the parsed Document but no objects
// or errors.
std::vector<ContentError> SceneFile::buildAll(Engine& engine, GameObject* parent, GameObject** rootOut) const {
  return Builder(engine, *doc_).run(parent, rootOut);
}

// Gives just the first error in line order, as text; an empty string means the build succeeded.
// Callers that want the whole list use buildAll.
std::string SceneFile::build(Engine& engine, GameObject* parent, GameObject** rootOut) const {
  std::vector<ContentError> errors = buildAll(engine, parent, rootOut);
  return errors.empty() ? std::string() : errors.front().describe();
}

}  // namespace hd
