#pragma once
// Registers the engine's own component classes (widgets, media, physics, the car kit) in the
// reflection tables, so content, bindings and scenario scripts reach them by name. The one
// list of them is in engine_types.cpp; what each adds is in engine/type_descriptions.hpp.
// The front ends and test fixtures call registerEngineTypes() once before loading content;
// calling it again does nothing.
#include <functional>
#include <string>

#include "engine/core/reflection.hpp"

namespace hd {

void registerEngineTypes();

// The abstract base "Component" with the "enabled" every component has; does nothing when
// already registered. Pass TypeRegistry::global(): class parents are always looked up there.
void registerComponentBase(TypeRegistry& registry);

namespace registration {

// Type builders attach fields one way only; these add the two kinds they cannot express.
template <class T>
TypeInfo& infoOf(TypeRegistry& registry) {
  return const_cast<TypeInfo&>(*registry.find<T>());
}

// Readable by scripts; writing it is an error that names the member.
template <class T, class M>
void readOnly(TypeRegistry& registry, std::string name, std::function<M(const T&)> get) {
  std::string message = name + " is read-only";
  infoOf<T>(registry).fields.push_back(FieldInfo{
      std::move(name), FieldTraits<M>::type(),
      [get](const Component& c) { return FieldTraits<M>::toValue(get(static_cast<const T&>(c))); },
      [message](Component&, const Value&) { return message; }});
}

// A property whose setter may refuse a value by returning what was wrong with it.
template <class T, class M>
void checked(TypeRegistry& registry, std::string name, std::function<M(const T&)> get,
             std::function<std::string(T&, M)> set) {
  infoOf<T>(registry).fields.push_back(FieldInfo{
      std::move(name), FieldTraits<M>::type(),
      [get](const Component& c) { return FieldTraits<M>::toValue(get(static_cast<const T&>(c))); },
      [set](Component& c, const Value& v) {
        M m{};
        std::string err = FieldTraits<M>::fromValue(v, m);
        return err.empty() ? set(static_cast<T&>(c), std::move(m)) : err;
      }});
}

}  // namespace registration
}  // namespace hd
