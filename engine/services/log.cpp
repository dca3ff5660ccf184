/*
 * Sends each log line to up to three places: stderr, a file and a list in memory. The public calls
 * that change state take the mutex once, and helpers ending in Locked do not take it again, since
 * it is not recursive. A running byte count decides when the file is rolled over.
 */
#include "engine/services/log.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include <date/date.h>
#include <fmt/core.h>

namespace hd {

namespace {

std::string utcStamp() {
  using namespace std::chrono;
  // Floored to milliseconds, so %T prints three decimals, as in 12:30:05.250Z.
  return date::format("%FT%TZ", floor<milliseconds>(system_clock::now()));
}

std::filesystem::path oldGeneration(const std::filesystem::path& file) {
  std::filesystem::path old = file;
  // Added after the whole name, extension included: game.log becomes game.log.1.
  old += ".1";
  return old;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
  return level == LogLevel::Error ? "error" : "info";
}

Log::~Log() { closeFileLocked(); }

void Log::info(std::string_view text) { write(LogLevel::Info, text); }

void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (echo_) fmt::print(stderr, "[{}] {}\n", logLevelName(level), text);
  if (file_) writeFileLocked(level, text);
  // A limit of 0 turns capturing off; the erase below would otherwise reach one past the lines
  // held.
  if (captureLimit_ == 0) return;
  // Makes room before adding: with a limit of 3 and 3 lines held, 3 - 3 + 1 = 1 line goes.
  if (captured_.size() >= captureLimit_)
    captured_.erase(captured_.begin(), captured_.begin() + (captured_.size() - captureLimit_ + 1));
  captured_.push_back(LogLine{level, std::string(text)});
}

const std::vector<LogLine>& Log::captured() const { return captured_; }

void Log::clearCaptured() {
  std::lock_guard lock(mutex_);
  captured_.clear();
}

void Log::setCaptureLimit(std::size_t lines) {
  std::lock_guard lock(mutex_);
  captureLimit_ = lines;
  if (captured_.size() > lines)
    captured_.erase(captured_.begin(), captured_.begin() + (captured_.size() - lines));
}

void Log::setEchoToStderr(bool on) {
  std::lock_guard lock(mutex_);
  echo_ = on;
}

bool Log::openFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  std::lock_guard lock(mutex_);
  // Closed first, so a failed open leaves the log with no file at all rather than the earlier one.
  closeFileLocked();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  file_ = std::fopen(file.c_str(), "ab");
  if (!file_) {
    fmt::print(stderr, "[error] cannot open log file {}: {}\n", file.string(),
               std::strerror(errno));
    return false;
  }
  filePath_ = file;
  maxBytes_ = maxBytes;
  // Appending to an earlier run's file: its size counts towards the limit.
  const auto existing = std::filesystem::file_size(file, ec);
  fileBytes_ = ec ? 0 : existing;
  return true;
}

void Log::closeFile() {
  std::lock_guard lock(mutex_);
  closeFileLocked();
}

void Log::closeFileLocked() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  fileBytes_ = 0;
}

void Log::rotateLocked() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(filePath_, oldGeneration(filePath_), ec);
  if (ec)
    fmt::print(stderr, "[error] cannot roll log file {}: {}\n", filePath_.string(), ec.message());
  // Start anew even if the move failed, so the file stays bounded.
  file_ = std::fopen(filePath_.c_str(), "wb");
  fileBytes_ = 0;
  // With file_ left null, file logging stops until openFile is called again; stderr and the
  // capture carry on.
  if (!file_)
    fmt::print(stderr, "[error] cannot reopen log file {}: {}\n", filePath_.string(),
               std::strerror(errno));
}

void Log::writeFileLocked(LogLevel level, std::string_view text) {
  // Built before the size check, which needs the full length: with a limit of 1000 and 990 bytes
  // counted, a 20-byte line rolls the file first.
  const std::string line = fmt::format("{} [{}] {}\n", utcStamp(), logLevelName(level), text);
  // A line longer than the limit on its own still goes into a fresh file rather than nowhere.
  if (fileBytes_ > 0 && fileBytes_ + line.size() > maxBytes_) rotateLocked();
  // Rolling the file may have failed to reopen it.
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  // Flushed per line: the lines before a crash are the ones worth having.
  std::fflush(file_);
  fileBytes_ += line.size();
}

}  // namespace hd
