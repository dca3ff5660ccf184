/*
 * Passes reads and writes on to a backend chosen at construction, adding defaults, a write counter
 * and batch nesting. The constructor leaves backend_ set even when it was given none, so the other
 * methods use it unchecked. Calls to beginBatch and endBatch must pair up, and only the outermost
 * pair reaches the backend.
 */
#include "engine/settings/settings_store.hpp"

#include "engine/services/log.hpp"
#include "engine/settings/memory_settings_backend.hpp"
#include "engine/settings/sqlite_settings_backend.hpp"

namespace hd {

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend, Log& log)
    : backend_(std::move(backend)) {
  if (!backend_) {
    log.error("Settings store was given no backend; settings are kept in memory for this session.");
    backend_ = std::make_unique<MemorySettingsBackend>();
  }
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory(Log& log) {
  return std::make_unique<SettingsStore>(std::make_unique<MemorySettingsBackend>(), log);
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::filesystem::path& file, Log& log) {
  return std::make_unique<SettingsStore>(SqliteSettingsBackend::open(file, log), log);
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
  return backend_->getInt(key).value_or(defaultValue);
}

std::string SettingsStore::getText(const std::string& key, const std::string& defaultValue) const {
  auto value = backend_->getText(key);
  return value ? std::move(*value) : defaultValue;
}

bool SettingsStore::has(const std::string& key) const { return backend_->has(key); }

void SettingsStore::setInt(const std::string& key, int value) {
  // Counts calls, not differences: storing the same value again still adds one.
  ++writes_;
  backend_->setInt(key, value);
}

void SettingsStore::setText(const std::string& key, const std::string& value) {
  ++writes_;
  backend_->setText(key, value);
}

void SettingsStore::remove(const std::string& key) {
  ++writes_;
  backend_->remove(key);
}

void SettingsStore::removeAll() {
  ++writes_;
  backend_->removeAll();
}

std::vector<std::string> SettingsStore::keys() const { return backend_->keys(); }

bool SettingsStore::flush() { return backend_->flush(); }

void SettingsStore::beginBatch() {
  // Two nested batches take the depth from 0 to 1 to 2, and only the step from 0 starts one in the
  // backend.
  if (batchDepth_++ == 0) backend_->beginBatch();
}

void SettingsStore::endBatch() {
  // On the way back from 2 to 1 to 0 only the last step ends it; an extra call at 0 does nothing,
  // so the depth cannot go negative.
  if (batchDepth_ > 0 && --batchDepth_ == 0) backend_->endBatch();
}

bool SettingsStore::persistent() const { return backend_->persistent(); }

}  // namespace hd
