/*
 * Reads a written path into a ScriptPath, checking only its form and not whether anything of that
 * name exists. parsePath drives a PathReader over the characters in a fixed order: root, steps,
 * component, member, end of word. The reader reports trouble by throwing its own Failure, which
 * parsePath turns into nullopt and a message, so no exception of that type gets out.
 * parseQualifiedName is a plainer check without positions.
 */
#include "engine/scenario/script_path.hpp"

#include <fmt/format.h>

namespace hd {

namespace {

// ASCII only, whatever the locale.
bool identStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool identChar(char c) { return identStart(c) || (c >= '0' && c <= '9'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
// Characters that end an object name inside a path.
bool nameStop(char c) { return c == '/' || c == '^' || c == ':' || c == '.' || c == '[' || c == ']'; }

// Holds a view, so the word must outlive the reader.
class PathReader {
 public:
  explicit PathReader(std::string_view s) : s_(s) {}

  bool done() const { return i_ >= s_.size(); }
  // At the end it gives a null character, which matches none of the characters the parser asks
  // for.
  char peek() const { return done() ? '\0' : s_[i_]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  std::string identifier(const char* what) {
    std::size_t start = i_;
    if (!identStart(peek())) fail(fmt::format("expected {}", what));
    while (!done() && identChar(s_[i_])) ++i_;
    return std::string(s_.substr(start, i_ - start));
  }
  // Looser than identifier(): a name may start with a digit or contain '-', '#' or non-ASCII
  // characters.
  std::string name(const char* what) {
    std::size_t start = i_;
    while (!done() && !nameStop(s_[i_])) ++i_;
    if (i_ == start) fail(fmt::format("expected {}", what));
    return std::string(s_.substr(start, i_ - start));
  }
  std::size_t number(const char* what) {
    std::size_t start = i_;
    while (!done() && digit(s_[i_])) ++i_;
    // Nine digits at most keep stoul from overflowing. Going back to the start makes the message
    // point at the number's first character.
    if (i_ == start || i_ - start > 9) {
      i_ = start;
      fail(fmt::format("expected {} (a whole number)", what));
    }
    return std::size_t(std::stoul(std::string(s_.substr(start, i_ - start))));
  }
  [[noreturn]] void fail(const std::string& what) const {
    std::string at = done() ? "the end" : fmt::format("'{}'", s_[i_]);
    throw Failure{fmt::format("{} at position {} (found {})", what, i_ + 1, at)};
  }
  struct Failure {
    std::string message;
  };

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

bool isIdentifier(std::string_view s) {
  if (s.empty() || !identStart(s[0])) return false;
  for (char c : s)
    if (!identChar(c)) return false;
  return true;
}

// `@Wheel/#2:Image.color` gives object name Wheel, one ChildIndex step of 2, component Image and
// member color.
std::optional<ScriptPath> parsePath(std::string_view word, std::string& error) {
  ScriptPath p;
  p.text = std::string(word);
  PathReader r(word);
  try {
    if (r.take('@')) {
      p.root = ScriptPath::Root::ObjectName;
      p.objectName = r.name("an object name after '@'");
    } else {
      p.root = ScriptPath::Root::ClassField;
      p.className = r.identifier("a class name or '@name'");
      if (!r.take('.')) r.fail("expected '.' and a field after the class name");
      p.field = r.identifier("a field name after the class");
      // Only a class field takes an index; `@Wheel[2]` ends as an unexpected character.
      if (r.take('[')) {
        p.index = r.number("an index");
        if (!r.take(']')) r.fail("expected ']'");
      }
    }
    for (;;) {
      if (r.take('/')) {
        PathStep step;
        if (r.take('#')) {
          step.kind = PathStep::Kind::ChildIndex;
          step.index = r.number("a child index after '#'");
        } else {
          step.name = r.name("a child name after '/'");
        }
        p.steps.push_back(std::move(step));
      } else if (r.take('^')) {
        p.steps.push_back(PathStep{PathStep::Kind::Parent, {}, 0});
      } else {
        break;
      }
    }
    if (r.take(':')) p.component = r.identifier("a component class after ':'");
    if (r.take('.')) p.member = r.identifier("a member name after '.'");
    if (!r.done()) r.fail("unexpected character");
  } catch (const PathReader::Failure& f) {
    error = f.message;
    return std::nullopt;
  }
  return p;
}

std::optional<QualifiedName> parseQualifiedName(std::string_view word) {
  // Splits at the first dot; `A.b.c` fails because "b.c" is no identifier.
  auto dot = word.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  QualifiedName q{std::string(word.substr(0, dot)), std::string(word.substr(dot + 1))};
  if (!isIdentifier(q.className) || !isIdentifier(q.name)) return std::nullopt;
  return q;
}

}  // namespace hd
