/*
 * Edits UTF-8 text under a character limit. Typing and backspace go through setText, which cuts,
 * stores and only then notifies.
 */
#include "engine/ui/input_field.hpp"

namespace hd {

namespace {
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string InputField::limited(std::string t) const {
  if (characterLimit <= 0) return t;
  // Count UTF-8 sequences so a cut never splits a character.
  int count = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (isContinuationByte(t[i])) continue;
    // With a limit of 2, "aéb" counts two characters and is cut at byte 3, where the third begins.
    if (count == characterLimit) {
      t.resize(i);
      break;
    }
    ++count;
  }
  return t;
}

void InputField::setText(std::string t) {
  t = limited(std::move(t));
  if (t == text_) return;
  text_ = std::move(t);
  onValueChanged.invoke(Value(text_));
}

void InputField::setTextWithoutNotify(std::string t) { text_ = limited(std::move(t)); }

bool InputField::typeText(std::string_view typed) {
  if (!interactable || !isActiveAndEnabled() || typed.empty()) return false;
  const std::string before = text_;
  setText(text_ + std::string(typed));
  // At the limit the typed text is cut away again, so this returns false.
  return text_ != before;
}

bool InputField::backspace() {
  if (!interactable || !isActiveAndEnabled() || text_.empty()) return false;
  // Steps back to the last character's first byte, so "é" loses both its bytes.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && isContinuationByte(text_[cut])) --cut;
  setText(text_.substr(0, cut));
  return true;
}

}  // namespace hd
