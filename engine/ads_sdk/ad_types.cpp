/*
 * Turns an ad format into its display name, with "?" for a value outside the enum, and a response
 * into a one-line summary.
 */
#include "engine/ads_sdk/ad_types.hpp"

namespace hd {

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app open";
  }
  return "?";
}

std::string ResponseInfo::toString() const {
  return "response " + responseId + " from " + adapter + " for unit " + unitId;
}

}  // namespace hd
