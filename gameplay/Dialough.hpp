#pragma once
// The typewriter bar: shows the level's opening instruction one character at a time.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace hd {
class Text;
}

class Dialough : public hd::Behaviour {
 public:
  float TimePause = 0.0001f;
  std::string Complete_Text;
  std::vector<char> CharText;
  hd::Text* DlgBar_Text = nullptr;

  Dialough() { wantsUpdate_ = false; }
  void ShowDlgBar(std::string text);

  static void reflect();

 private:
  hd::Routine typeText();
};
