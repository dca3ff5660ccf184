#include "engine/settings/sqlite_settings_backend.hpp"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <system_error>

#include <date/date.h>
#include <fmt/core.h>
#include <sqlite3.h>

#include "engine/services/log.hpp"

namespace fs = std::filesystem;

namespace hd {

namespace {

enum Kind : int { kKindInt = 0, kKindText = 1 };

constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, text_value TEXT)";
constexpr const char* kColumns[] = {"key", "kind", "int_value", "text_value"};

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Why a file could not be used. A bad file is moved aside; anything else (permissions,
// disk, locks) says nothing about the file, so it is left alone.
struct Failure {
  bool badFile = false;
  std::string reason;
};

bool isBadFileCode(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // readable, but its schema does not take our statements
    case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
      return true;
    default:
      return false;
  }
}

// Steps to completion and resets, so a kept statement is always ready for reuse.
int run(sqlite3_stmt* statement) {
  int rc;
  do rc = sqlite3_step(statement);
  while (rc == SQLITE_ROW);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// Empty (SQLite's own fresh file) or starting with the SQLite header.
bool hasDatabaseHeader(const fs::path& file) {
  static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                       'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // unreadable: let SQLite say why
  char bytes[sizeof kHeader] = {};
  in.read(bytes, sizeof bytes);
  const auto count = in.gcount();
  return count == 0 || (count == sizeof bytes && std::equal(bytes, bytes + sizeof bytes, kHeader));
}

std::string asideStamp() {
  using namespace std::chrono;
  return date::format("%Y%m%dT%H%M%SZ", floor<seconds>(system_clock::now()));
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

// Renames without ever replacing what is at `to`.
bool renameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  // The filesystem lacks the flag: check first; only another process could slip in between.
#endif
  if (fs::exists(to, ec) || ec) {
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

// The files SQLite keeps beside a database; a stale one left at the original path would be
// replayed into the fresh database, so they move with it.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves `file` and its companions to "<file>.corrupt-<stamp>[-n]" (companions keep their
// suffix after that name, so the set still opens together). Returns the new main path.
std::optional<fs::path> moveAside(const fs::path& file, std::error_code& ec) {
  const std::string stamp = asideStamp();
  for (int attempt = 1; attempt < 10000; ++attempt) {
    const std::string suffix =
        ".corrupt-" + stamp + (attempt > 1 ? fmt::format("-{}", attempt) : std::string());
    const fs::path aside = withSuffix(file, suffix);
    bool taken = fs::exists(aside, ec);
    for (auto companion : kCompanions) taken = taken || fs::exists(withSuffix(aside, companion), ec);
    if (ec) return std::nullopt;
    if (taken) continue;
    if (!renameNoReplace(file, aside, ec)) {
      if (ec == std::errc::file_exists) continue;
      return std::nullopt;
    }
    for (auto companion : kCompanions) {
      const fs::path from = withSuffix(file, companion);
      if (!fs::exists(from, ec) && !ec) continue;
      if (ec || !renameNoReplace(from, withSuffix(aside, companion), ec)) {
        // Leave the set as it was rather than a fresh file beside a stale companion.
        std::error_code ignored;
        renameNoReplace(aside, file, ignored);
        return std::nullopt;
      }
    }
    return aside;
  }
  ec = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

}  // namespace

struct SqliteSettingsBackend::Connection {
  sqlite3* db = nullptr;
  Statement upsert, erase, eraseAll, begin, commit, rollback;

  // Statements are finalized after the body runs; close_v2 waits for them.
  ~Connection() { sqlite3_close_v2(db); }

  std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  int prepare(const char* sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    return rc;
  }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Reads only, and closing must not checkpoint or drop the WAL, so a file that fails here is
  // moved aside as it was found (only the -shm index is rebuilt).
  bool inspect(bool& hasTable, Failure& failure) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Statement check;
    int rc = prepare("PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(rc, failure);
    int rows = 0;
    bool ok = false;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
      ok = ++rows == 1 && columnText(check.get(), 0) == "ok";
    if (rc != SQLITE_DONE) return fail(rc, failure);
    if (!ok) return failure = {true, "it failed its quick check"}, false;

    Statement type;
    rc = prepare("SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE", type);
    if (rc != SQLITE_OK) return fail(rc, failure);
    rc = sqlite3_step(type.get());
    if (rc == SQLITE_DONE) return hasTable = false, true;
    if (rc != SQLITE_ROW) return fail(rc, failure);
    if (columnText(type.get(), 0) != "table")
      return failure = {true, "its settings entry is not a table"}, false;
    hasTable = true;

    // Columns are checked by name and order; a foreign layout cannot be repaired in place.
    Statement info;
    rc = prepare("PRAGMA table_info(settings)", info);
    if (rc != SQLITE_OK) return fail(rc, failure);
    std::size_t column = 0;
    bool layoutOk = true;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
      const bool primary = sqlite3_column_int(info.get(), 5) != 0;
      layoutOk = layoutOk && column < std::size(kColumns) &&
                 columnText(info.get(), 1) == kColumns[column] && primary == (column == 0);
      ++column;
    }
    if (rc != SQLITE_DONE) return fail(rc, failure);
    if (!layoutOk || column != std::size(kColumns))
      return failure = {true, "its settings table has an unexpected layout"}, false;
    return true;
  }

  bool setUp(bool hasTable, Failure& failure) {
    // A good file is left whole on close: the WAL is checkpointed into it and removed.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    int rc = exec("PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = exec("PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK && !hasTable) rc = exec(kCreateTable);
    if (rc == SQLITE_OK)
      rc = prepare(
          "INSERT OR REPLACE INTO settings (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)",
          upsert);
    if (rc == SQLITE_OK) rc = prepare("DELETE FROM settings WHERE key = ?1", erase);
    if (rc == SQLITE_OK) rc = prepare("DELETE FROM settings", eraseAll);
    if (rc == SQLITE_OK) rc = prepare("BEGIN IMMEDIATE", begin);
    if (rc == SQLITE_OK) rc = prepare("COMMIT", commit);
    if (rc == SQLITE_OK) rc = prepare("ROLLBACK", rollback);
    return rc == SQLITE_OK || fail(rc, failure);
  }

  bool load(MemorySettingsBackend& values, Failure& failure) {
    Statement select;
    int rc = prepare("SELECT key, kind, int_value, text_value FROM settings", select);
    if (rc != SQLITE_OK) return fail(rc, failure);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      sqlite3_stmt* row = select.get();
      // Rows this code did not write (no key, unknown kind, out-of-range int) are not settings.
      if (sqlite3_column_type(row, 0) == SQLITE_NULL) continue;
      const std::string key = columnText(row, 0);
      const int kind = sqlite3_column_int(row, 1);
      if (kind == kKindText) {
        values.setText(key, columnText(row, 3));
      } else if (kind == kKindInt) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= INT_MIN && value <= INT_MAX) values.setInt(key, static_cast<int>(value));
      }
    }
    return rc == SQLITE_DONE || fail(rc, failure);
  }

  bool fail(int rc, Failure& failure) const {
    failure = {isBadFileCode(rc), message()};
    return false;
  }

  // Null on failure, with `failure` saying whether the file itself is at fault.
  static std::unique_ptr<Connection> open(const fs::path& file, std::chrono::milliseconds busyTimeout,
                                          MemorySettingsBackend& values, Failure& failure) {
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    // Anything else is kept from SQLite, which could roll a stray journal into it or drop its WAL.
    if (existed && !hasDatabaseHeader(file))
      return failure = {true, "it is not a database"}, nullptr;
    auto connection = std::make_unique<Connection>();
    const int rc = sqlite3_open_v2(file.c_str(), &connection->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      // An existing file SQLite cannot open is the file's fault; a missing one, the folder's.
      failure = {existed, connection->message()};
      return nullptr;
    }
    sqlite3_busy_timeout(connection->db, static_cast<int>(busyTimeout.count()));
    bool hasTable = false;
    if (!connection->inspect(hasTable, failure) || !connection->setUp(hasTable, failure) ||
        !connection->load(values, failure))
      return nullptr;
    return connection;
  }
};

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::open(const fs::path& file, Log& log,
                                                                   std::chrono::milliseconds busyTimeout) {
  const std::string name = file.string();
  std::error_code ec;
  if (file.has_parent_path() && (fs::create_directories(file.parent_path(), ec), ec)) {
    log.error(fmt::format(
        "Settings folder '{}' cannot be created ({}); settings are kept in memory for this session.",
        file.parent_path().string(), ec.message()));
    return nullptr;
  }

  Failure failure;
  MemorySettingsBackend values;
  auto connection = Connection::open(file, busyTimeout, values, failure);
  if (!connection && !failure.badFile) {
    log.error(fmt::format(
        "Settings file '{}' cannot be used ({}); settings are kept in memory for this session.", name,
        failure.reason));
    return nullptr;
  }
  if (!connection) {
    const auto aside = moveAside(file, ec);
    if (!aside) {
      log.error(fmt::format(
          "Settings file '{}' is unusable ({}) and could not be moved aside ({}); settings are kept "
          "in memory for this session.",
          name, failure.reason, ec.message()));
      return nullptr;
    }
    log.error(fmt::format(
        "Settings file '{}' is unusable ({}); moved it to '{}' and started with fresh settings.", name,
        failure.reason, aside->string()));
    values = MemorySettingsBackend();
    connection = Connection::open(file, busyTimeout, values, failure);
    if (!connection) {
      log.error(fmt::format(
          "Fresh settings file '{}' cannot be used ({}); settings are kept in memory for this session.",
          name, failure.reason));
      return nullptr;
    }
  }
  return std::unique_ptr<SqliteSettingsBackend>(
      new SqliteSettingsBackend(file, std::move(connection), std::move(values), log));
}

SqliteSettingsBackend::SqliteSettingsBackend(fs::path file, std::unique_ptr<Connection> connection,
                                             MemorySettingsBackend values, Log& log)
    : file_(std::move(file)), db_(std::move(connection)), values_(std::move(values)), log_(&log) {}

// One last try for writes the file refused; whatever is still refused is lost with the process.
SqliteSettingsBackend::~SqliteSettingsBackend() { writePending(); }

std::optional<int> SqliteSettingsBackend::getInt(const std::string& key) const {
  return values_.getInt(key);
}

std::optional<std::string> SqliteSettingsBackend::getText(const std::string& key) const {
  return values_.getText(key);
}

bool SqliteSettingsBackend::has(const std::string& key) const { return values_.has(key); }

std::vector<std::string> SqliteSettingsBackend::keys() const { return values_.keys(); }

void SqliteSettingsBackend::setInt(const std::string& key, int value) {
  values_.setInt(key, value);
  changed(key);
}

void SqliteSettingsBackend::setText(const std::string& key, const std::string& value) {
  values_.setText(key, value);
  changed(key);
}

void SqliteSettingsBackend::remove(const std::string& key) {
  values_.remove(key);
  changed(key);
}

void SqliteSettingsBackend::removeAll() {
  values_.removeAll();
  unsaved_.clear();
  clearUnsaved_ = true;
  writePending();
}

void SqliteSettingsBackend::changed(const std::string& key) {
  unsaved_.insert(key);
  writePending();
}

int SqliteSettingsBackend::writeKey(const std::string& key) {
  sqlite3_stmt* statement = db_->upsert.get();
  if (const auto number = values_.getInt(key)) {
    sqlite3_bind_int(statement, 2, kKindInt);
    sqlite3_bind_int(statement, 3, *number);
    sqlite3_bind_null(statement, 4);
  } else if (const auto text = values_.getText(key)) {
    sqlite3_bind_int(statement, 2, kKindText);
    sqlite3_bind_null(statement, 3);
    sqlite3_bind_text(statement, 4, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  } else {
    statement = db_->erase.get();
  }
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return run(statement);
}

// Brings the file in line with values_ for every key changed since the last success; one
// change is a statement of its own, several (a retry after failures) share a transaction.
bool SqliteSettingsBackend::writePending() {
  if (unsaved_.empty() && !clearUnsaved_) return true;
  const bool grouped = clearUnsaved_ || unsaved_.size() > 1;
  int rc = grouped ? run(db_->begin.get()) : SQLITE_OK;
  if (rc == SQLITE_OK && clearUnsaved_) rc = run(db_->eraseAll.get());
  for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) rc = writeKey(*it);
  if (rc == SQLITE_OK && grouped) rc = run(db_->commit.get());
  if (rc != SQLITE_OK) {
    const std::string reason = db_->message();
    if (!sqlite3_get_autocommit(db_->db)) run(db_->rollback.get());
    reportFailure(fmt::format("save to it ({})", reason));
    return false;
  }
  unsaved_.clear();
  clearUnsaved_ = false;
  reportRecovery();
  return true;
}

bool SqliteSettingsBackend::flush() {
  if (!writePending()) return false;
  const int rc = sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    reportFailure(fmt::format("checkpoint it ({})", db_->message()));
    return false;
  }
  reportRecovery();
  return true;
}

void SqliteSettingsBackend::reportFailure(std::string_view action) {
  if (failing_) return;
  failing_ = true;
  log_->error(fmt::format(
      "Settings file '{}': could not {}; changes are kept in memory and saving is retried with the "
      "next change or flush.",
      file_.string(), action));
}

void SqliteSettingsBackend::reportRecovery() {
  if (!failing_) return;
  failing_ = false;
  log_->info(fmt::format("Settings file '{}' is being saved again.", file_.string()));
}

}  // namespace hd
