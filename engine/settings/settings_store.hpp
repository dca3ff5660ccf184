#pragma once
// The game's persistent key-value store (ints and texts under case-sensitive keys). Game
// classes read and write every setting through it; the desktop front end opens it on a file
// in the per-user data folder, tests use the in-memory backend. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hd {

class Log;

// Storage behind SettingsStore; one value per key, an int or a text.
class SettingsBackend {
public:
  virtual ~SettingsBackend() = default;
  virtual std::optional<int> getInt(const std::string& key) const = 0;           // nullopt when absent or a text
  virtual std::optional<std::string> getText(const std::string& key) const = 0;  // nullopt when absent or an int
  virtual bool has(const std::string& key) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setText(const std::string& key, const std::string& value) = 0;
  virtual void remove(const std::string& key) = 0;
  virtual void removeAll() = 0;
  // Sorted by byte value, so both backends list keys the same way.
  virtual std::vector<std::string> keys() const = 0;
  virtual bool flush() = 0;  // make every write so far durable; false on failure (already logged)
  // True when values outlive the process.
  virtual bool persistent() const { return false; }
  // Points later diagnostics at another log (the store outlives an engine across a restart).
  virtual void setLog(Log&) {}
};

class SettingsStore {
public:
  // `log` must outlive the store. A null backend is logged and replaced by memory.
  explicit SettingsStore(std::unique_ptr<SettingsBackend> backend, Log& log);
  static std::unique_ptr<SettingsStore> inMemory(Log& log);
  // Opens (creating) the SQLite file; a corrupt / unopenable file is moved aside and a fresh
  // one started; an unusable folder falls back to memory. Each case logs one error line.
  static std::unique_ptr<SettingsStore> openFile(const std::filesystem::path& file, Log& log);

  // Reading a key that is absent or holds the other type gives the default.
  int getInt(const std::string& key, int defaultValue = 0) const;
  std::string getText(const std::string& key, const std::string& defaultValue = "") const;
  bool has(const std::string& key) const;
  // A write replaces whatever the key held, of either type.
  void setInt(const std::string& key, int value);
  void setText(const std::string& key, const std::string& value);
  void remove(const std::string& key);
  void removeAll();
  std::vector<std::string> keys() const;
  bool flush();
  bool persistent() const;  // false for memory (incl. the fallback)
  void setLog(Log& log) { backend_->setLog(log); }

private:
  std::unique_ptr<SettingsBackend> backend_;
};

}  // namespace hd
