#pragma once
// Gives the drawing layer on its object a sorting order when it is created, so the wheel's
// texts and buttons draw over the disc. The drawing layer with an order is a Canvas.
#include "engine/core/behaviour.hpp"

class SetSortOrder : public hd::Behaviour {
 public:
  int layerID = 8;

  SetSortOrder() { wantsUpdate_ = false; }
  void awake() override;

  static void reflect();
};
