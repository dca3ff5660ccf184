#pragma once
// A one-line text entry (the player's name and age). The front end types into it through
// typeText / backspace and calls endEdit when focus leaves; game code reads text() and
// listens to onValueChanged / onEndEdit.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/ui/ui_event.hpp"

namespace hd {

class InputField : public Component {
 public:
  // Characters (not bytes) allowed; 0 or less: no limit. The reflected "characterLimit" cuts
  // the current text at once, silently.
  int characterLimit = 0;
  bool interactable = true;
  std::string placeholder;  // shown while the text is empty
  UiEvent onValueChanged;   // passed the new text
  UiEvent onEndEdit;        // passed the text

  std::string text() const { return text_; }
  // Cut to characterLimit; fires onValueChanged only when the stored text changed.
  void setText(std::string t);
  void setTextWithoutNotify(std::string t);
  void endEdit() { onEndEdit.invoke(Value(text_)); }

  // The user's typing: ignored unless interactable and active and enabled; characters past
  // the limit are dropped. True when the text changed.
  bool typeText(std::string_view typed);
  bool backspace();

 private:
  std::string limited(std::string t) const;
  std::string text_;
};

}  // namespace hd
