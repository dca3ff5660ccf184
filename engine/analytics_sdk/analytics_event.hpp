#pragma once
// One analytics event as the stand-in keeps it: its name and which service it went to (the
// mobile analytics SDK's log-event operation, or the engine's own custom-event service).
#include <string>

namespace hd {

struct DateTime;

enum class EventChannel { Sdk, Custom };
// "sdk" / "custom", as the JSON lines and failure messages write them.
const char* eventChannelName(EventChannel channel);

struct AnalyticsEvent {
  EventChannel channel = EventChannel::Sdk;
  std::string name;
};

// The event as one JSON line without its newline: {"time":"…Z","channel":"sdk","name":"…"}.
std::string eventJsonLine(const AnalyticsEvent& event, const DateTime& utc);

}  // namespace hd
