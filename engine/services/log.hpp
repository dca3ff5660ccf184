#pragma once
// The game log: the game's fixed info and error texts, echoed to stderr, kept in a rolling
// file and captured in memory. Every service and game class writes here; tests and
// scenario scripts read the capture.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hd {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void info(std::string_view text);
  void error(std::string_view text);
  // The only call that may come from a worker thread (the analytics dependency check).
  void write(LogLevel level, std::string_view text);

  // Every line since the last clearCaptured, oldest first, text exactly as passed.
  // Read it only while no worker thread is writing.
  const std::vector<LogLine>& captured() const;
  void clearCaptured();
  // Oldest lines are dropped past this count so long runs stay bounded (default 100000).
  void setCaptureLimit(std::size_t lines);

  // Default on; stderr lines read "[info] text" / "[error] text".
  void setEchoToStderr(bool on);

  // Appends to `file` with a UTC timestamp on each line. A line that would take the file
  // past maxBytes first moves it to "<file>.1" (one old generation kept) and starts anew.
  // Returns false, with an error line on stderr, if the file cannot be opened.
  bool openFile(const std::filesystem::path& file, std::uintmax_t maxBytes = 1u << 20);
  void closeFile();

private:
  void closeFileLocked();
  void rotateLocked();
  void writeFileLocked(LogLevel level, std::string_view text);

  std::mutex mutex_;
  std::vector<LogLine> captured_;
  std::size_t captureLimit_ = 100000;
  bool echo_ = true;
  std::FILE* file_ = nullptr;
  std::filesystem::path filePath_;
  std::uintmax_t maxBytes_ = 0;
  std::uintmax_t fileBytes_ = 0;
};

// "info" / "error", as written on stderr and in the file.
std::string_view logLevelName(LogLevel level);

}  // namespace hd
