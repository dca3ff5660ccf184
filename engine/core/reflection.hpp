#pragma once
// Reflection tables: every component class registers its fields, operations and statics
// by their exact names. Content binding, button bindings, delayed calls and scenario
// scripts all go through these tables.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/field_traits.hpp"
#include "engine/core/value.hpp"

namespace hd {

class Component;
struct TypeInfo;

struct FieldInfo {
  std::string name;
  FieldType type;
  std::function<Value(const Component&)> get;
  // Returns an empty string on success, else what was wrong with the value.
  std::function<std::string(Component&, const Value&)> set;
};

struct MethodInfo {
  std::string name;
  std::vector<FieldType> params;
  std::function<Value(Component&, const ValueList&)> call;
};

struct StaticInfo {
  std::string name;
  FieldType type;
  std::function<Value()> get;
  std::function<std::string(const Value&)> set;
  Value initial;  // the value at registration, restored by the reset point
};

struct TypeInfo {
  std::string name;
  const TypeInfo* parent = nullptr;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<StaticInfo> statics;

  const FieldInfo* findField(std::string_view n) const;
  // Methods by name; with an arity, the overload taking that many arguments.
  const MethodInfo* findMethod(std::string_view n, int arity = -1) const;
  const StaticInfo* findStatic(std::string_view n) const;
  bool isA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& global();

  template <class T>
  TypeBuilder<T> add(std::string name);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  template <class T>
  const TypeInfo* find() const { return find(std::type_index(typeid(T))); }
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

  // Writes every registered static back to its value at registration.
  void resetStatics() const;

 private:
  TypeInfo& insert(std::string name, std::type_index type);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& base() {
    info_.parent = TypeRegistry::global().find<B>();
    return *this;
  }

  // A data member of T or of one of its bases (a plain struct of scene references, say).
  template <class M, class B>
  TypeBuilder& field(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the field must belong to the class or a base of it");
    info_.fields.push_back(FieldInfo{
        std::move(name), FieldTraits<M>::type(),
        [member](const Component& c) { return FieldTraits<M>::toValue(static_cast<const T&>(c).*member); },
        [member](Component& c, const Value& v) { return FieldTraits<M>::fromValue(v, static_cast<T&>(c).*member); }});
    return *this;
  }

  // An operation without arguments written as a function of the object, for handlers that
  // live outside the class body.
  TypeBuilder& action(std::string name, std::function<void(T&)> fn) {
    info_.methods.push_back(MethodInfo{std::move(name), {}, [fn = std::move(fn)](Component& c, const ValueList&) {
                                         fn(static_cast<T&>(c));
                                         return Value{};
                                       }});
    return *this;
  }

  // A member reached through a getter and a setter (widget properties).
  template <class M>
  TypeBuilder& property(std::string name, std::function<M(const T&)> get, std::function<void(T&, M)> set) {
    info_.fields.push_back(FieldInfo{
        std::move(name), FieldTraits<M>::type(),
        [get](const Component& c) { return FieldTraits<M>::toValue(get(static_cast<const T&>(c))); },
        [set](Component& c, const Value& v) {
          M m{};
          std::string err = FieldTraits<M>::fromValue(v, m);
          if (err.empty()) set(static_cast<T&>(c), std::move(m));
          return err;
        }});
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& method(std::string name, R (T::*fn)(A...)) {
    info_.methods.push_back(MethodInfo{std::move(name), {FieldTraits<std::decay_t<A>>::type()...},
                                       [fn](Component& c, const ValueList& args) {
                                         return callWith<R, A...>(static_cast<T&>(c), fn, args,
                                                                  std::index_sequence_for<A...>{});
                                       }});
    return *this;
  }

  template <class M>
  TypeBuilder& staticField(std::string name, M* ptr) {
    info_.statics.push_back(StaticInfo{std::move(name), FieldTraits<M>::type(),
                                       [ptr] { return FieldTraits<M>::toValue(*ptr); },
                                       [ptr](const Value& v) { return FieldTraits<M>::fromValue(v, *ptr); },
                                       FieldTraits<M>::toValue(*ptr)});
    return *this;
  }

 private:
  template <class R, class... A, std::size_t... I>
  static Value callWith(T& self, R (T::*fn)(A...), const ValueList& args, std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> converted;
    std::string err;
    ((err.empty() && I < args.size() ? void(err = FieldTraits<std::decay_t<A>>::fromValue(args[I], std::get<I>(converted)))
                                     : void()),
     ...);
    if (!err.empty()) throw ReflectionError(err);
    if constexpr (std::is_void_v<R>) {
      (self.*fn)(std::get<I>(converted)...);
      return Value{};
    } else {
      return FieldTraits<std::decay_t<R>>::toValue((self.*fn)(std::get<I>(converted)...));
    }
  }

  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
  TypeInfo& info = insert(std::move(name), std::type_index(typeid(T)));
  info.cppType = std::type_index(typeid(T));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  return TypeBuilder<T>(info);
}

}  // namespace hd
