// The desktop's pictures against the stored ones in tests/golden/: each case runs the built
// `hearthday --screenshot` offscreen (Mesa's software renderer, which draws the same pixels
// run after run) and compares with a small tolerance for other CPUs' rounding.
// HD_UPDATE_GOLDEN=1 writes the new pictures into tests/golden/ instead of comparing; look
// at them before keeping them. A failure leaves the picture and a difference map in
// HD_TEST_OUTPUT_DIR.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/screenshot/png_image.hpp"

namespace hd::test {
namespace {

namespace fs = std::filesystem;

struct GoldenCase {
  const char* name;
  std::vector<std::string> args;
  const char* picture = nullptr;  // the stored picture, when another case's (default: its own name)
  const char* environment = "";   // more variables for the run
  const char* drawnWith = nullptr;  // what the run's "Drawing with" line must name
};

// A channel may be this far off, on at most this share of the pixels.
constexpr int kChannelTolerance = 24;
constexpr double kDifferingShare = 0.004;

const GoldenCase kCases[] = {
    {"boot_splash", {"--scene", "Boot", "--frames", "200"}},
    {"main_menu", {"--script", "tests/golden/scripts/main_menu.scenario", "--frames", "2"}},
    {"level_selection", {"--script", "tests/golden/scripts/level_selection.scenario", "--frames", "2"}},
    {"garage", {"--script", "tests/golden/scripts/garage.scenario", "--frames", "2"}},
    {"wheel", {"--scene", "Wheel", "--frames", "30"}},
    {"level_start", {"--script", "tests/golden/scripts/level_start.scenario", "--frames", "3"}},
    {"gameplay_hud", {"--script", "tests/golden/scripts/gameplay_hud.scenario", "--frames", "2"}},
    // The 3D view drawn at half size and stretched, the HUD sharp over it.
    {"gameplay_half_scale",
     {"--script", "tests/golden/scripts/gameplay_hud.scenario", "--frames", "2", "--render-scale", "0.5"}},
    {"driving", {"--script", "tests/golden/scripts/driving.scenario", "--frames", "2"}},
    // The same shaders built for OpenGL ES draw the same picture.
    {"driving_on_es", {"--script", "tests/golden/scripts/driving.scenario", "--frames", "2"}, "driving", "HD_GL=es",
     "OpenGL ES"},
    {"rewarded_ad", {"--script", "tests/golden/scripts/rewarded_ad.scenario", "--frames", "2"}},
    {"banners", {"--script", "tests/golden/scripts/banners.scenario", "--frames", "2"}},    {"settings_menu", {"--script", "tests/golden/scripts/settings_menu.scenario", "--frames", "2"}},
    {"pause_panel", {"--script", "tests/golden/scripts/pause_panel.scenario", "--frames", "2"}},
    {"pause_settings", {"--script", "tests/golden/scripts/pause_settings.scenario", "--frames", "2"}},
    {"key_bindings", {"--script", "tests/golden/scripts/key_bindings.scenario", "--frames", "2"}},
    {"daily_claimed", {"--script", "tests/golden/scripts/daily_claimed.scenario", "--frames", "2"}},
    {"daily_over_profile", {"--script", "tests/golden/scripts/daily_over_profile.scenario", "--frames", "2"}},
    {"daily_over_garage", {"--script", "tests/golden/scripts/daily_over_garage.scenario", "--frames", "2"}},
    {"shop_reward", {"--script", "tests/golden/scripts/shop_reward.scenario", "--frames", "2"}},
    {"exit_panel", {"--script", "tests/golden/scripts/exit_panel.scenario", "--frames", "2"}},
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs the built game with the software renderer, no sound device and no leak report from the
// GL driver at exit; its output goes to `log`. Returns the exit status.
int runGame(const std::vector<std::string>& args, const fs::path& data, const fs::path& log,
            const std::string& environment = "") {
  std::string command = "cd " + quoted(HD_SOURCE_DIR) + " && " + environment +
                        " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1"
                        " ASAN_OPTIONS=detect_leaks=0 HEARTHDAY_DATA=" + quoted(data.string()) + " " +
                        quoted(HD_RUNNER);
  for (const std::string& a : args) command += " " + quoted(a);
  command += " > " + quoted(log.string()) + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GoldenImageTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenImageTest, TheScreenMatchesItsStoredPicture) {
  const GoldenCase& c = GetParam();
  const fs::path source = HD_SOURCE_DIR;
  const fs::path out = fs::path(HD_TEST_OUTPUT_DIR) / "golden";
  fs::create_directories(out);
  const fs::path shot = out / (std::string(c.name) + ".png");
  const fs::path log = out / (std::string(c.name) + ".log");
  fs::remove(shot);
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--width", "1280", "--height", "720", "--screenshot", shot.string()});
  ASSERT_EQ(runGame(args, out, log, c.environment), 0) << "see " << log;
  if (c.drawnWith) {
    const std::string said = readAll(log);
    const auto line = said.find("Drawing with");
    ASSERT_NE(line, std::string::npos) << said;
    ASSERT_NE(said.find(c.drawnWith, line), std::string::npos) << said;
  }

  platform::RgbaImage actual;
  ASSERT_EQ(platform::readPng(shot, actual), "");
  const fs::path golden = source / "tests" / "golden" / (std::string(c.picture ? c.picture : c.name) + ".png");
  const char* update = std::getenv("HD_UPDATE_GOLDEN");
  if (update && std::string(update) == "1" && !c.picture) {
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  platform::RgbaImage expected;
  ASSERT_EQ(platform::readPng(golden, expected), "") << "no stored picture: run with HD_UPDATE_GOLDEN=1";
  const auto d = platform::compareImages(expected, actual, kChannelTolerance);
  ASSERT_TRUE(d.sameSize) << actual.width << "x" << actual.height << " against " << expected.width << "x"
                          << expected.height;
  const double share = double(d.differingPixels) / double(expected.width * expected.height);
  if (share > kDifferingShare) platform::writePng(out / (std::string(c.name) + "-diff.png"), d.map);
  EXPECT_LE(share, kDifferingShare) << d.differingPixels << " pixels differ (largest channel step " << d.largestDelta
                                    << "); picture " << shot << ", map " << out / (std::string(c.name) + "-diff.png");
}

TEST(ScreenshotModeTest, WhatCannotBeDoneIsRefusedWithAMessage) {
  const fs::path out = fs::path(HD_TEST_OUTPUT_DIR) / "screenshot-errors";
  fs::create_directories(out);
  std::ofstream(out / "bad.scenario") << "scene MainMenu\nfrobnicate 3\n";
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--scene", "Boot", "--screenshot", (out / "no" / "such" / "x.png").string()}, "does not exist"},
      {{"--script", (out / "bad.scenario").string(), "--screenshot", (out / "x.png").string()},
       "bad.scenario:2: unknown command 'frobnicate'"},
      {{"--scene", "Nowhere", "--screenshot", (out / "x.png").string()}, "no scene is named 'Nowhere'"},
      {{"--scene", "Boot", "--render-scale", "0.4", "--screenshot", (out / "x.png").string()},
       "takes a number from 0.5 to 1, not 0.4"},
  };
  for (const Case& c : cases) {
    const fs::path log = out / "run.log";
    EXPECT_NE(runGame(c.args, out, log), 0) << c.says;
    EXPECT_NE(readAll(log).find(c.says), std::string::npos) << readAll(log);
    EXPECT_FALSE(fs::exists(out / "x.png")) << "no picture from a refused run";
  }
}

// Half the render scale is a quarter of the 3D view's pixels stretched over the window: its
// edges soften, while the UI over it stays pixel for pixel the same.
TEST(RenderScaleShotTest, TheSceneIsSoftenedAndTheUiIsNot) {
  const fs::path out = fs::path(HD_TEST_OUTPUT_DIR) / "render-scale";
  fs::create_directories(out);
  platform::RgbaImage shots[2];
  const char* scales[2] = {"1", "0.5"};
  for (int i = 0; i < 2; ++i) {
    const fs::path shot = out / (std::string("scale-") + scales[i] + ".png");
    ASSERT_EQ(runGame({"--script", "tests/golden/scripts/gameplay_hud.scenario", "--frames", "2", "--width", "640",
                       "--height", "360", "--render-scale", scales[i], "--screenshot", shot.string()},
                      out, out / "run.log"),
              0)
        << readAll(out / "run.log");
    ASSERT_EQ(platform::readPng(shot, shots[i]), "");
  }
  const auto d = platform::compareImages(shots[0], shots[1], 4);
  ASSERT_TRUE(d.sameSize) << "the picture keeps the window's size";
  EXPECT_GT(double(d.differingPixels) / double(640 * 360), 0.002) << "the 3D view's edges are softer";
  // The message panel at the top, text and all.
  int uiDifferences = 0;
  for (int y = 38; y < 55; ++y)
    for (int x = 145; x < 495; ++x)
      for (int c = 0; c < 3; ++c) uiDifferences += std::abs(int(shots[0].at(x, y)[c]) - int(shots[1].at(x, y)[c])) > 4;
  EXPECT_EQ(uiDifferences, 0) << "the UI is drawn at the window's own size";
}

INSTANTIATE_TEST_SUITE_P(Desktop, GoldenImageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace hd::test
