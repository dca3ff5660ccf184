#pragma once
// The written form of a scenario path (`Level_Manager.TextNote^:Text.text`,
// `@Wheel/#2:Image.color`), parsed once by the script parser; the path resolver looks it up
// in a running engine.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hd {

struct PathStep {
  enum class Kind { Child, ChildIndex, Parent };
  Kind kind = Kind::Child;
  std::string name;       // Child
  std::size_t index = 0;  // ChildIndex
};

struct ScriptPath {
  enum class Root { ClassField, ObjectName };
  std::string text;  // as written, for messages
  Root root = Root::ClassField;
  std::string className;  // ClassField: `Class.field[index]`
  std::string field;
  std::optional<std::size_t> index;
  std::string objectName;  // ObjectName: `@name`
  std::vector<PathStep> steps;
  std::string component;  // after ':'
  std::string member;     // after the last '.'
};

// Parses one word; on a malformed path returns nullopt and sets `error` to what is wrong and
// where (1-based position within the word).
std::optional<ScriptPath> parsePath(std::string_view word, std::string& error);

// `Class.method` (for `call` and `expect invoking`).
struct QualifiedName {
  std::string className;
  std::string name;
};
std::optional<QualifiedName> parseQualifiedName(std::string_view word);

// A class, field or member name: a letter or '_' and then letters, digits and '_'.
bool isIdentifier(std::string_view s);

}  // namespace hd
