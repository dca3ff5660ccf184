#pragma once
// The game's persistent key-value store (ints and texts under case-sensitive keys). Game
// classes read and write every setting through it; the desktop front end opens it on a file
// in the per-user data folder, tests use the in-memory backend. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
  // Writes between the two calls reach storage together or not at all; never nested here.
  virtual void beginBatch() {}
  virtual void endBatch() {}
  // True when values outlive the process.
  virtual bool persistent() const { return false; }
  // Points later diagnostics at another log (the store outlives an engine across a restart).
  virtual void setLog(Log&) {}

  // Texts for the player about the store (a damaged file set aside, saving off or failing),
  // each handed out once.
  std::vector<std::string> takeNotices() { return std::exchange(notices_, {}); }

protected:
  void notify(std::string text) { notices_.push_back(std::move(text)); }

private:
  std::vector<std::string> notices_;
};

class SettingsStore {
public:
  // `log` must outlive the store. A null backend is logged and replaced by memory.
  explicit SettingsStore(std::unique_ptr<SettingsBackend> backend, Log& log);
  static std::unique_ptr<SettingsStore> inMemory(Log& log);
  // Opens (creating) the SQLite file; a corrupt file is moved aside and what can still be read
  // of it carried into a fresh one; a file that cannot be written is read and played on in
  // memory. Each case logs one line and leaves a notice for the player.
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
  // Inside a batch the flush waits for the outermost batch to end.
  bool flush();
  bool persistent() const;  // false for memory (incl. the fallback and a store with saving off)
  void setLog(Log& log) { backend_->setLog(log); }

  // Every write of `writes` reaches storage in one transaction: all of them or none.
  template <class F>
  void batch(F&& writes);
  void beginBatch();
  void endBatch();
  bool inBatch() const { return batchDepth_ > 0; }

  std::vector<std::string> takeNotices() { return backend_->takeNotices(); }
  // Writes (sets and removals) so far: a host that copies the file elsewhere (the browser's
  // storage) sees from it that there is something new to copy.
  std::uint64_t writeCount() const { return writes_; }

private:
  std::unique_ptr<SettingsBackend> backend_;
  int batchDepth_ = 0;
  std::uint64_t writes_ = 0;
};

// Holds a batch open for its lifetime; nested batches join the outermost one.
class SettingsBatch {
public:
  explicit SettingsBatch(SettingsStore& store) : store_(store) { store_.beginBatch(); }
  ~SettingsBatch() { store_.endBatch(); }
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
  SettingsStore& store_;
};

template <class F>
void SettingsStore::batch(F&& writes) {
  SettingsBatch held(*this);
  std::forward<F>(writes)();
}

}  // namespace hd
