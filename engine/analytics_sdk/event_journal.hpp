#pragma once
// Where the analytics stand-in puts the events it is handed: kept in memory for tests and
// scenario scripts, and appended as JSON lines to a file when one is open (the desktop game
// opens `defaultFile()` in the data folder; tests and scripts open none). Main thread only.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/analytics_sdk/analytics_event.hpp"

namespace hd {

class Clock;
class Log;

class EventJournal {
 public:
  EventJournal(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
  ~EventJournal();
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  void record(AnalyticsEvent event);
  // Every event since the last clear, oldest first.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  void clear() { events_.clear(); }
  // Oldest events are dropped past this count so long runs stay bounded (default 100000).
  void setMemoryLimit(std::size_t events);

  // Appends to `file` (its folder is created); false, with an error line in the log, if it
  // cannot be opened. Events keep going to memory either way.
  bool openFile(const std::filesystem::path& file);
  void closeFile();
  bool fileOpen() const { return file_ != nullptr; }
  // "analytics.jsonl" in the per-user data folder.
  static std::filesystem::path defaultFile();

 private:
  const Clock& clock_;
  Log& log_;
  std::vector<AnalyticsEvent> events_;
  std::size_t limit_ = 100000;
  std::FILE* file_ = nullptr;
};

}  // namespace hd
