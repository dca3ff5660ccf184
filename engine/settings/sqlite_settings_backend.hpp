#pragma once
// Settings in an SQLite file (WAL): the game's backend, opened by SettingsStore::openFile.
// Every value is also held in memory and read from there; each write (or batch of writes)
// goes to the file at once in one transaction, and a write the file refuses stays in memory,
// is logged once per failure streak and is retried with the next write or flush. A file that
// turns out damaged is set aside and replaced by a fresh one holding what could be read.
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
  struct Options {
    std::chrono::milliseconds busyTimeout{1000};  // how long a write waits for another connection
    bool readOnly = false;                         // read what is stored and never write the file
    const char* vfs = nullptr;                     // SQLite file layer by name; null for the default
  };

  // Opens or creates `file` (and its folder). A file that is not a usable settings database
  // is moved aside to "<file>.corrupt-<UTC stamp>" and the rows that can still be read are
  // carried into a fresh one. A file that cannot be written is read and played on with saving
  // off, as is a folder where no file can be used. Each case logs one line and leaves a
  // notice. `log` must outlive the backend.
  static std::unique_ptr<SqliteSettingsBackend> open(const std::filesystem::path& file, Log& log);
  static std::unique_ptr<SqliteSettingsBackend> open(const std::filesystem::path& file, Log& log,
                                                     const Options& options);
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
  // Writes anything still pending, then checkpoints the WAL into the main file. False when
  // saving is off.
  bool flush() override;
  void beginBatch() override { batching_ = true; }
  void endBatch() override;
  void setLog(Log& log) override { log_ = &log; }
  // False when saving is off (a read-only file or an unusable folder).
  bool persistent() const override { return db_ != nullptr; }

  const std::filesystem::path& file() const { return file_; }

  // What the player is told.
  static constexpr const char* kSalvagedNotice = "Saved progress was damaged; everything still readable was kept";
  static constexpr const char* kSavingOffNotice = "Progress cannot be saved here; saving is off";
  static constexpr const char* kSaveFailedNotice = "Progress could not be saved; trying again at the next save";

private:
  struct Connection;
  struct Failure;
  // The three ways to open without a usable file: saving off with the values given, reading
  // what is stored without writing, and setting a damaged file aside for a fresh one.
  static std::unique_ptr<SqliteSettingsBackend> savingOff(const std::filesystem::path& file, Log& log,
                                                          const Options& options, MemorySettingsBackend values,
                                                          const std::string& line);
  static std::unique_ptr<SqliteSettingsBackend> readStored(const std::filesystem::path& file, Log& log,
                                                           const Options& options, const std::string& reason);
  static std::unique_ptr<SqliteSettingsBackend> startAfresh(const std::filesystem::path& file, Log& log,
                                                            const Options& options, const Failure& failure);
  SqliteSettingsBackend(std::filesystem::path file, std::unique_ptr<Connection> connection,
                        MemorySettingsBackend values, const Options& options, Log& log);

  void changed(const std::string& key);
  bool writePending();
  int writeKey(const std::string& key);
  bool checkpoint();
  bool replaceDamagedFile(const std::string& reason);
  void reportFailure(std::string_view action);
  void reportRecovery();

  std::filesystem::path file_;
  std::unique_ptr<Connection> db_;  // null while saving is off
  MemorySettingsBackend values_;    // every value; the file only receives writes
  std::set<std::string> unsaved_;   // keys whose file row does not match values_ yet
  bool clearUnsaved_ = false;       // a removeAll the file has not taken yet
  bool failing_ = false;            // inside a failure streak, already logged
  bool batching_ = false;           // writes wait for endBatch
  bool flushAfterBatch_ = false;    // a flush was asked for inside the batch
  Options options_;
  Log* log_;
};

}  // namespace hd
