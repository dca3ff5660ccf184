/*
 * Holds the table of registered classes and answers lookups by name or C++ type. Field, method and
 * static searches start at the class itself and climb the parent links, so a derived entry hides a
 * base one of the same name. A base has to be registered before the class that names it, because
 * the builder looks the parent up at once.
 */
#include "engine/core/reflection.hpp"

namespace hd {

const char* fieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::Text: return "text";
    case FieldKind::Char: return "character";
    case FieldKind::Vec3: return "vector";
    case FieldKind::Object: return "object";
    case FieldKind::Component: return "component";
    case FieldKind::List: return "list";
    case FieldKind::Event: return "event";
  }
  return "?";
}

TypeRegistry& TypeRegistry::global() {
  // Constructed on the first call, so a registration that runs during static initialisation still
  // finds it ready.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::insert(std::string name, std::type_index type) {
  if (auto it = byType_.find(type); it != byType_.end()) return *it->second;  // registered twice: keep one
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  TypeInfo* raw = info.get();
  // The vector owns each TypeInfo through a pointer, so raw stays valid in both maps when the
  // vector grows. If two classes share a name, the name lookup gives the later one.
  types_.push_back(std::move(info));
  byName_[raw->name] = raw;
  byType_.emplace(type, raw);
  return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::resetStatics() const {
  for (const auto& t : types_)
    for (const auto& s : t->statics) s.set(s.initial);
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->parent)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

// A negative arity accepts the first overload found. The result points into the type's method
// vector, so adding methods to that type later may leave it dangling; queued delayed calls keep
// such pointers.
const MethodInfo* TypeInfo::findMethod(std::string_view n, int arity) const {
  for (const TypeInfo* t = this; t; t = t->parent)
    for (const auto& m : t->methods)
      if (m.name == n && (arity < 0 || int(m.params.size()) == arity)) return &m;
  return nullptr;
}

const StaticInfo* TypeInfo::findStatic(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->parent)
    for (const auto& s : t->statics)
      if (s.name == n) return &s;
  return nullptr;
}

// Compares addresses, which works because insert keeps one TypeInfo per C++ type.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->parent)
    if (t == &other) return true;
  return false;
}

}  // namespace hd
