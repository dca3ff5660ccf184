#include "engine/content/json_with_lines.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

namespace hd {

namespace {

using Json = JsonWithLines::Json;

// nlohmann's SAX parser is fed through an iterator that remembers how far the parser has
// read, so each object start and each key gets the line it is on.
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;
  const char* p = nullptr;
  const char** reached = nullptr;
  reference operator*() const { return *p; }
  CountingIterator& operator++() {
    ++p;
    *reached = p;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& o) const { return p == o.p; }
};

class LineTable {
 public:
  explicit LineTable(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') newlines_.push_back(i);
  }
  // 1-based line of the character at `offset`.
  int lineAt(std::size_t offset) const {
    return int(std::lower_bound(newlines_.begin(), newlines_.end(), offset) - newlines_.begin()) + 1;
  }

 private:
  std::vector<std::size_t> newlines_;
};

// Deeper than any real file (the deepest is 16): beyond it the recursive walks over the
// document would risk the stack on a hostile or broken file.
constexpr std::size_t kMaxNesting = 128;

}  // namespace

class JsonWithLines::Recorder {
 public:
  Recorder(const std::string& text, JsonWithLines& out) : text_(text), lines_(text), out_(out), reached_(text.data()) {}

  bool run() {
    CountingIterator first{text_.data(), &reached_};
    CountingIterator last{text_.data() + text_.size(), &reached_};
    bool ok = Json::sax_parse(first, last, this, Json::input_format_t::json, true, /*ignore_comments=*/true);
    if (!ok && out_.errorMessage_.empty()) out_.errorMessage_ = "malformed JSON";
    if (!ok || !out_.errorMessage_.empty()) return false;
    // Inserting into an ordered object may copy the values already in it, so addresses are
    // only final now: hand out the lines, recorded in document order, walking in that order.
    std::size_t nextObject = 0, nextArray = 0, nextKey = 0;
    assignLines(out_.root_, nextObject, nextArray, nextKey);
    return true;
  }

  // The SAX interface.
  bool null() { return place(Json(nullptr)) != nullptr; }
  bool boolean(bool b) { return place(Json(b)) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return place(Json(v)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return place(Json(v)) != nullptr; }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return place(Json(v)) != nullptr; }
  bool string(Json::string_t& s) { return place(Json(std::move(s))) != nullptr; }
  bool binary(Json::binary_t&) { return false; }  // never produced by JSON text
  bool start_object(std::size_t) {
    if (tooDeep()) return false;
    objectLineSeq_.push_back(lineHere());
    stack_.push_back(place(Json::object()));
    return true;
  }
  bool key(Json::string_t& k) {
    Json::object_t& obj = stack_.back()->get_ref<Json::object_t&>();
    int line = lineHere();
    if (obj.find(k) != obj.end()) return fail(line, "key '" + k + "' is given twice in the same object");
    keyLineSeq_.push_back(line);
    key_ = std::move(k);
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (tooDeep()) return false;
    arrayLineSeq_.push_back(lineHere());
    stack_.push_back(place(Json::array()));
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const Json::exception& ex) {
    // Drop nlohmann's "[json.exception...] parse error at line L, column C: " prefix.
    std::string what = ex.what();
    if (auto col = what.find("column"); col != std::string::npos)
      if (auto colon = what.find(": ", col); colon != std::string::npos) what = what.substr(colon + 2);
    return fail(lines_.lineAt(position == 0 ? 0 : position - 1), "malformed JSON: " + what);
  }

 private:
  bool fail(int line, std::string message) {
    out_.errorLine_ = line;
    out_.errorMessage_ = std::move(message);
    return false;
  }

  // True (with the error set) when one more object or list would nest too deep.
  bool tooDeep() {
    if (stack_.size() < kMaxNesting) return false;
    fail(lineHere(), "objects and lists are nested more than " + std::to_string(kMaxNesting) + " levels deep");
    return true;
  }

  // The line of the last character the parser has read (a '{', a '[' or a key's closing quote).
  int lineHere() const { return lines_.lineAt(std::size_t(reached_ - text_.data()) - 1); }

  void assignLines(const Json& j, std::size_t& nextObject, std::size_t& nextArray, std::size_t& nextKey) {
    if (j.is_object()) {
      const Json::object_t* obj = &j.get_ref<const Json::object_t&>();
      out_.objectLines_[obj] = objectLineSeq_.at(nextObject++);
      for (auto it = j.begin(); it != j.end(); ++it) {
        out_.keyLines_[obj][it.key()] = keyLineSeq_.at(nextKey++);
        assignLines(*it, nextObject, nextArray, nextKey);
      }
    } else if (j.is_array()) {
      out_.arrayLines_[&j.get_ref<const Json::array_t&>()] = arrayLineSeq_.at(nextArray++);
      for (const Json& e : j) assignLines(e, nextObject, nextArray, nextKey);
    }
  }

  Json* place(Json v) {
    if (stack_.empty()) {
      out_.root_ = std::move(v);
      return &out_.root_;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    Json& slot = top[key_];
    slot = std::move(v);
    return &slot;
  }

  const std::string& text_;
  LineTable lines_;
  JsonWithLines& out_;
  const char* reached_;
  std::vector<Json*> stack_;
  std::string key_;
  std::vector<int> objectLineSeq_;  // line of each '{', in document order
  std::vector<int> arrayLineSeq_;   // line of each '[', in document order
  std::vector<int> keyLineSeq_;     // line of each key, in document order
};

bool JsonWithLines::parse(const std::string& text) {
  root_ = Json();
  objectLines_.clear();
  arrayLines_.clear();
  keyLines_.clear();
  errorLine_ = 0;
  errorMessage_.clear();
  return Recorder(text, *this).run();
}

int JsonWithLines::lineOf(const Json& j, int fallback) const {
  if (j.is_object()) {
    auto it = objectLines_.find(&j.get_ref<const Json::object_t&>());
    return it == objectLines_.end() ? fallback : it->second;
  }
  if (j.is_array()) {
    auto it = arrayLines_.find(&j.get_ref<const Json::array_t&>());
    return it == arrayLines_.end() ? fallback : it->second;
  }
  return fallback;
}

int JsonWithLines::keyLine(const Json& object, const std::string& key) const {
  if (!object.is_object()) return lineOf(object, 0);
  auto it = keyLines_.find(&object.get_ref<const Json::object_t&>());
  if (it != keyLines_.end())
    if (auto k = it->second.find(key); k != it->second.end()) return k->second;
  return lineOf(object, 0);
}

std::string JsonWithLines::topLevelText(const std::string& key) const {
  if (!root_.is_object()) return {};
  auto it = root_.find(key);
  return it != root_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace hd
