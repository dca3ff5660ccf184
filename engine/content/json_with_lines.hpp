#pragma once
// A JSON text read with the line of every object, list and key, so a content loader can say
// where in the file a problem is. `//` and `/* */` comments are allowed; a key given twice in
// one object is an error (a later one would silently win otherwise).
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace hd {

class JsonWithLines {
 public:
  using Json = nlohmann::ordered_json;

  JsonWithLines() = default;
  // The line tables point into the tree, so the whole stays where it was read.
  JsonWithLines(const JsonWithLines&) = delete;
  JsonWithLines& operator=(const JsonWithLines&) = delete;

  // Reads `text`; false with errorLine() and errorMessage() set when it is not good JSON. On a
  // fault, root() keeps what was read before it (a file's first keys), without lines.
  bool parse(const std::string& text);

  const Json& root() const { return root_; }
  // 1-based line of an object's '{' or a list's '['; `fallback` for any other value.
  int lineOf(const Json& j, int fallback) const;
  // Line of `key` inside `object`, else the object's own line.
  int keyLine(const Json& object, const std::string& key) const;

  int errorLine() const { return errorLine_; }
  const std::string& errorMessage() const { return errorMessage_; }

  // The text of root()'s top-level key `key`, or "" when it is missing or not a text: what a
  // loader quotes even when the rest of the file is broken.
  std::string topLevelText(const std::string& key) const;

 private:
  class Recorder;

  Json root_;
  std::unordered_map<const Json::object_t*, int> objectLines_;
  std::unordered_map<const Json::array_t*, int> arrayLines_;
  std::unordered_map<const Json::object_t*, std::unordered_map<std::string, int>> keyLines_;
  int errorLine_ = 0;
  std::string errorMessage_;
};

}  // namespace hd
