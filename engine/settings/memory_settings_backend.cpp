/*
 * Keeps each setting in an ordered map whose value is either an int or a text. The getters look
 * the key up and then ask for the type, so an absent key and a value of the other type both come
 * back as nullopt.
 */
#include "engine/settings/memory_settings_backend.hpp"

namespace hd {

std::optional<int> MemorySettingsBackend::getInt(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  return std::nullopt;
}

std::optional<std::string> MemorySettingsBackend::getText(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return std::nullopt;
}

// True for either type, so it can hold where getInt gives nullopt.
bool MemorySettingsBackend::has(const std::string& key) const { return values_.count(key) != 0; }

void MemorySettingsBackend::setInt(const std::string& key, int value) { values_[key] = value; }

void MemorySettingsBackend::setText(const std::string& key, const std::string& value) {
  values_[key] = value;
}

void MemorySettingsBackend::remove(const std::string& key) { values_.erase(key); }

void MemorySettingsBackend::removeAll() { values_.clear(); }

std::vector<std::string> MemorySettingsBackend::keys() const {
  std::vector<std::string> result;
  result.reserve(values_.size());
  // The map iterates in key order, which gives the sorted list the interface asks for.
  for (const auto& entry : values_) result.push_back(entry.first);
  return result;
}

}  // namespace hd
