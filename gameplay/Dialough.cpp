/*
 * Types a line into the label bit by bit. ShowDlgBar() stores the characters, resets the output
 * and starts typeText(), which copies them across with a wait of TimePause after each.
 */
#include "gameplay/Dialough.hpp"

#include "engine/core/reflection.hpp"
#include "engine/ui/text.hpp"

void Dialough::ShowDlgBar(std::string text) {
  CharText.assign(text.begin(), text.end());
  // typeText() only appends, so the previous line has to go first.
  Complete_Text.clear();
  if (DlgBar_Text) {
    DlgBar_Text->text.clear();
    DlgBar_Text->setEnabled(true);
  }
  startRoutine(typeText());
}

hd::Routine Dialough::typeText() {
  // One more wait follows the last character before the routine ends.
  for (std::size_t i = 0; i <= CharText.size(); ++i) {
    if (i < CharText.size()) {
      Complete_Text += CharText[i];
      // The whole text so far is assigned: "H", then "Hi".
      if (DlgBar_Text) DlgBar_Text->text = Complete_Text;
    }
    co_await hd::WaitForSeconds(TimePause);
  }
}

void Dialough::reflect() {
  hd::TypeRegistry::global()
      .add<Dialough>("Dialough")
      .base<hd::Component>()
      .field("TimePause", &Dialough::TimePause)
      .field("Complete_Text", &Dialough::Complete_Text)
      .field("CharText", &Dialough::CharText)
      .field("DlgBar_Text", &Dialough::DlgBar_Text)
      .method("ShowDlgBar", &Dialough::ShowDlgBar);
}
