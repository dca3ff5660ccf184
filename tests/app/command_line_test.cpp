// The built `hearthday` given arguments and surroundings it must refuse: each case exits with
// its status (never a crash) and prints the line that says why.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hd::test {
namespace {

namespace fs = std::filesystem;

// CLI11's status for an option it refuses.
constexpr int kBadOption = 105;
// CLI11's status for an option given without another one that it requires.
constexpr int kMissingOption = 107;

// Wraps a word in single quotes for the shell, where nothing inside is special except the quote
// itself. A quote in the word closes the string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct GameRun {
  int status = -1;  // -1: killed by a signal
  std::string output;
};

// Runs the game with `env` ("NAME=value" words) in front; standard output and error together.
GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log) {
  // The run starts in the source folder so that relative arguments such as tests/scenarios resolve
  // wherever the test was launched. Leak detection is off so that, in a build with
  // AddressSanitizer, a leak report cannot change the exit status under test.
  std::string command = "cd " + quoted(HD_SOURCE_DIR) + " && env ASAN_OPTIONS=detect_leaks=0";
  // These words must come before the program: env reads NAME=value words up to the first word of
  // another form and runs that.
  for (const std::string& e : env) command += " " + quoted(e);
  command += " " + quoted(HD_RUNNER);
  for (const std::string& a : args) command += " " + quoted(a);
  // The order matters: standard error joins the log only because standard output was sent there
  // first. Input from /dev/null ends at once, so a run that reads it cannot hang the test.
  command += " > " + quoted(log.string()) + " 2>&1 < /dev/null";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  // std::system returns a wait status, not the exit code; WEXITSTATUS takes the code out and has a
  // meaning only where WIFEXITED holds.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

// Gives each test a scratch folder with a data folder and a plain file in it, and runs tables of
// cases against the built game.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process share the name, so each removes and remakes the folder.
    dir_ = fs::path(::testing::TempDir()) / ("hd_command_line_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // Nothing can be created below a plain file, whatever the user's rights, so cases built on it
    // fail the same way for root too. The temporary stream closes at the end of the statement,
    // with the text written out.
    std::ofstream(dir_ / "plain") << "a plain file, not a folder\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    // Matched as a part of the output, so other lines may surround it.
    std::string printed;
    std::vector<std::string> env = {};
  };
  // Runs the cases in order, each overwriting the same output file. HEARTHDAY_DATA is appended
  // after the case's own variables, so it wins even if a case names it, and points into the test's
  // folder.
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      std::vector<std::string> env = c.env;
      env.push_back("HEARTHDAY_DATA=" + (dir_ / "data").string());
      const GameRun run = runGame(c.args, env, dir_ / "output.txt");
      EXPECT_EQ(run.status, c.status) << c.what << ":\n" << run.output;
      EXPECT_NE(run.output.find(c.printed), std::string::npos) << c.what << ": wanted \"" << c.printed << "\", got:\n"
                                                               << run.output;
    }
  }
  std::string underAPlainFile() const { return (dir_ / "plain" / "sub").string(); }

  fs::path dir_;
};

TEST_F(CommandLineTest, NumbersOutOfRangeAreRefusedWithTheOptionAndTheRange) {
  // A nan needs its own cases because each ordered comparison with it is false, so a test for
  // "below the minimum or above the maximum" lets it pass. For the seed, 2^63 is one more than the
  // largest signed 64-bit number, and 2^70 would wrap to 0 in 64 bits, which looks valid. 10001
  // and 3.01 lie just past their limits.
  check({
      {"soak --hours nan", {"soak", "--hours", "nan"}, kBadOption, "--hours: Value nan not in range 1 to 10000"},
      {"soak --hours 1e308", {"soak", "--hours", "1e308"}, kBadOption, "--hours: Value 1e308 not in range"},
      {"soak --hours -1", {"soak", "--hours", "-1"}, kBadOption, "--hours: Value -1 not in range"},
      {"soak --hours 0", {"soak", "--hours", "0"}, kBadOption, "--hours: Value 0 not in range"},
      {"soak --hours 10001", {"soak", "--hours", "10001"}, kBadOption, "--hours: Value 10001 not in range"},
      {"--seconds nan", {"--headless", "--seconds", "nan"}, kBadOption,
       "--seconds: takes a number from 0 to 1000000, not nan"},
      {"--seconds -1", {"--headless", "--seconds", "-1"}, kBadOption, "--seconds: takes a number from 0 to 1000000"},
      {"--seconds inf", {"--headless", "--seconds", "inf"}, kBadOption, "--seconds: takes a number from 0 to 1000000"},
      {"--ui-scale nan", {"--headless", "--ui-scale", "nan"}, kBadOption,
       "--ui-scale: takes a number from 0.5 to 3, not nan"},
      {"--ui-scale 3.01", {"--headless", "--ui-scale", "3.01"}, kBadOption, "--ui-scale: takes a number from 0.5 to 3"},
      {"autoplay --seed -1", {"autoplay", "--seed", "-1"}, kBadOption,
       "--seed: takes a whole number from 0 to 9223372036854775807, not -1"},
      {"autoplay --seed 2^63", {"autoplay", "--seed", "9223372036854775808"}, kBadOption,
       "--seed: takes a whole number from 0 to 9223372036854775807"},
      {"autoplay --seed 2^70", {"autoplay", "--seed", "1180591620717411303424"}, kBadOption,
       "--seed: takes a whole number from 0 to 9223372036854775807"},
      {"autoplay --seed 1.5", {"autoplay", "--seed", "1.5"}, kBadOption, "--seed: takes a whole number"},
  });
}

TEST_F(CommandLineTest, FoldersThatCannotBeMadeEndInOneLineAndAFailingExit) {
  // The options themselves are well formed, so the status is 1 and not CLI11's 105: the failure
  // comes when the path is used.
  check({
      {"soak --folder under a plain file", {"soak", "--hours", "1", "--folder", underAPlainFile()}, 1,
       "hearthday soak: filesystem error: cannot create directories: Not a directory"},
      {"autoplay --folder under a plain file", {"autoplay", "--folder", underAPlainFile()}, 1,
       "cannot make the folder " + underAPlainFile() + ": Not a directory"},
      {"scenario in a folder under a plain file", {"scenario", underAPlainFile()}, 1,
       underAPlainFile() + ": cannot be opened"},
  });
}

TEST_F(CommandLineTest, OptionsThatWouldBeIgnoredAreRefusedOrHonoured) {
  fs::create_directories(dir_ / "no_scripts");
  fs::create_directories(dir_ / "scripts");
  std::ofstream(dir_ / "scripts" / "b.scenario") << "frames 1\n";
  // Broken on purpose: "frames " takes 7 characters, so the bad word starts at column 8. Beside
  // the valid script it gives one failure and one pass, which shows that both were run.
  std::ofstream(dir_ / "scripts" / "a.scenario") << "frames ten\n";
  // In the frames case 250 frames at 60 per second make 4.17 s, so the printed time shows that
  // --frames won over --seconds 1.
  check({
      {"--script without --screenshot", {"--headless", "--script", "tests/golden/scripts/banners.scenario"},
       kMissingOption, "--script requires --screenshot"},
      // The splash changes every second from 2 s on, so the last frame's look is printed.
      {"--headless --frames plays that many frames, in place of --seconds",
       {"--headless", "--seconds", "1", "--frames", "250"}, 0, "at 4.17 s:\n"},
      {"scenario on a folder without scripts", {"scenario", (dir_ / "no_scripts").string()}, 1,
       "no_scripts: a folder without .scenario scripts\n0 passed, 1 failed"},
      {"scenario on a folder runs its scripts", {"scenario", (dir_ / "scripts").string()}, 1,
       "a.scenario:1: frames: expected the number of frames (a whole number) at column 8, found ten\n"
       "1 passed, 1 failed"},
  });
}

TEST_F(CommandLineTest, AContentFolderWithoutScenesIsNamedWithWhatChoseItBeforeAnyModeStarts) {
  // This folder is never created, so each mode has to stop at the same message, which names the
  // variable that chose it. The last case uses a path that exists but is no folder.
  const std::string nowhere = (dir_ / "nowhere").string();
  const std::string said = "hearthday: the game's content is not in " + nowhere + " (HEARTHDAY_CONTENT): it has no scenes/";
  const std::vector<std::string> env{"HEARTHDAY_CONTENT=" + nowhere};
  check({
      {"--headless", {"--headless", "--frames", "5"}, 1, said, env},
      {"the window", {"--frames", "5"}, 1, said, env},
      {"scenario", {"scenario", "tests/scenarios"}, 1, said, env},
      {"autoplay", {"autoplay", "--levels", "0"}, 1, said, env},
      {"a plain file as the folder", {"--headless"}, 1, "content is not in " + (dir_ / "plain").string(),
       {"HEARTHDAY_CONTENT=" + (dir_ / "plain").string()}},
  });
}

TEST_F(CommandLineTest, ContentThatCannotBeReadFailsTheHeadlessRun) {
  const fs::path content = dir_ / "content";
  // Copying the whole content leaves the source tree untouched and makes the file overwritten
  // below the only difference.
  fs::copy(fs::path(HD_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  std::ofstream(content / "prefabs" / "ads_coordinator.json") << "{ \"prefab\": \"AdsCoordinator\",\n";
  // Called directly because check() looks for a single text per case and two are wanted here;
  // HEARTHDAY_DATA must then be passed by hand.
  const GameRun run = runGame({"--headless", "--frames", "5"},
                          {"HEARTHDAY_DATA=" + (dir_ / "data").string(), "HEARTHDAY_CONTENT=" + content.string()},
                          dir_ / "output.txt");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("error: " + (content / "prefabs" / "ads_coordinator.json").string() + ":2: malformed JSON"),
            std::string::npos)
      << run.output;
  // The count of exactly 1 shows that no other file in the copy added an error.
  EXPECT_NE(run.output.find("hearthday: the game's content has 1 error (the error lines above)"), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace hd::test
