#include "frontend/SettingsKeys.hpp"

#include "engine/core/engine.hpp"
#include "engine/settings/settings_store.hpp"

namespace keys {

int IntKey::get() const { return hd::engine().settings().getInt(name, defaultValue); }
void IntKey::set(int value) const { hd::engine().settings().setInt(name, value); }
bool IntKey::has() const { return hd::engine().settings().has(name); }

std::string TextKey::get() const { return hd::engine().settings().getText(name, defaultValue); }
void TextKey::set(const std::string& value) const { hd::engine().settings().setText(name, value); }
bool TextKey::has() const { return hd::engine().settings().has(name); }

}  // namespace keys
