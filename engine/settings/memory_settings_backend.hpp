#pragma once
// Settings kept in a map for the process only: the backend of tests and the fallback when
// the settings file cannot be used. SettingsStore::inMemory creates it.
#include <map>
#include <string>
#include <variant>

#include "engine/settings/settings_store.hpp"

namespace hd {

class MemorySettingsBackend final : public SettingsBackend {
public:
  std::optional<int> getInt(const std::string& key) const override;
  std::optional<std::string> getText(const std::string& key) const override;
  bool has(const std::string& key) const override;
  void setInt(const std::string& key, int value) override;
  void setText(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  void removeAll() override;
  std::vector<std::string> keys() const override;
  bool flush() override { return true; }

private:
  std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace hd
