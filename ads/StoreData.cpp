#include "ads/StoreData.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/resources.hpp"

std::optional<StoreData> StoreData::load() {
  const std::string* text = hd::engine().resources().loadText("StoreData");
  if (!text) return std::nullopt;
  return parse(*text);
}

// A resource that does not hold the field is as good as missing: there is no alias to match.
std::optional<StoreData> StoreData::parse(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
  if (!doc.is_object()) return std::nullopt;
  auto it = doc.find("keystoreAlias");
  if (it == doc.end() || !it->is_string()) return std::nullopt;
  return StoreData{it->get<std::string>()};
}
