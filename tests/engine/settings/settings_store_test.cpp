/*
 * Checks the settings store through its public calls, first for the behaviour that memory and file
 * stores share, then for what the SQLite file has to survive. The shared tests write, call
 * settle() and read; for the reopened backing, settle() closes and reopens the file in between.
 * The file tests also look from outside the store, at raw bytes, a second SQLite connection, names
 * in the folder, captured log lines and player notices. Faults come from overwritten bytes, a
 * competing write lock, unusable folders, or the FaultVfs object, which outlives a single test and
 * so is reset around its use.
 */
#include "engine/settings/settings_store.hpp"

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/services/log.hpp"
#include "engine/settings/sqlite_settings_backend.hpp"
#include "tests/engine/settings/fault_vfs.hpp"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace hd {
namespace {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
  // The process id keeps parallel test processes apart and the counter keeps folders within one
  // process apart. Since a process id can come round again, anything an earlier run left under the
  // same name is removed first.
  TempDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("hd_settings_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // Uses the error_code overloads so that a failed cleanup cannot throw out of a destructor. Owner
  // permissions are added back first, because entries cannot be deleted from a folder that is not
  // writable.
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

// Gives an empty string for a file that cannot be opened as well as for an empty one, so a test
// that needs real content has to check for that itself.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The length is passed explicitly so that embedded NUL bytes are written
// too, and the stream closes on return, before a caller opens the file again.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends to the file name without a path separator, unlike the / operator: "settings.db" with
// "-wal" gives "settings.db-wal", the name under which SQLite looks for the WAL. The path is taken
// by value, so the caller's copy stays as it was.
fs::path withSuffix(fs::path file, const std::string& suffix) {
  file += suffix;
  return file;
}

std::vector<std::string> linesAt(const Log& log, LogLevel level) {
  std::vector<std::string> lines;
  for (const auto& line : log.captured())
    if (line.level == level) lines.push_back(line.text);
  return lines;
}

// Searches lines of every level, so a false result means that the text was not logged even as
// information. Tests use that to show that a player's values stay out of the log.
bool logMentions(const Log& log, const std::string& text) {
  for (const auto& line : log.captured())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

// Main aside files ("<name>.corrupt-..."), without their -wal/-shm companions, sorted.
std::vector<fs::path> asideFiles(const fs::path& file) {
  // The end anchor is what excludes the companions: a name ending in "Z" or "Z-2" matches, one
  // ending in "Z-wal" does not, because only digits may follow the last dash.
  static const std::regex pattern(R"(\.corrupt-\d{8}T\d{6}Z(-\d+)?$)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    const std::string prefix = file.filename().string();
    // The prefix test runs first, so substr() starts within the name and the pattern sees just
    // what follows the store's own file name.
    if (name.rfind(prefix, 0) == 0 && std::regex_search(name.substr(prefix.size()), pattern))
      found.push_back(entry.path());
  }
  // Directory iteration has no defined order, so sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

// Runs SQL on a file through a connection of the test's own.
void runSql(const fs::path& file, const std::string& sql) {
  // The message is copied before sqlite3_free() releases it, and the connection is closed before
  // the result is asserted, so failing SQL leaves no open handle or lock on the file. An ASSERT
  // here returns from this helper alone; the calling test carries on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  const std::string text = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// ---------------------------------------------------------------------------------------
// Semantics every backend shares, run on memory, on a file, and on a file reopened between
// the writes and the reads (which proves the file holds exactly what was written).

enum class Backing { Memory, File, FileReopened };

// Runs each test below once per backing. The store is declared after the folder and the log it
// uses, so it is destroyed before them.
class SettingsSemanticsTest : public ::testing::TestWithParam<Backing> {
protected:
  void SetUp() override {
    log.setEchoToStderr(false);
    open();
  }
  // The store is closed before the log is examined, so an error raised while closing fails the
  // test too. The streamed front() is evaluated only when the list is not empty, as gtest builds
  // the message on failure alone.
  void TearDown() override {
    store.reset();
    EXPECT_TRUE(linesAt(log, LogLevel::Error).empty()) << linesAt(log, LogLevel::Error).front();
  }
  void open() {
    store = GetParam() == Backing::Memory ? SettingsStore::inMemory(log)
                                          : SettingsStore::openFile(dir.path() / "settings.db", log);
  }
  // Memory must be left alone, since reopening it would lose the values, and File is meant to read
  // from the same store object. The reset comes before open() because assigning a new store to the
  // pointer would open the second connection while the first was still there.
  void settle() {
    if (GetParam() != Backing::FileReopened) return;
    store.reset();
    open();
  }

  TempDir dir;
  Log log;
  std::unique_ptr<SettingsStore> store;
};

TEST_P(SettingsSemanticsTest, IntsRoundTripAndReadAsNoText) {
  // Covers both ends of the int range and zero. The default of 99 used below is not among the
  // values, so a lost key cannot pass for a stored one.
  const std::vector<int> values = {INT_MIN, -1, 0, 1, 1250, INT_MAX};
  for (std::size_t i = 0; i < values.size(); ++i) store->setInt("int" + std::to_string(i), values[i]);
  settle();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string key = "int" + std::to_string(i);
    EXPECT_EQ(store->getInt(key, 99), values[i]) << key;
    EXPECT_EQ(store->getText(key, "none"), "none") << key;
  }
}

TEST_P(SettingsSemanticsTest, TextsRoundTripByteForByte) {
  // The 20,000 characters do not fit in one 4096-byte database page, so that text has to be split
  // over several. The quoted SQL fails if values are pasted into statements, and the s suffix
  // keeps the literal with the NUL at its full 10 bytes instead of ending it after "nul".
  const std::vector<std::string> values = {
      "",
      "Sam",
      "Zoë 🎮 日本語 Ωμέγα",
      std::string(20000, 'x'),
      "it's \"quoted\"; DROP TABLE settings; --",
      "line\nbreak\ttab",
      "nul\0inside"s,
  };
  for (std::size_t i = 0; i < values.size(); ++i) store->setText("text" + std::to_string(i), values[i]);
  settle();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string key = "text" + std::to_string(i);
    EXPECT_TRUE(store->has(key)) << key;
    EXPECT_EQ(store->getText(key, "default"), values[i]) << key;
    EXPECT_EQ(store->getInt(key, -7), -7) << key;
  }
}

TEST_P(SettingsSemanticsTest, AWriteReplacesTheOtherType) {
  // An empty optional means that reading as that type must give the caller's default. An optional
  // holding 0 or "" means that the value itself must come back, which keeps "absent" and "zero"
  // apart.
  struct Case {
    const char* name;
    std::function<void(SettingsStore&)> first, second;
    std::optional<int> intAfter;
    std::optional<std::string> textAfter;
  };
  const std::vector<Case> cases = {
      {"int then text", [](auto& s) { s.setInt("k", 5); }, [](auto& s) { s.setText("k", "five"); },
       std::nullopt, "five"},
      {"text then int", [](auto& s) { s.setText("k", "five"); }, [](auto& s) { s.setInt("k", 5); }, 5,
       std::nullopt},
      {"int then empty text", [](auto& s) { s.setInt("k", 5); }, [](auto& s) { s.setText("k", ""); },
       std::nullopt, ""},
      {"text then zero", [](auto& s) { s.setText("k", "0"); }, [](auto& s) { s.setInt("k", 0); }, 0,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the key "k" and one store, so what the previous case left is cleared first.
    store->removeAll();
    c.first(*store);
    c.second(*store);
    settle();
    EXPECT_EQ(store->getInt("k", -1), c.intAfter.value_or(-1));
    EXPECT_EQ(store->getText("k", "default"), c.textAfter.value_or("default"));
    // One key must remain: changing the type replaces the entry and does not add a second one
    // beside it.
    EXPECT_EQ(store->keys(), std::vector<std::string>{"k"});
  }
}

TEST_P(SettingsSemanticsTest, AbsentKeysGiveTheDefaultButEmptyTextIsAValue) {
  EXPECT_FALSE(store->has("missing"));
  EXPECT_EQ(store->getInt("missing"), 0);
  EXPECT_EQ(store->getInt("missing", 42), 42);
  EXPECT_EQ(store->getText("missing"), "");
  EXPECT_EQ(store->getText("missing", "fallback"), "fallback");

  store->setText("Name", "");
  settle();
  EXPECT_TRUE(store->has("Name"));
  EXPECT_EQ(store->getText("Name", "fallback"), "");
}

TEST_P(SettingsSemanticsTest, KeysAreCaseSensitive) {
  store->setInt("Coins", 1);
  store->setInt("coins", 2);
  store->setText("COINS", "3");
  settle();
  EXPECT_EQ(store->getInt("Coins"), 1);
  EXPECT_EQ(store->getInt("coins"), 2);
  EXPECT_EQ(store->getText("COINS"), "3");
  EXPECT_FALSE(store->has("cOINS"));
  // The expected order is by byte value, where capitals come before small letters: "COINS"
  // precedes "Coins" because 'O' is less than 'o'.
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"COINS", "Coins", "coins"}));

  store->remove("coins");
  settle();
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"COINS", "Coins"}));
}

TEST_P(SettingsSemanticsTest, TheEmptyKeyAndUnicodeKeysAreKeys) {
  store->setInt("", 7);
  store->setText("Ébène-日本", "ok");
  settle();
  EXPECT_TRUE(store->has(""));
  EXPECT_EQ(store->getInt(""), 7);
  EXPECT_EQ(store->getText("Ébène-日本"), "ok");
  // Differs from the stored key only in the case of an accented letter, so it shows that keys
  // outside ASCII are not case-folded either.
  EXPECT_FALSE(store->has("ébène-日本"));
}

TEST_P(SettingsSemanticsTest, RemoveAndRemoveAll) {
  store->setInt("a", 1);
  store->setText("b", "two");
  store->setInt("c", 3);
  store->remove("b");
  // Removing an absent key must be harmless; TearDown would fail the test if it had logged an
  // error.
  store->remove("never-there");
  settle();
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(store->getText("b", "gone"), "gone");

  store->removeAll();
  settle();
  EXPECT_TRUE(store->keys().empty());
  EXPECT_FALSE(store->has("a"));

  // A key wiped by removeAll() must be writable again, so the earlier removal may not be applied
  // after this newer write.
  store->setInt("a", 10);
  settle();
  EXPECT_EQ(store->getInt("a"), 10);
}

TEST_P(SettingsSemanticsTest, BatchedWritesReadAtOnceAndNestedBatchesJoinTheOuterOne) {
  store->setInt("Coins", 100);
  store->batch([&] {
    // A read inside the batch has to see the pending state: 100 is read back and 450 added, giving
    // 550. If batched writes were hidden until the end, sums like this one would start from old
    // values.
    store->setInt("Coins", store->getInt("Coins") + 450);
    EXPECT_EQ(store->getInt("Coins"), 550) << "a batch's writes read back before it ends";
    store->batch([&] {
      store->setInt("Level_Cleared_Count", 1);
      store->remove("Gone");
    });
    EXPECT_TRUE(store->inBatch()) << "the inner batch's end is not the outer one's";
    EXPECT_TRUE(store->flush()) << "a flush inside a batch waits for it";
    // Written after the inner batch and the flush, so it is lost if either of them closes the
    // outer batch early and drops what follows.
    store->setText("Stamp", "12/25/2026");
  });
  EXPECT_FALSE(store->inBatch());
  settle();
  EXPECT_EQ(store->getInt("Coins"), 550);
  EXPECT_EQ(store->getInt("Level_Cleared_Count"), 1);
  EXPECT_EQ(store->getText("Stamp"), "12/25/2026");
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"Coins", "Level_Cleared_Count", "Stamp"}));
}

// The browser copies the store's file out after a frame that wrote: the count must move on
// every kind of write, a batch's writes included, and never on a read or a flush.
TEST_P(SettingsSemanticsTest, TheWriteCountMovesOnEveryWriteAndOnNothingElse) {
  // Counts are compared with this starting value, so the test does not depend on whether opening
  // the store counts as a write. The five single calls below give start + 5, and the two batched
  // writes to the same key give start + 7, not + 6.
  const std::uint64_t start = store->writeCount();
  store->getInt("Coins");
  store->getText("UserName");
  store->has("Coins");
  store->keys();
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(store->writeCount(), start) << "reads and a flush are not writes";
  store->setInt("Coins", 1);
  store->setText("UserName", "Name: Ann");
  store->remove("Coins");
  store->remove("NeverThere");  // a removal of nothing still asks the file to change
  store->removeAll();
  EXPECT_EQ(store->writeCount(), start + 5);
  store->batch([&] {
    store->setInt("Coins", 2);
    store->setInt("Coins", 3);
  });
  EXPECT_EQ(store->writeCount(), start + 7) << "each write of a batch counts";
}

TEST_P(SettingsSemanticsTest, ABatchLeftByAnExceptionStillEnds) {
  try {
    // The exception has to reach the caller and the batch has to end on the way out. The write
    // made before the throw is kept, so a batch is a way of grouping writes and not a transaction
    // that an exception rolls back.
    store->batch([&] {
      store->setInt("Coins", 3);
      throw std::runtime_error("out of the batch");
    });
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(store->inBatch());
  settle();
  EXPECT_EQ(store->getInt("Coins"), 3);
}

TEST_P(SettingsSemanticsTest, FlushSucceedsAndPersistenceMatchesTheBacking) {
  store->setInt("x", 1);
  // A store that is meant to live in memory reports a successful flush although it is not
  // persistent. That differs from a file store that fell back to memory, whose flush() returns
  // false.
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(store->persistent(), GetParam() != Backing::Memory);
}

INSTANTIATE_TEST_SUITE_P(Backings, SettingsSemanticsTest,
                         ::testing::Values(Backing::Memory, Backing::File, Backing::FileReopened),
                         [](const auto& testInfo) {
                           // These names become part of the test names, where gtest accepts
                           // letters and digits but no spaces or dashes.
                           switch (testInfo.param) {
                             case Backing::Memory: return "Memory";
                             case Backing::File: return "File";
                             default: return "FileReopened";
                           }
                         });

// ---------------------------------------------------------------------------------------
// The SQLite file: durability, broken files, unusable folders, failing writes.

class SettingsFileTest : public ::testing::Test {
protected:
  void SetUp() override { log.setEchoToStderr(false); }

  std::unique_ptr<SettingsStore> open(const fs::path& path) { return SettingsStore::openFile(path, log); }

  TempDir dir;
  // Initialised from dir, so dir has to stay declared above it.
  fs::path file = dir.path() / "settings.db";
  Log log;
};

TEST_F(SettingsFileTest, WritesSurviveACrashWithoutFlush) {
  auto store = open(file);
  store->setInt("Coins", 1250);
  store->setText("PlayerName", "Zoë");
  // The same key is written as text and then as int, and Temp is written and then removed.
  // Recovery therefore has to apply the WAL in order: Level must end as 3 and Temp must be gone.
  store->setText("Level", "three");
  store->setInt("Level", 3);
  store->setInt("Temp", 1);
  store->remove("Temp");

  // Copying while the store is open is what a crash leaves: nothing checkpointed or closed.
  const fs::path wal = withSuffix(file, "-wal");
  ASSERT_TRUE(fs::exists(wal));
  ASSERT_GT(fs::file_size(wal), 0u) << "the writes should still be in the WAL only";
  const fs::path crashed = dir.path() / "crashed" / "settings.db";
  fs::create_directories(crashed.parent_path());
  for (const std::string suffix : {"", "-wal", "-shm"})
    if (fs::exists(withSuffix(file, suffix)))
      fs::copy_file(withSuffix(file, suffix), withSuffix(crashed, suffix));

  // The first store is still open here. The copy has its own path, so the two connections share
  // neither locks nor a WAL.
  auto reopened = open(crashed);
  EXPECT_TRUE(reopened->persistent());
  EXPECT_EQ(reopened->getInt("Coins"), 1250);
  EXPECT_EQ(reopened->getText("PlayerName"), "Zoë");
  EXPECT_EQ(reopened->getInt("Level"), 3);
  EXPECT_FALSE(reopened->has("Temp"));
  EXPECT_TRUE(linesAt(log, LogLevel::Error).empty());
}

TEST_F(SettingsFileTest, FlushPutsEverythingInTheMainFile) {
  auto store = open(file);
  store->setInt("Coins", 40);
  store->setText("PlayerName", "Sam");
  ASSERT_TRUE(store->flush());
  // Zero bytes is what a truncating checkpoint leaves behind. file_size() throws for a missing
  // file, so this also expects the WAL to exist while the store is open.
  EXPECT_EQ(fs::file_size(withSuffix(file, "-wal")), 0u);

  // Only the main file, as if the WAL were lost after the flush.
  const fs::path copy = dir.path() / "main-only" / "settings.db";
  fs::create_directories(copy.parent_path());
  fs::copy_file(file, copy);
  auto reopened = open(copy);
  EXPECT_EQ(reopened->getInt("Coins"), 40);
  EXPECT_EQ(reopened->getText("PlayerName"), "Sam");
}

// How many rows another connection sees in the file, i.e. what has reached it.
int rowsInFile(const fs::path& file) {
  // The count starts at -1, so a failed open or query cannot be mistaken for an empty table. The
  // callback stores the count and then returns 0 through the comma operator, as any other value
  // would make sqlite3_exec() stop with an error.
  sqlite3* db = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, "SELECT count(*) FROM settings",
        [](void* out, int, char** values, char**) { return *static_cast<int*>(out) = std::atoi(values[0]), 0; },
        &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

TEST_F(SettingsFileTest, ABatchReachesTheFileWhenTheOutermostBatchEnds) {
  auto store = open(file);
  store->setInt("Levels", 3);
  ASSERT_EQ(rowsInFile(file), 1);
  {
    // The batch lasts as long as this object: it begins here and ends at the closing brace, which
    // is when the file may change.
    SettingsBatch completion(*store);
    store->setInt("Level_Cleared_Count", 4);
    {
      SettingsBatch inner(*store);
      store->setInt("Coins", 1800);
    }
    EXPECT_EQ(rowsInFile(file), 1) << "nothing of the batch is in the file before it ends";
    // Discards the batched writes so far and also Levels, which is already in the file. The two
    // writes that follow must survive it, so 2 rows are expected at the end; 3 would mean that the
    // removal was lost, and 0 that it was applied last.
    store->removeAll();
    store->setInt("Coins", 1800);
    store->setInt("Level_Cleared_Count", 4);
    EXPECT_EQ(rowsInFile(file), 1);
  }
  EXPECT_EQ(rowsInFile(file), 2) << "the removeAll and the writes, together";
  EXPECT_TRUE(linesAt(log, LogLevel::Error).empty());
}

TEST_F(SettingsFileTest, AFlushInsideABatchCheckpointsWhenTheBatchEnds) {
  auto store = open(file);
  store->batch([&] {
    store->setInt("Coins", 450);
    store->flush();
    // An existing but empty WAL together with a visible row would mean that the flush had
    // checkpointed in the middle of the batch. The existence test comes first because file_size()
    // throws for a missing file.
    EXPECT_FALSE(fs::exists(withSuffix(file, "-wal")) && fs::file_size(withSuffix(file, "-wal")) == 0 &&
                 rowsInFile(file) == 1);
  });
  ASSERT_TRUE(fs::exists(withSuffix(file, "-wal")));
  EXPECT_EQ(fs::file_size(withSuffix(file, "-wal")), 0u) << "the main file holds the batch";
  EXPECT_EQ(rowsInFile(file), 1);
}

// A file that passed its check at open and is damaged later, under the running game: the next
// write trips over it, the file is set aside as at open and the session's values go to a fresh one.
TEST_F(SettingsFileTest, AFileDamagedWhilePlayingIsSetAsideAndEverythingIsSavedAfresh) {
  auto store = open(file);
  // These 40 keys, Coins, and Level_Cleared_Count written after the damage make the 42 keys
  // expected at the end.
  for (int i = 0; i < 40; ++i) store->setInt("Key" + std::to_string(i), i);
  store->setInt("Coins", 5400);
  ASSERT_TRUE(store->flush());
  std::string bytes = readBytes(file);
  ASSERT_GE(bytes.size(), 3u * 4096);
  // Overwrites bytes 4096 to 12287, the second and third pages. The first page, with the header
  // and the schema, stays intact, so the file still opens as a database and the separate
  // connection below can add its table.
  for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xC3 ^ i);
  writeBytes(file, bytes);
  runSql(file, "CREATE TABLE other (x)");  // another writer, so the store reads the pages anew

  // This write is what finds the damage. The notice and the aside file are expected straight after
  // it, without waiting for a flush.
  store->setInt("Level_Cleared_Count", 12);
  EXPECT_EQ(store->takeNotices(), std::vector<std::string>{SqliteSettingsBackend::kSalvagedNotice});
  const auto errors = linesAt(log, LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("turned out damaged"), std::string::npos) << errors[0];
  const auto asides = asideFiles(file);
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_NE(errors[0].find(asides[0].string()), std::string::npos) << errors[0];
  EXPECT_TRUE(store->flush());

  store.reset();
  store = open(file);
  EXPECT_EQ(store->getInt("Coins"), 5400);
  EXPECT_EQ(store->getInt("Level_Cleared_Count"), 12);
  EXPECT_EQ(store->getInt("Key39"), 39);
  EXPECT_EQ(store->keys().size(), 42u);
  // Still the one line from the damage: reopening the fresh file found nothing more to report.
  EXPECT_EQ(linesAt(log, LogLevel::Error).size(), 1u);
}

// Saving off: a store that cannot be written is played on, and nothing of it reaches the file.
TEST_F(SettingsFileTest, AReadOnlyStoreIsReadAndPlayedOnWithoutTouchingTheFile) {
  {
    auto store = open(file);
    store->setInt("Level_Cleared_Count", 12);
    store->setInt("Check", 1);
  }
  // Taken after the store above has closed, so the bytes are final and can be compared with the
  // file at the end of the test.
  const std::string before = readBytes(file);
  test::FaultVfs::get().reset();
  test::FaultVfs::get().readOnly = true;
  SqliteSettingsBackend::Options options;
  options.vfs = test::FaultVfs::kName;
  SettingsStore store(SqliteSettingsBackend::open(file, log, options), log);
  // Cleared as soon as the store is open, yet the store below stays non-persistent and its flushes
  // fail: what was found at opening holds for the whole session.
  test::FaultVfs::get().reset();
  EXPECT_EQ(store.getInt("Level_Cleared_Count"), 12);
  EXPECT_EQ(store.getInt("Check"), 1) << "no first-run panel";
  EXPECT_FALSE(store.persistent());
  store.setInt("Level_Cleared_Count", 13);
  EXPECT_EQ(store.getInt("Level_Cleared_Count"), 13);
  EXPECT_FALSE(store.flush()) << "nothing was saved";
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.takeNotices(), std::vector<std::string>{SqliteSettingsBackend::kSavingOffNotice});
  EXPECT_EQ(linesAt(log, LogLevel::Error).size(), 1u) << "said once";
  EXPECT_EQ(readBytes(file), before);
}

// A read-only folder holding a WAL but no -shm index: SQLite cannot read through the WAL, so
// the main file is read as it lies, which holds everything checkpointed.
TEST_F(SettingsFileTest, AReadOnlyStoreWhoseWalCannotBeIndexedIsReadFromItsMainFile) {
  const fs::path played = dir.path() / "played" / "settings.db";
  {
    auto store = open(played);
    store->setInt("Level_Cleared_Count", 12);
    ASSERT_TRUE(store->flush());
    // Comes after the flush, so it is in the WAL but not in the main file. That makes it the value
    // expected to be missing below, while the flushed level count is still readable.
    store->setInt("Levels", 12);
    // Killed here: the main file and the WAL, no index.
    fs::copy_file(played, file);
    // Both copies are made while the store is open, because closing the last connection normally
    // checkpoints the WAL and deletes it.
    fs::copy_file(withSuffix(played, "-wal"), withSuffix(file, "-wal"));
  }
  test::FaultVfs& disk = test::FaultVfs::get();
  disk.reset();
  disk.readOnly = true;
  disk.noSharedMemory = true;
  SqliteSettingsBackend::Options options;
  options.vfs = test::FaultVfs::kName;
  SettingsStore store(SqliteSettingsBackend::open(file, log, options), log);
  disk.reset();
  EXPECT_EQ(store.getInt("Level_Cleared_Count"), 12);
  EXPECT_FALSE(store.has("Levels")) << "only in the WAL";
  EXPECT_FALSE(store.persistent());
  ASSERT_EQ(linesAt(log, LogLevel::Error).size(), 1u);
  EXPECT_NE(linesAt(log, LogLevel::Error)[0].find("cannot be written"), std::string::npos);
}

TEST_F(SettingsFileTest, OpenedReadOnlyOnRequestReadsWhatIsStoredAndSaysNothingToThePlayer) {
  {
    auto store = open(file);
    store->setInt("Coins", 900);
  }
  SqliteSettingsBackend::Options options;
  // Asking for read-only access is not a failure, so neither a notice nor an error line is
  // expected, in contrast to a file that turns out to be unwritable.
  options.readOnly = true;
  SettingsStore store(SqliteSettingsBackend::open(file, log, options), log);
  EXPECT_EQ(store.getInt("Coins"), 900);
  EXPECT_TRUE(store.takeNotices().empty());
  EXPECT_TRUE(linesAt(log, LogLevel::Error).empty());

  SettingsStore missing(SqliteSettingsBackend::open(dir.path() / "none.db", log, options), log);
  EXPECT_TRUE(missing.keys().empty());
  EXPECT_FALSE(fs::exists(dir.path() / "none.db")) << "reading creates nothing";
}

// One kind of broken file. With the defaults, nothing is expected to be rescued, and an empty
// rescuedKey skips the lookup of a particular row.
struct BrokenFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  std::size_t rescued = 0;        // rows the fresh store carries over
  const char* rescuedKey = "";    // one of them
};

// The rows still read back; only an index's pages (written last, at the end of the file) are
// damaged, which only an integrity check notices before a write trips over it.
void makeDamagedIndex(const fs::path& file) {
  // The small 1024-byte pages spread the 300 rows and the index over many pages. The recursive
  // query counts from 1 to 300, so "key300" is the last row, and finding it later shows that the
  // rescue read the table to its end.
  runSql(file,
         "PRAGMA page_size=1024; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
         "NOT NULL, int_value INTEGER, text_value TEXT);"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
         "INSERT INTO settings SELECT 'key' || i, 0, i, NULL FROM n;"
         "CREATE INDEX settings_by_value ON settings (int_value);");
  std::string bytes = readBytes(file);
  ASSERT_GT(bytes.size(), 8192u);
  // Overwrites the last 2048 bytes, two whole pages of 1024. The size check before it makes sure
  // that the file has more than eight pages, which keeps the damage away from the first page.
  for (std::size_t i = bytes.size() - 2048; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
  writeBytes(file, bytes);
}

// Well-formed pages throughout, but the key index lists other keys than the table holds: the
// quick check passes it, later writes find it "malformed". The key index of a store with other
// keys is put in place of this one's.
void makeIndexDisagree(const fs::path& file) {
  // Both files get the same schema and three short rows, so their pages have the same layout and
  // one can be exchanged for the other. In the rows, kind 0 goes with int_value and kind 1 with
  // text_value.
  const auto make = [](const fs::path& f, const char* rows) {
    runSql(f, std::string("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                          "int_value INTEGER, text_value TEXT); INSERT INTO settings VALUES ") + rows);
  };
  const fs::path other = withSuffix(file, ".other");
  make(file, "('Coins', 0, 5400, NULL), ('Levels', 0, 12, NULL), ('UserName', 1, NULL, 'Name: Sam')");
  make(other, "('x', 0, 1, NULL), ('y', 0, 2, NULL), ('z', 0, 3, NULL)");
  std::string bytes = readBytes(file);
  const std::string otherBytes = readBytes(other);
  fs::remove(other);
  ASSERT_EQ(bytes.size(), 3u * 4096);
  // Replaces the third page, bytes 8192 to 12287, which holds the index that SQLite makes for the
  // text primary key. It now lists x, y and z while the table holds Coins, Levels and UserName.
  // The size check guards the assumption that the index is exactly that page.
  bytes.replace(2 * 4096, 4096, otherBytes.substr(2 * 4096, 4096));
  writeBytes(file, bytes);
}

class BrokenSettingsFileTest : public SettingsFileTest,
                               public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenSettingsFileTest, IsMovedAsideKeptAndReplacedByAFreshStore) {
  GetParam().make(file);
  const std::string original = readBytes(file);
  // An ASSERT inside a maker ends the maker but not this test, so a file that was not produced is
  // caught here.
  ASSERT_FALSE(original.empty());

  auto store = open(file);
  ASSERT_TRUE(store->persistent());
  // Counts what was carried over from the broken file: 300 and 3 rows for the two index cases, 0
  // for the others. The notice is the same whether or not anything could be rescued.
  EXPECT_EQ(store->keys().size(), GetParam().rescued);
  if (*GetParam().rescuedKey) {
    EXPECT_TRUE(store->has(GetParam().rescuedKey)) << GetParam().rescuedKey;
  }
  EXPECT_EQ(store->takeNotices(), std::vector<std::string>{SqliteSettingsBackend::kSalvagedNotice});

  const auto asides = asideFiles(file);
  ASSERT_EQ(asides.size(), 1u);
  // The kept file must equal the broken one byte for byte, so looking for rows to rescue may not
  // change it.
  EXPECT_EQ(readBytes(asides[0]), original);
  const auto errors = linesAt(log, LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(asides[0].string()), std::string::npos) << errors[0];

  // The fresh store works and persists like any other.
  store->setText("PlayerName", "Zoë");
  // Closed and reopened to show that the rescued rows are in the new file and were not just held
  // in memory. The error and aside counts below stay at 1, so the fresh file passes its own check.
  store.reset();
  store = open(file);
  EXPECT_EQ(store->getText("PlayerName"), "Zoë");
  EXPECT_EQ(store->keys().size(), GetParam().rescued + 1) << "the rescued rows were saved in the fresh file";
  EXPECT_EQ(linesAt(log, LogLevel::Error).size(), 1u);
  EXPECT_EQ(asideFiles(file).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenSettingsFileTest,
    ::testing::Values(
        BrokenFile{"GarbageBytes",
                   [](const fs::path& f) {
                     // The first byte is 11, since i is 0, so the file does not begin with the
                     // SQLite signature. The next case does begin with it and therefore gets past
                     // a test of the header alone.
                     std::string bytes;
                     for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xff);
                     writeBytes(f, bytes);
                   }},
        BrokenFile{"HeaderThenGarbage",
                   [](const fs::path& f) { writeBytes(f, "SQLite format 3\0"s + std::string(3000, '\x7f')); }},
        BrokenFile{"DamagedIndex", makeDamagedIndex, 300, "key300"},
        BrokenFile{"IndexDisagreesWithTable", makeIndexDisagree, 3, "UserName"},
        BrokenFile{"ForeignSettingsTable",
                   [](const fs::path& f) {
                     // A valid database whose settings table has other columns. It is treated as
                     // broken, and its row is not carried over, because it does not fit the key
                     // and value layout.
                     runSql(f, "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings "
                               "VALUES ('volume', 'loud');");
                   }},
        BrokenFile{"SettingsIsAView",
                   [](const fs::path& f) {
                     // The name settings is taken, but by a view, so rows cannot be stored in it.
                     // A database where the name is free is handled differently: it gets the table
                     // added in place.
                     runSql(f, "CREATE TABLE t (x); CREATE VIEW settings AS SELECT x FROM t;");
                   }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsFileTest, AValidDatabaseWithoutTheTableIsRepairedInPlace) {
  runSql(file, "CREATE TABLE other (x); INSERT INTO other VALUES (7);");
  auto store = open(file);
  store->setInt("Coins", 5);
  store.reset();

  EXPECT_TRUE(asideFiles(file).empty());
  EXPECT_TRUE(linesAt(log, LogLevel::Error).empty());
  store = open(file);
  EXPECT_EQ(store->getInt("Coins"), 5);
  // The SELECT fails with an SQL error if the table is gone, and runSql() turns that into a test
  // failure; the rows themselves are not looked at.
  runSql(file, "SELECT x FROM other;");  // still there
}

TEST_F(SettingsFileTest, AsideNeverOverwritesAnEarlierAsideFile) {
  // Several broken generations within the same second share a stamp and need a counter.
  for (int generation = 1; generation <= 3; ++generation) {
    writeBytes(file, "broken generation " + std::to_string(generation) + std::string(600, '#'));
    // Keeps companions of the previous round's store from being paired with the new broken file.
    // That store was closed at the end of its loop pass.
    for (const std::string suffix : {"-wal", "-shm"}) fs::remove(withSuffix(file, suffix));
    auto store = open(file);
    ASSERT_TRUE(store->persistent());
  }
  const auto asides = asideFiles(file);
  ASSERT_EQ(asides.size(), 3u);
  std::set<std::string> contents;
  // The first 19 characters are "broken generation " and the digit, enough to tell the files
  // apart. Comparing sets needs no assumption about which generation received which counter.
  for (const auto& aside : asides) contents.insert(readBytes(aside).substr(0, 19));
  EXPECT_EQ(contents, (std::set<std::string>{"broken generation 1", "broken generation 2",
                                             "broken generation 3"}));
}

TEST_F(SettingsFileTest, AsideTakesTheWalAndShmAlongWithTheWalUntouched) {
  // The second main file passes the header check, so SQLite itself reads it.
  const std::vector<std::pair<const char*, std::string>> mains = {
      {"garbage", std::string(2048, 'G')},
      {"header then garbage", "SQLite format 3\0"s + std::string(2048, 'G')},
  };
  for (const auto& [name, bytes] : mains) {
    SCOPED_TRACE(name);
    // A new folder for each case, so the single aside file expected below cannot come from the
    // previous one.
    TempDir caseDir;
    const fs::path path = caseDir.path() / "settings.db";
    writeBytes(path, bytes);
    writeBytes(withSuffix(path, "-wal"), "stale wal");
    writeBytes(withSuffix(path, "-shm"), "stale shm");

    auto store = open(path);
    const auto asides = asideFiles(path);
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(readBytes(asides[0]), bytes);
    EXPECT_EQ(readBytes(withSuffix(asides[0], "-wal")), "stale wal");
    EXPECT_TRUE(fs::exists(withSuffix(asides[0], "-shm")));  // an index SQLite may rebuild

    store->setInt("Coins", 3);
    store.reset();
    store = open(path);
    EXPECT_EQ(store->getInt("Coins"), 3);
  }
  // The log is shared by both cases, so one error line is expected for each and none from the
  // reopenings.
  EXPECT_EQ(linesAt(log, LogLevel::Error).size(), mains.size());
}

TEST_F(SettingsFileTest, AFolderUnderARegularFileFallsBackToMemory) {
  const fs::path blocker = dir.path() / "file";
  writeBytes(blocker, "not a folder");

  // The parent of this path is a regular file, so neither the folder nor the database can be
  // created. Opening must still hand back a store that can be used for the session.
  auto store = open(blocker / "settings.db");
  EXPECT_FALSE(store->persistent());
  const auto errors = linesAt(log, LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(blocker.string()), std::string::npos) << errors[0];

  store->setText("PlayerName", "Zoë");
  EXPECT_EQ(store->getText("PlayerName"), "Zoë");
  // The values can be read back, but the caller is told that they will not last.
  EXPECT_FALSE(store->flush()) << "nothing was saved";
  EXPECT_EQ(store->takeNotices(), std::vector<std::string>{SqliteSettingsBackend::kSavingOffNotice});
  EXPECT_EQ(readBytes(blocker), "not a folder");
  EXPECT_FALSE(logMentions(log, "Zoë"));
}

TEST_F(SettingsFileTest, AReadOnlyFolderFallsBackToMemory) {
  // Root could create the database in spite of the folder's mode, and the fallback under test
  // would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  const fs::path folder = dir.path() / "locked";
  fs::create_directories(folder);
  // Replaces the whole mode: the folder can be listed and entered, but no file can be created in
  // it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

  auto store = open(folder / "settings.db");
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(linesAt(log, LogLevel::Error).size(), 1u);
  store->setInt("Coins", 2);
  EXPECT_EQ(store->getInt("Coins"), 2);
}

// Holds the file's write lock from a second connection, so the store's writes fail as they
// would on a full or read-only disk.
class WriteLock {
public:
  // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait until the first
  // write. No busy timeout is set, so the store must not be in the middle of a write when the lock
  // is made.
  explicit WriteLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Nothing was written under the lock, so the rollback just releases it. The tests put the object
  // in a block of its own, and the closing brace marks where writes work again.
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

private:
  sqlite3* db_ = nullptr;
};

class FailingWritesTest : public SettingsFileTest {
protected:
  // Each refused write waits for the busy timeout before it gives up, so 20 ms keeps the tests
  // with a held lock short.
  std::unique_ptr<SettingsStore> openQuick() {
    SqliteSettingsBackend::Options quick;
    quick.busyTimeout = std::chrono::milliseconds(20);
    return std::make_unique<SettingsStore>(SqliteSettingsBackend::open(file, log, quick), log);
  }
};

TEST_F(FailingWritesTest, StayInMemoryAreLoggedOncePerStreakAndAreRetried) {
  auto store = openQuick();
  store->setInt("Coins", 1);
  store->setInt("Old", 9);
  {
    WriteLock lock(file);
    store->setInt("Coins", 2);
    store->setText("PlayerName", "Zoë Secret");
    store->remove("Old");
    // The three writes and this flush all fail in one streak, and a single error line is expected
    // for the four of them.
    EXPECT_FALSE(store->flush());

    EXPECT_EQ(store->getInt("Coins"), 2);
    EXPECT_EQ(store->getText("PlayerName"), "Zoë Secret");
    EXPECT_FALSE(store->has("Old"));
    const auto errors = linesAt(log, LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  }
  // The lock is gone, so this flush writes everything that piled up, including the removal of Old.
  // Its success also ends the streak, which is why the next failure is logged as a second line.
  EXPECT_TRUE(store->flush());

  {
    WriteLock lock(file);
    store->setInt("Level", 4);
  }
  EXPECT_EQ(linesAt(log, LogLevel::Error).size(), 2u) << "a new streak is logged again";
  // No flush follows. Level, refused under the second lock, must still be in the file together
  // with Stars once the store has been closed.
  store->setInt("Stars", 1);
  EXPECT_FALSE(logMentions(log, "Zoë Secret"));

  store.reset();
  store = openQuick();
  EXPECT_EQ(store->getInt("Coins"), 2);
  EXPECT_EQ(store->getText("PlayerName"), "Zoë Secret");
  EXPECT_FALSE(store->has("Old"));
  EXPECT_EQ(store->getInt("Level"), 4);
  EXPECT_EQ(store->getInt("Stars"), 1);
}

// A full disk (the file layer answers SQLITE_FULL): the player is told once per streak, the
// game plays on, and the next save after space is freed stores everything.
TEST_F(FailingWritesTest, AFullDiskIsToldOnceAndTheNextSaveAfterItStoresEverything) {
  test::FaultVfs& disk = test::FaultVfs::get();
  disk.reset();
  SqliteSettingsBackend::Options options;
  options.vfs = test::FaultVfs::kName;
  auto store = std::make_unique<SettingsStore>(SqliteSettingsBackend::open(file, log, options), log);
  store->setInt("Coins", 450);
  ASSERT_TRUE(store->flush());

  // Sets the failure point to the present change count, so changes before it went through and
  // those from here on are refused. Setting it to -1 further down makes the disk accept writes
  // again.
  disk.failFrom = disk.changes;
  disk.failCode = SQLITE_FULL;
  store->batch([&] {
    store->setInt("Level_Cleared_Count", 2);
    store->setInt("Coins", 900);
  });
  EXPECT_FALSE(store->flush());
  store->setInt("Levels", 2);
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->getInt("Coins"), 900);
  // Two flushes failed, but they belong to one streak and give one notice. Taking the notices also
  // empties the list, so the check after the next failure sees just the new one.
  EXPECT_EQ(store->takeNotices(), std::vector<std::string>{SqliteSettingsBackend::kSaveFailedNotice});
  ASSERT_EQ(linesAt(log, LogLevel::Error).size(), 1u);
  EXPECT_NE(linesAt(log, LogLevel::Error)[0].find("full"), std::string::npos) << linesAt(log, LogLevel::Error)[0];

  disk.failFrom = -1;
  store->setInt("Check", 1);
  // One small write after space is freed must bring along everything refused before it, here the
  // level count, Coins and Levels.
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(logMentions(log, "is being saved again"));
  disk.failFrom = disk.changes;
  store->setInt("Levels", 3);
  EXPECT_EQ(store->takeNotices(), std::vector<std::string>{SqliteSettingsBackend::kSaveFailedNotice})
      << "a new streak is told again";
  // The disk has to recover before the store is closed, because closing makes the last attempt to
  // save. In the opposite order, Levels would stay at 2 in the file.
  disk.reset();
  store.reset();

  store = open(file);
  EXPECT_EQ(store->getInt("Coins"), 900);
  EXPECT_EQ(store->getInt("Level_Cleared_Count"), 2);
  EXPECT_EQ(store->getInt("Check"), 1);
  EXPECT_EQ(store->getInt("Levels"), 3) << "the last try, at close, found room";
}

TEST_F(FailingWritesTest, ARefusedRemoveAllIsRetriedBeforeLaterWrites) {
  auto store = openQuick();
  store->setInt("a", 1);
  store->setText("b", "two");
  {
    WriteLock lock(file);
    store->removeAll();
    // The retry has to keep the order of the calls. Applying the removal after this write would
    // delete c, and forgetting the removal would bring back a and b; just c may be left, both in
    // memory now and in the file after reopening.
    store->setInt("c", 3);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"c"});
  }
  ASSERT_TRUE(store->flush());
  store.reset();
  store = openQuick();
  EXPECT_EQ(store->keys(), std::vector<std::string>{"c"});
}

}  // namespace
}  // namespace hd
