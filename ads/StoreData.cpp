/*
 * Turns the text of the StoreData resource into a struct, or into a message saying why it is
 * refused. Loading, parsing and fault reporting all end in one private reader, so value and
 * message come from the same checks. That reader tests the JSON syntax, the root, the key and the
 * value's type in that order and leaves at the first failure.
 */
#include "ads/StoreData.hpp"

#include "engine/content/content_error.hpp"
#include "engine/content/json_with_lines.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/resources.hpp"

std::optional<StoreData> StoreData::load() {
  const std::string* text = hd::engine().resources().loadText("StoreData");
  if (!text) return std::nullopt;
  return parse(*text);
}

std::optional<StoreData> StoreData::parse(const std::string& text) { return read(text, "StoreData", nullptr); }

std::string StoreData::fault(const std::string& text, const std::string& source) {
  std::string why;
  read(text, source, &why);
  return why;
}

// A resource that does not hold the field is as good as missing: there is no alias to match.
std::optional<StoreData> StoreData::read(const std::string& text, const std::string& source, std::string* fault) {
  hd::JsonWithLines file;
  // Each failed check leaves through here; the message is composed only when the caller passed a
  // place for it, which `parse` does not.
  auto refuse = [&](int line, std::string message) -> std::optional<StoreData> {
    if (fault) *fault = hd::ContentError{source, line, "", std::move(message), file.topLevelText("generatedBy")}.describe();
    return std::nullopt;
  };
  if (!file.parse(text)) return refuse(file.errorLine(), file.errorMessage());
  const hd::JsonWithLines::Json& doc = file.root();
  if (!doc.is_object()) return refuse(file.lineOf(doc, 1), "a StoreData is one JSON object with the text \"keystoreAlias\"");
  auto it = doc.find("keystoreAlias");
  if (it == doc.end()) return refuse(file.lineOf(doc, 1), "missing the text \"keystoreAlias\"");
  if (!it->is_string()) return refuse(file.keyLine(doc, "keystoreAlias"), "\"keystoreAlias\" must be a text, got " + it->dump());
  return StoreData{it->get<std::string>()};
}
