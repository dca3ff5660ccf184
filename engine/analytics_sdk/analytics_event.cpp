#include "engine/analytics_sdk/analytics_event.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/services/clock.hpp"

namespace hd {

const char* eventChannelName(EventChannel channel) { return channel == EventChannel::Custom ? "custom" : "sdk"; }

std::string eventJsonLine(const AnalyticsEvent& event, const DateTime& utc) {
  // Ordered keys so the file reads the same way on every line.
  nlohmann::ordered_json line;
  line["time"] = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.year, utc.month, utc.day, utc.hour,
                             utc.minute, utc.second, utc.millisecond);
  line["channel"] = eventChannelName(event.channel);
  line["name"] = event.name;
  // Names come from scene values: bytes that are not UTF-8 are replaced, never thrown on.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hd
