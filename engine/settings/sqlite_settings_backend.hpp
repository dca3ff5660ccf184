#pragma once
// Settings in an SQLite file (WAL): the game's backend, opened by SettingsStore::openFile.
// Every value is also held in memory and read from there; each write goes to the file at
// once in its own small transaction, and a write the file refuses stays in memory, is
// logged once per failure streak and is retried with the next write or flush.
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/settings/memory_settings_backend.hpp"
#include "engine/settings/settings_store.hpp"

namespace hd {

class SqliteSettingsBackend final : public SettingsBackend {
public:
  // Opens or creates `file` (and its folder). A file that is not a usable settings database
  // is moved aside to "<file>.corrupt-<UTC stamp>" and a fresh one started. Returns null when
  // no file can be used there; every such case has logged one error line. `log` must
  // outlive the backend. `busyTimeout` is how long a write waits for another connection.
  static std::unique_ptr<SqliteSettingsBackend> open(
      const std::filesystem::path& file, Log& log,
      std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(1000));
  ~SqliteSettingsBackend() override;
  SqliteSettingsBackend(const SqliteSettingsBackend&) = delete;
  SqliteSettingsBackend& operator=(const SqliteSettingsBackend&) = delete;

  std::optional<int> getInt(const std::string& key) const override;
  std::optional<std::string> getText(const std::string& key) const override;
  bool has(const std::string& key) const override;
  void setInt(const std::string& key, int value) override;
  void setText(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  void removeAll() override;
  std::vector<std::string> keys() const override;
  // Writes anything still pending, then checkpoints the WAL into the main file.
  bool flush() override;
  void setLog(Log& log) override { log_ = &log; }
  bool persistent() const override { return true; }

  const std::filesystem::path& file() const { return file_; }

private:
  struct Connection;
  SqliteSettingsBackend(std::filesystem::path file, std::unique_ptr<Connection> connection,
                        MemorySettingsBackend values, Log& log);

  void changed(const std::string& key);
  bool writePending();
  int writeKey(const std::string& key);
  void reportFailure(std::string_view action);
  void reportRecovery();

  std::filesystem::path file_;
  std::unique_ptr<Connection> db_;
  MemorySettingsBackend values_;  // every value; the file only receives writes
  std::set<std::string> unsaved_;  // keys whose file row does not match values_ yet
  bool clearUnsaved_ = false;      // a removeAll the file has not taken yet
  bool failing_ = false;           // inside a failure streak, already logged
  Log* log_;
};

}  // namespace hd
