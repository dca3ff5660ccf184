/*
 * Writes each event to the open file, if there is one, and then to a bounded list in memory. The
 * two are independent: the memory limit does not affect what reaches the file.
 */
#include "engine/analytics_sdk/event_journal.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "engine/services/clock.hpp"
#include "engine/services/data_folder.hpp"
#include "engine/services/log.hpp"

namespace hd {

EventJournal::~EventJournal() { closeFile(); }

void EventJournal::record(AnalyticsEvent event) {
  if (file_) {
    const std::string line = eventJsonLine(event, clock_.nowUtc()) + '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed per line, as the log is: the events before a crash are the ones worth having.
    std::fflush(file_);
  }
  // With a limit of 0 the trim below would try to erase one element more than there are.
  if (limit_ == 0) return;
  // Makes room for the new event: with limit 3 and 3 stored, 3 - 3 + 1 = 1 is dropped.
  if (events_.size() >= limit_) events_.erase(events_.begin(), events_.begin() + (events_.size() - limit_ + 1));
  events_.push_back(std::move(event));
}

void EventJournal::setMemoryLimit(std::size_t events) {
  limit_ = events;
  if (events_.size() > events) events_.erase(events_.begin(), events_.begin() + (events_.size() - events));
}

bool EventJournal::openFile(const std::filesystem::path& file) {
  closeFile();
  std::error_code ec;
  // A failure here is not checked, because the open below then fails and is reported.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  file_ = std::fopen(file.c_str(), "ab");
  if (!file_) {
    log_.error(fmt::format("cannot open the analytics file {}: {}", file.string(), std::strerror(errno)));
    return false;
  }
  return true;
}

void EventJournal::closeFile() {
  if (file_) std::fclose(file_);
  // Cleared so that a later close, such as the destructor's, does not close it twice.
  file_ = nullptr;
}

std::filesystem::path EventJournal::defaultFile() { return userDataFolder() / "analytics.jsonl"; }

}  // namespace hd
