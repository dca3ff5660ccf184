#pragma once
// What the ads coordinator hands every ad format component when it is created.
#include <functional>
#include <map>
#include <string>

struct AdsConfig {
  // The coordinator's unit ids by the names content gives them ("BannerID_HF"), white space
  // trimmed from both ends.
  std::map<std::string, std::string, std::less<>> units;
  // Test mode: every format loads its network vendor's published test unit.
  bool testAds = false;
};
