/*
 * Tests a Log through what can be seen from outside: the lines it keeps in memory, its echo to
 * stderr, and the file it writes. Each test gets a new Log and a scratch folder from the fixture,
 * writes through info, error or write, then compares captured() or the file read back with the
 * expected texts. The rolling tests work with exact byte counts, so they depend on the layout of a
 * file line and on texts of known length. The last test writes from two threads and reads the
 * results after the worker has been joined.
 */
#include "engine/services/log.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/services/clock.hpp"

namespace hd {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> texts(const std::vector<LogLine>& lines) {
  std::vector<std::string> out;
  for (const LogLine& line : lines) out.push_back(line.text);
  return out;
}

std::vector<std::string> readLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  // A file that is missing or cannot be read gives an empty list, so a test then fails on the
  // comparison and not here.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text after the timestamp and level of a file line.
std::string fileText(const std::string& line) {
  // The first "] " is the one that ends the level, so a text holding "] " itself comes back whole:
  // "<stamp> [info] a] b" gives "a] b". A line without the mark is returned unchanged, so stray
  // content still shows up in a comparison.
  const auto close = line.find("] ");
  return close == std::string::npos ? line : line.substr(close + 2);
}

std::vector<std::string> fileTexts(const fs::path& file) {
  std::vector<std::string> out;
  for (const std::string& line : readLines(file)) out.push_back(fileText(line));
  return out;
}

// A log that keeps quiet on stderr, and a scratch folder for its files.
class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    log.setEchoToStderr(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run at the same time in separate processes out
    // of each other's folders. The remove_all that follows clears what an aborted run with the
    // same id may have left, which would otherwise count towards file sizes.
    dir = fs::temp_directory_path() / fmt::format("hd_log_test_{}_{}", ::getpid(), info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Closing comes first so that the log no longer holds a file in the folder being removed. It
    // also runs for tests that never opened a file or have already closed it, so closeFile has to
    // accept both.
    log.closeFile();
    fs::remove_all(dir);
  }
  fs::path oldGeneration(const fs::path& file) const {
    fs::path old = file;
    // Appending with += adds no separator: "game.log" becomes "game.log.1", where /= would name an
    // entry inside a folder.
    old += ".1";
    return old;
  }

  Log log;
  fs::path dir;
};

TEST_F(LogTest, CapturesLevelAndExactTextInOrder) {
  log.info("Game started");
  log.error("Settings file is corrupt, starting from defaults");
  // The outer spaces and the "[info]" inside the text check that nothing is trimmed and that the
  // level comes from the argument, not from the text.
  log.write(LogLevel::Info, "  spaced [info] text  ");
  const auto& lines = log.captured();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "Game started");
  EXPECT_EQ(lines[1].level, LogLevel::Error);
  EXPECT_EQ(lines[1].text, "Settings file is corrupt, starting from defaults");
  EXPECT_EQ(lines[2].level, LogLevel::Info);
  EXPECT_EQ(lines[2].text, "  spaced [info] text  ");
}

TEST_F(LogTest, ClearCapturedStartsAFreshCapture) {
  log.info("before");
  log.clearCaptured();
  EXPECT_TRUE(log.captured().empty());
  log.error("after");
  EXPECT_EQ(texts(log.captured()), std::vector<std::string>{"after"});
}

TEST_F(LogTest, CaptureLimitDropsTheOldestLines) {
  // Five lines against a limit of 3: "0" and "1" have to go, and the rest keep their order.
  log.setCaptureLimit(3);
  for (int i = 0; i < 5; ++i) log.info(std::to_string(i));
  EXPECT_EQ(texts(log.captured()), (std::vector<std::string>{"2", "3", "4"}));
}

TEST_F(LogTest, LoweringTheCaptureLimitTrimsAtOnce) {
  for (int i = 0; i < 5; ++i) log.info(std::to_string(i));
  // No line is written between this call and the check, so the setter itself has to trim the five
  // lines down to two.
  log.setCaptureLimit(2);
  EXPECT_EQ(texts(log.captured()), (std::vector<std::string>{"3", "4"}));
  // Zero means that nothing is kept, not that there is no limit.
  log.setCaptureLimit(0);
  log.info("dropped");
  EXPECT_TRUE(log.captured().empty());
}

TEST_F(LogTest, EchoesLevelAndTextToStderr) {
  log.setEchoToStderr(true);
  ::testing::internal::CaptureStderr();
  log.info("Loading scene");
  log.error("Ad failed to load");
  // The third line comes after the echo is off, so stderr has two lines while the capture has
  // three.
  log.setEchoToStderr(false);
  log.info("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[info] Loading scene\n[error] Ad failed to load\n");
  EXPECT_EQ(log.captured().size(), 3u) << "capture does not depend on the echo";
}

TEST_F(LogTest, FileLinesCarryAUtcTimestampAndLevel) {
  const fs::path file = dir / "game.log";
  ASSERT_TRUE(log.openFile(file));
  log.info("Game started");
  log.error("Scene missing");
  log.closeFile();

  const auto lines = readLines(file);
  ASSERT_EQ(lines.size(), 2u);
  // Group 1 is the date, 2 the time down to seconds, 3 the level and 4 the text. The milliseconds
  // are matched but not captured.
  const std::regex form(R"((\d{4}-\d\d-\d\d)T(\d\d:\d\d:\d\d)\.\d{3}Z \[(info|error)\] (.*))");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(lines[0], match, form)) << lines[0];
  EXPECT_EQ(match[3], "info");
  EXPECT_EQ(match[4], "Game started");
  // The parts are joined with a space, leaving out the T, the milliseconds and the Z. The lost
  // fraction shifts the result by less than a second, far inside the 60 allowed below.
  const auto stamp = parseIsoDateTime(match[1].str() + " " + match[2].str());
  ASSERT_TRUE(stamp.has_value());
  // On a machine whose zone differs from UTC, a stamp in local time would be off by far more than
  // a minute and fail here.
  EXPECT_LT(std::abs(secondsBetween(*stamp, Clock().nowUtc())), 60.0) << "stamped in UTC";
  ASSERT_TRUE(std::regex_match(lines[1], match, form)) << lines[1];
  EXPECT_EQ(match[3], "error");
  EXPECT_EQ(match[4], "Scene missing");
}

TEST_F(LogTest, LinesAfterCloseStayOutOfTheFile) {
  const fs::path file = dir / "game.log";
  ASSERT_TRUE(log.openFile(file));
  log.info("kept");
  log.closeFile();
  log.info("not in file");
  EXPECT_EQ(fileTexts(file), std::vector<std::string>{"kept"});
  EXPECT_EQ(log.captured().size(), 2u);
}

TEST_F(LogTest, OpenCreatesMissingFoldersAndAppends) {
  const fs::path file = dir / "data" / "logs" / "game.log";
  ASSERT_TRUE(log.openFile(file));
  log.info("first run");
  log.closeFile();
  // Opening the same path again has to keep the first run's line; truncating would leave just
  // "second run".
  ASSERT_TRUE(log.openFile(file));
  log.info("second run");
  log.closeFile();
  EXPECT_EQ(fileTexts(file), (std::vector<std::string>{"first run", "second run"}));
}

TEST_F(LogTest, OpenFailsWhenTheFileCannotBeOpened) {
  // A regular file stands where a folder is needed, so the open fails whatever rights the user
  // running the tests has.
  const fs::path blocker = dir / "not_a_folder";
  std::ofstream(blocker) << "x";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(log.openFile(blocker / "game.log"));
  const std::string err = ::testing::internal::GetCapturedStderr();
  // rfind with position 0 tests for a prefix. The failure reaches stderr although SetUp turned the
  // echo off, and the check below shows that it is not captured.
  EXPECT_EQ(err.rfind("[error] ", 0), 0u) << err;
  log.info("still captured");
  EXPECT_EQ(texts(log.captured()), std::vector<std::string>{"still captured"});
}

// Every file line is "<24-char stamp> [info] line-N\n": 40 bytes for the texts below.
constexpr std::uintmax_t kLineBytes = 40;

// Padding to two digits keeps the text at 7 bytes for 0 to 99, which the line size relies on: 24 +
// 1 + 6 + 1 + 7 + 1 = 40.
std::string numbered(int i) { return fmt::format("line-{:02}", i); }

TEST_F(LogTest, RollsToOneOldGenerationWhenTheLimitWouldBePassed) {
  const fs::path file = dir / "game.log";
  ASSERT_TRUE(log.openFile(file, 2 * kLineBytes + 10));
  for (int i = 0; i < 7; ++i) {
    log.info(numbered(i));
    EXPECT_LE(fs::file_size(file), 2 * kLineBytes + 10) << "after " << numbered(i);
  }
  log.closeFile();
  EXPECT_EQ(fileTexts(file), std::vector<std::string>{"line-06"});
  EXPECT_EQ(fileTexts(oldGeneration(file)), (std::vector<std::string>{"line-04", "line-05"}));
  fs::path second = file;
  second += ".2";
  EXPECT_FALSE(fs::exists(second));
  EXPECT_EQ(log.captured().size(), 7u) << "the capture keeps what the file rolled away";
}

TEST_F(LogTest, AFileExactlyAtTheLimitDoesNotRoll) {
  const fs::path file = dir / "game.log";
  ASSERT_TRUE(log.openFile(file, 2 * kLineBytes));
  log.info(numbered(0));
  log.info(numbered(1));
  // The size is read while the log still has the file open, so each line must have reached the
  // file by the time info returns.
  EXPECT_EQ(fs::file_size(file), 2 * kLineBytes);
  EXPECT_FALSE(fs::exists(oldGeneration(file)));
  // This line would bring the file from 80 to 120 bytes, so the roll happens before it is written.
  log.info(numbered(2));
  EXPECT_EQ(fileTexts(file), std::vector<std::string>{"line-02"});
  EXPECT_EQ(fileTexts(oldGeneration(file)), (std::vector<std::string>{"line-00", "line-01"}));
}

TEST_F(LogTest, AnEarlierRunsFileCountsTowardsTheLimit) {
  const fs::path file = dir / "game.log";
  // 79 characters and a newline make 80 bytes. The temporary stream closes at the end of the
  // statement, so they are on disk before the log opens the file. With 40 more the 90-byte limit
  // would be passed, so the first line rolls them away.
  std::ofstream(file) << std::string(kLineBytes * 2 - 1, 'x') << '\n';
  ASSERT_TRUE(log.openFile(file, 2 * kLineBytes + 10));
  log.info(numbered(0));
  log.closeFile();
  EXPECT_EQ(fileTexts(file), std::vector<std::string>{"line-00"});
  EXPECT_EQ(readLines(oldGeneration(file)), std::vector<std::string>{std::string(79, 'x')});
}

TEST_F(LogTest, ALineLongerThanTheLimitStillGetsWritten) {
  const fs::path file = dir / "game.log";
  ASSERT_TRUE(log.openFile(file, kLineBytes));
  log.info(numbered(0));
  const std::string longText(200, 'L');
  // This line takes 233 bytes, more than the limit of 40 even in an empty file. It is written
  // whole after the roll, neither cut nor dropped.
  log.info(longText);
  log.closeFile();
  EXPECT_EQ(fileTexts(file), std::vector<std::string>{longText});
  EXPECT_EQ(fileTexts(oldGeneration(file)), std::vector<std::string>{"line-00"});
}

TEST_F(LogTest, AWorkerThreadCanWriteAlongsideTheMainThread) {
  const fs::path file = dir / "game.log";
  ASSERT_TRUE(log.openFile(file));
  constexpr int kEach = 2000;
  std::thread worker([this] {
    // The worker uses Error and the main thread Info, so the level tells below which thread a
    // captured line came from.
    for (int i = 0; i < kEach; ++i) log.write(LogLevel::Error, fmt::format("worker {}", i));
  });
  for (int i = 0; i < kEach; ++i) log.info(fmt::format("main {}", i));
  // The join has to come before captured() and the file are read, since the worker may still be
  // writing until then.
  worker.join();
  log.closeFile();

  // Each thread's lines arrive whole and in its own order.
  int nextMain = 0, nextWorker = 0;
  for (const LogLine& line : log.captured()) {
    if (line.level == LogLevel::Info)
      EXPECT_EQ(line.text, fmt::format("main {}", nextMain++));
    else
      EXPECT_EQ(line.text, fmt::format("worker {}", nextWorker++));
  }
  // Without the totals, lines missing from the end of either sequence would go unnoticed.
  EXPECT_EQ(nextMain, kEach);
  EXPECT_EQ(nextWorker, kEach);
  const auto lines = readLines(file);
  ASSERT_EQ(lines.size(), std::size_t(2 * kEach));
  // The whole line has to match, so two lines run together or a torn one fails.
  const std::regex form(R"(\S+ \[(info|error)\] (main|worker) \d+)");
  for (const std::string& line : lines) ASSERT_TRUE(std::regex_match(line, form)) << line;
}

}  // namespace
}  // namespace hd
