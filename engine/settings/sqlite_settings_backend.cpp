#include "engine/settings/sqlite_settings_backend.hpp"

#include <cctype>
#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <iterator>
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

// The file says it is damaged: whatever statement tripped over it.
bool isDamageCode(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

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

// A FIFO, a device or a folder where the database or a companion belongs: opening one to read
// could hang, so it is refused before anything opens it. A link to a regular file is fine.
std::optional<std::string> irregularMember(const fs::path& file) {
  for (const std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::path member = file;
    member += std::string(suffix);
    std::error_code ec;
    const fs::file_status status = fs::status(member, ec);
    if (status.type() == fs::file_type::none || status.type() == fs::file_type::not_found) continue;
    if (!fs::is_regular_file(status))
      return fmt::format("'{}' is not a regular file", member.filename().string());
  }
  return std::nullopt;
}

bool isRegularFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(fs::status(file, ec));
}

// An SQLite URI that reads the file as it lies, never touching a WAL or -shm beside it.
std::string immutableUri(const fs::path& file) {
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  if (ec) absolute = file;
  std::string uri = "file:";
  for (const unsigned char c : absolute.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') uri += char(c);
    else uri += fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
}

// A row as this code writes it; rows it did not write (no key, unknown kind, out-of-range
// int) are not settings and are skipped.
void takeRow(sqlite3_stmt* row, MemorySettingsBackend& values) {
  if (sqlite3_column_type(row, 0) == SQLITE_NULL) return;
  const std::string key = columnText(row, 0);
  const int kind = sqlite3_column_int(row, 1);
  if (kind == kKindText) {
    values.setText(key, columnText(row, 3));
  } else if (kind == kKindInt) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value >= INT_MIN && value <= INT_MAX) values.setInt(key, static_cast<int>(value));
  }
}

// Whether the file layer lets this process write `path`.
bool layerAllowsWriting(sqlite3_vfs* vfs, const fs::path& path) {
  int allowed = 0;
  return vfs->xAccess(vfs, path.c_str(), SQLITE_ACCESS_READWRITE, &allowed) == SQLITE_OK && allowed != 0;
}

// A file is written only where both it (when present) and its folder, which takes the WAL,
// can be written.
bool canWrite(const fs::path& file, const char* vfsName) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(vfsName);
  if (!vfs) return true;  // the open says why
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  return layerAllowsWriting(vfs, folder) && (!fs::exists(file, ec) || layerAllowsWriting(vfs, file));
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

// Why a file could not be used. A bad file is moved aside; anything else (permissions,
// disk, locks) says nothing about the file, so it is left alone.
struct SqliteSettingsBackend::Failure {
  bool badFile = false;
  std::string reason;
};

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

  // Leaves a damaged file as it was found when the connection closes: no checkpoint, the WAL
  // kept (only the -shm index is rebuilt).
  void keepAsFound() { sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

  // Reads only. The full integrity check, since an index that disagrees with its table passes
  // the quick one and later writes trip over it.
  bool inspect(bool& hasTable, Failure& failure) {
    keepAsFound();
    Statement check;
    int rc = prepare("PRAGMA integrity_check", check);
    if (rc != SQLITE_OK) return fail(rc, failure);
    int rows = 0;
    bool ok = false;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
      ok = ++rows == 1 && columnText(check.get(), 0) == "ok";
    if (rc != SQLITE_DONE) return fail(rc, failure);
    if (!ok) return failure = {true, "it failed its integrity check"}, false;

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
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) takeRow(select.get(), values);
    return rc == SQLITE_DONE || fail(rc, failure);
  }

  bool fail(int rc, Failure& failure) const {
    failure = {isBadFileCode(rc), message()};
    return false;
  }

  static std::unique_ptr<Connection> connect(const std::string& name, int flags, const char* vfs,
                                             Failure& failure) {
    auto connection = std::make_unique<Connection>();
    const int rc = sqlite3_open_v2(name.c_str(), &connection->db, flags, vfs);
    if (rc == SQLITE_OK) return connection;
    failure = {false, connection->message()};
    return nullptr;
  }

  // Null on failure, with `failure` saying whether the file itself is at fault.
  static std::unique_ptr<Connection> openWritable(const fs::path& file, const Options& options,
                                                  MemorySettingsBackend& values, Failure& failure) {
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    // Anything else is kept from SQLite, which could roll a stray journal into it or drop its WAL.
    if (existed && !hasDatabaseHeader(file))
      return failure = {true, "it is not a database"}, nullptr;
    auto connection =
        connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options.vfs, failure);
    // An existing file SQLite cannot open is the file's fault; a missing one, the folder's.
    if (!connection) return failure.badFile = existed, nullptr;
    sqlite3_busy_timeout(connection->db, static_cast<int>(options.busyTimeout.count()));
    bool hasTable = false;
    if (!connection->inspect(hasTable, failure) || !connection->setUp(hasTable, failure) ||
        !connection->load(values, failure))
      return nullptr;
    return connection;
  }

  // Reads the stored settings without writing anything; where not even the -shm index can be
  // made (a read-only folder), the main file is read as it lies.
  static bool readOnly(const fs::path& file, const Options& options, MemorySettingsBackend& values,
                       Failure& failure) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    if (!hasDatabaseHeader(file)) return failure = {true, "it is not a database"}, false;
    const auto attempt = [&](const std::string& name, int flags) {
      auto connection = connect(name, flags, options.vfs, failure);
      if (!connection) return false;
      sqlite3_busy_timeout(connection->db, static_cast<int>(options.busyTimeout.count()));
      bool hasTable = false;
      MemorySettingsBackend read;
      if (!connection->inspect(hasTable, failure) || (hasTable && !connection->load(read, failure)))
        return false;
      values = std::move(read);
      return true;
    };
    if (attempt(file.string(), SQLITE_OPEN_READONLY)) return true;
    if (failure.badFile) return false;
    return attempt(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }
};

namespace {

// Rows forward from the start up to any damage, then backward from the end up to it, so rows
// past a bad page are kept too.
void readRows(sqlite3* db, MemorySettingsBackend& into) {
  for (const char* sql : {"SELECT key, kind, int_value, text_value FROM settings",
                          "SELECT key, kind, int_value, text_value FROM settings ORDER BY rowid DESC"}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
      while (sqlite3_step(statement) == SQLITE_ROW) takeRow(statement, into);
    sqlite3_finalize(statement);
  }
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The main file's rows read from a copy in memory, padded with zero pages to the length its
// header gives: a file cut short still yields the pages it kept.
void readMainFileCopy(const fs::path& file, MemorySettingsBackend& into) {
  constexpr std::size_t kMaxBytes = std::size_t(64) << 20;
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (bytes.size() < 100 || bytes.size() > kMaxBytes) return;
  std::size_t pageSize = bigEndian(bytes, 16, 2);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return;
  std::size_t size = std::max<std::size_t>(bytes.size(), std::size_t(bigEndian(bytes, 28, 4)) * pageSize);
  size = std::min((size + pageSize - 1) / pageSize * pageSize, kMaxBytes);
  bytes.resize(size, '\0');
  bytes[18] = bytes[19] = 1;  // read as a plain file, no WAL: the copy has none
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(size));
  if (!buffer) return;
  std::copy(bytes.begin(), bytes.end(), buffer);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_deserialize(db, "main", buffer, sqlite3_int64(size), sqlite3_int64(size),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK)
    readRows(db, into);
  else
    sqlite3_free(buffer);
  sqlite3_close_v2(db);
}

// Every row that can still be read of a damaged file: from the main file as it lies, then
// through SQLite with its WAL, whose rows are newer. The file is only read, and only when it is
// a regular file that starts as a database; beside a companion that is no regular file only the
// main file is read.
int salvageRows(const fs::path& file, const char* vfs, MemorySettingsBackend& into) {
  if (!isRegularFile(file) || !hasDatabaseHeader(file)) return 0;
  readMainFileCopy(file, into);
  sqlite3* db = nullptr;
  if (irregularMember(file) || sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, vfs) != SQLITE_OK) {
    sqlite3_close_v2(db);
    db = nullptr;
    if (sqlite3_open_v2(immutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs) !=
        SQLITE_OK) {
      sqlite3_close_v2(db);
      return 0;
    }
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  readRows(db, into);
  sqlite3_close_v2(db);
  return static_cast<int>(into.keys().size());
}

}  // namespace

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::open(const fs::path& file, Log& log) {
  return open(file, log, Options{});
}

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::open(const fs::path& file, Log& log,
                                                                   const Options& options) {
  std::error_code ec;
  if (file.has_parent_path() && (fs::create_directories(file.parent_path(), ec), ec))
    return savingOff(file, log, options, {},
                     fmt::format("Settings folder '{}' cannot be created ({}); settings are kept in memory for this "
                                 "session.",
                                 file.parent_path().string(), ec.message()));

  const auto irregular = irregularMember(file);
  if (options.readOnly && irregular)
    return savingOff(file, log, options, {},
                     fmt::format("Settings file '{}' cannot be read ({}).", file.string(), *irregular));
  if (options.readOnly) return readStored(file, log, options, "it was opened read-only");
  if (irregular) return startAfresh(file, log, options, {true, *irregular});
  if (!canWrite(file, options.vfs)) return readStored(file, log, options, "the file or its folder is read-only");

  Failure failure;
  MemorySettingsBackend values;
  auto connection = Connection::openWritable(file, options, values, failure);
  if (connection)
    return std::unique_ptr<SqliteSettingsBackend>(
        new SqliteSettingsBackend(file, std::move(connection), std::move(values), options, log));
  if (failure.badFile) return startAfresh(file, log, options, failure);
  if (fs::exists(file, ec)) return readStored(file, log, options, failure.reason);
  return savingOff(file, log, options, {},
                   fmt::format("Settings file '{}' cannot be used ({}); settings are kept in memory for this session.",
                               file.string(), failure.reason));
}

// Asked for read-only, that is no fault and the player has nothing to be told.
std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::savingOff(const fs::path& file, Log& log,
                                                                        const Options& options,
                                                                        MemorySettingsBackend values,
                                                                        const std::string& line) {
  std::unique_ptr<SqliteSettingsBackend> backend(
      new SqliteSettingsBackend(file, nullptr, std::move(values), options, log));
  if (options.readOnly) {
    log.info(line);
  } else {
    log.error(line);
    backend->notify(kSavingOffNotice);
  }
  return backend;
}

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::readStored(const fs::path& file, Log& log,
                                                                         const Options& options,
                                                                         const std::string& reason) {
  Failure failure;
  MemorySettingsBackend values;
  if (Connection::readOnly(file, options, values, failure))
    return savingOff(file, log, options, std::move(values),
                     fmt::format("Settings file '{}' cannot be written ({}); the stored settings are read and "
                                 "changes are kept in memory for this session: saving is off.",
                                 file.string(), reason));
  values = MemorySettingsBackend();
  const int rescued = failure.badFile ? salvageRows(file, options.vfs, values) : 0;
  return savingOff(file, log, options, std::move(values),
                   fmt::format("Settings file '{}' cannot be written ({}) nor read ({}); {} settings that could "
                               "still be read are kept in memory for this session: saving is off.",
                               file.string(), reason, failure.reason, rescued));
}

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::startAfresh(const fs::path& file, Log& log,
                                                                          const Options& options,
                                                                          const Failure& failure) {
  std::error_code ec;
  const auto aside = moveAside(file, ec);
  MemorySettingsBackend rescued;
  if (!aside) {
    const int count = salvageRows(file, options.vfs, rescued);
    return savingOff(file, log, options, std::move(rescued),
                     fmt::format("Settings file '{}' is unusable ({}) and could not be moved aside ({}); {} "
                                 "settings that could still be read are kept in memory for this session.",
                                 file.string(), failure.reason, ec.message(), count));
  }
  const int count = salvageRows(*aside, options.vfs, rescued);
  MemorySettingsBackend none;
  Failure freshFailure;
  auto connection = Connection::openWritable(file, options, none, freshFailure);
  if (!connection)
    return savingOff(file, log, options, std::move(rescued),
                     fmt::format("Settings file '{}' is unusable ({}); moved it to '{}', but a fresh one cannot be "
                                 "used ({}); {} settings that could still be read are kept in memory for this "
                                 "session.",
                                 file.string(), failure.reason, aside->string(), freshFailure.reason, count));
  log.error(fmt::format("Settings file '{}' is unusable ({}); moved it to '{}' and started a fresh one; {} settings "
                        "could still be read and were kept.",
                        file.string(), failure.reason, aside->string(), count));
  std::unique_ptr<SqliteSettingsBackend> backend(
      new SqliteSettingsBackend(file, std::move(connection), std::move(rescued), options, log));
  for (const std::string& key : backend->values_.keys()) backend->unsaved_.insert(key);
  backend->flush();
  backend->notify(kSalvagedNotice);
  return backend;
}

SqliteSettingsBackend::SqliteSettingsBackend(fs::path file, std::unique_ptr<Connection> connection,
                                             MemorySettingsBackend values, const Options& options, Log& log)
    : file_(std::move(file)), db_(std::move(connection)), values_(std::move(values)), options_(options), log_(&log) {}

// One last try for writes the file refused; whatever is still refused is lost with the process.
SqliteSettingsBackend::~SqliteSettingsBackend() {
  batching_ = false;
  writePending();
}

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
  if (!db_) return;
  unsaved_.clear();
  clearUnsaved_ = true;
  writePending();
}

void SqliteSettingsBackend::changed(const std::string& key) {
  if (!db_) return;
  unsaved_.insert(key);
  writePending();
}

void SqliteSettingsBackend::endBatch() {
  batching_ = false;
  if (std::exchange(flushAfterBatch_, false)) flush();
  else writePending();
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
// change is a statement of its own, several (a batch, or a retry after failures) share a
// transaction. A file found damaged on the way is replaced once and the writes go to the new one.
bool SqliteSettingsBackend::writePending() {
  if (!db_) return false;
  if (batching_ || (unsaved_.empty() && !clearUnsaved_)) return true;
  std::string reason;
  int rc = SQLITE_OK;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool grouped = clearUnsaved_ || unsaved_.size() > 1;
    rc = grouped ? run(db_->begin.get()) : SQLITE_OK;
    if (rc == SQLITE_OK && clearUnsaved_) rc = run(db_->eraseAll.get());
    for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) rc = writeKey(*it);
    if (rc == SQLITE_OK && grouped) rc = run(db_->commit.get());
    if (rc == SQLITE_OK) break;
    reason = db_->message();
    if (!sqlite3_get_autocommit(db_->db)) run(db_->rollback.get());
    if (attempt > 0 || !isDamageCode(rc) || !replaceDamagedFile(reason)) break;
  }
  if (!db_) return false;
  if (rc != SQLITE_OK) {
    reportFailure(fmt::format("save to it ({})", reason));
    return false;
  }
  unsaved_.clear();
  clearUnsaved_ = false;
  reportRecovery();
  return true;
}

bool SqliteSettingsBackend::checkpoint() {
  int rc = sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && isDamageCode(rc) && replaceDamagedFile(db_->message())) {
    if (!writePending()) return false;
    rc = sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  if (!db_) return false;
  if (rc != SQLITE_OK) {
    reportFailure(fmt::format("checkpoint it ({})", db_->message()));
    return false;
  }
  return true;
}

bool SqliteSettingsBackend::flush() {
  if (!db_) return false;
  if (batching_) {
    flushAfterBatch_ = true;
    return !failing_;
  }
  if (!writePending() || !checkpoint()) return false;
  reportRecovery();
  return true;
}

// The file is set aside as a damaged file is at open; the fresh one receives every value held
// in memory, which is everything the file held plus this session's changes.
bool SqliteSettingsBackend::replaceDamagedFile(const std::string& reason) {
  db_->keepAsFound();
  db_.reset();
  std::error_code ec;
  const auto aside = moveAside(file_, ec);
  Failure failure;
  MemorySettingsBackend ignored;
  if (aside) db_ = Connection::openWritable(file_, options_, ignored, failure);
  if (!db_) {
    log_->error(fmt::format(
        "Settings file '{}' turned out damaged ({}) and {}; changes are kept in memory for this session: saving "
        "is off.",
        file_.string(), reason,
        aside ? fmt::format("a fresh one cannot be used ({})", failure.reason)
              : fmt::format("could not be moved aside ({})", ec.message())));
    notify(kSavingOffNotice);
    return false;
  }
  unsaved_.clear();
  for (const std::string& key : values_.keys()) unsaved_.insert(key);
  clearUnsaved_ = false;
  log_->error(fmt::format(
      "Settings file '{}' turned out damaged ({}); moved it to '{}' and started a fresh one with the {} "
      "settings held in memory.",
      file_.string(), reason, aside->string(), unsaved_.size()));
  notify(kSalvagedNotice);
  return true;
}

void SqliteSettingsBackend::reportFailure(std::string_view action) {
  if (failing_) return;
  failing_ = true;
  log_->error(fmt::format(
      "Settings file '{}': could not {}; changes are kept in memory and saving is retried with the "
      "next change or flush.",
      file_.string(), action));
  notify(kSaveFailedNotice);
}

void SqliteSettingsBackend::reportRecovery() {
  if (!failing_) return;
  failing_ = false;
  log_->info(fmt::format("Settings file '{}' is being saved again.", file_.string()));
}

}  // namespace hd
