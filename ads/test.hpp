#pragma once
// The banner position test panel: shows the build's signing-key alias from "StoreData" and
// offers six buttons that move the standard banner through the ads coordinator. A
// diagnostic behaviour on a scene object of its own (the "BannerTest" scene).
#include <optional>

#include "ads/StoreData.hpp"
#include "engine/core/behaviour.hpp"

namespace hd {
class Text;
}

class test : public hd::Behaviour {
 public:
  std::optional<StoreData> storeData;
  hd::Text* storeText = nullptr;  // may be absent

  test() { wantsUpdate_ = false; }
  void start() override;

  void SetBanner_TopCenter();
  void SetBanner_TopLeft();
  void SetBanner_TopRight();
  void SetBanner_BottomCenter();
  void SetBanner_BottomLeft();
  void SetBanner_BottomRight();

  static void reflect();
};
