#pragma once
// The horn: a control bound to playhorn1 sounds the horn clip once over whatever plays.
#include <string>

#include "engine/core/behaviour.hpp"

namespace hd {
class AudioSource;
}

class playhorn : public hd::Behaviour {
 public:
  std::string impact;  // clip name
  hd::AudioSource* audio = nullptr;

  playhorn() { wantsUpdate_ = false; }
  void playhorn1();

  static void reflect();
};
