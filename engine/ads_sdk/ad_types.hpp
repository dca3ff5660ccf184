#pragma once
// Plain values the sandbox ad network hands to the game: load and show errors, paid values,
// rewards, response details, adapter statuses, and the kinds of ad, orientation and app state.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hd {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// "banner", "interstitial", "rewarded", "app open": for messages.
const char* adFormatName(AdFormat format);

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// What a load asks for. The sandbox fills by ad unit alone, so a default request is enough.
struct AdRequest {
  std::vector<std::string> keywords;
};

enum class AdErrorCode {
  Internal = 0,
  InvalidRequest = 1,
  NoFill = 3,
  AlreadyShown = 10,
  NotLoaded = 11,
  AnotherAdShowing = 12,
  Destroyed = 13,
  ShowFailed = 14,
  FrequencyCapped = 15,
};

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
  // The error as the game writes it after "... with error : ".
  const std::string& text() const { return message; }
};

// What an impression earned; the value is in millionths of the currency unit.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

struct Reward {
  double amount = 0;
  std::string type;
};

struct ResponseInfo {
  std::string responseId;
  std::string adapter;  // the adapter that filled the request
  std::string unitId;
  // "response sandbox-3 from SandboxNetwork for unit hd-sandbox/rewarded"
  std::string toString() const;
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
  AdapterState state = AdapterState::NotReady;
  std::string description;
  int latencyMillis = 0;
};

// The initialisation report: one status per adapter, in the network's order.
struct InitializationStatus {
  std::vector<std::pair<std::string, AdapterStatus>> adapters;
};

// The app-state notices: the player sent the app to the background or brought it back.
enum class AppState { Foreground, Background };

}  // namespace hd
