// Figures of the desktop front end on Mesa's software renderer (offscreen EGL), held to two
// cores: frames per second of gameplay views, of 2,000 lit boxes and of 10 skinned characters
// at 1280x720, the time from
// starting `hearthday` to its first frame, and the peak memory of a play session (the game run
// as a player runs it, with a fresh data folder).
// HD_BENCH_SHOTS=DIR also writes each view's last frame there, to see what was measured.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <spawn.h>
#include <poll.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.hpp"
#include "engine/engine_types.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/platform/desktop/desktop_session.hpp"
#include "engine/platform/render/model_mesh.hpp"
#include "engine/scenario/scenario_session.hpp"
#include "engine/scenario/script_parser.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/game_setup.hpp"
#include "engine/modules/engine_modules.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Two cores and the software renderer, before anything starts a GL driver or a child.
void useTwoCoresOfSoftwareGl() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &two);
      ++kept;
    }
  sched_setaffinity(0, sizeof two, &two);
}

hd::platform::DesktopSession* session() {
  static std::unique_ptr<hd::platform::DesktopSession> s = [] {
    useTwoCoresOfSoftwareGl();
    hd::platform::DesktopOptions o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.hidden = true;
    o.window.vsync = false;
    o.fontDir = game::contentDir() / "fonts";
    std::string error;
    return hd::platform::DesktopSession::open(o, error);
  }();
  return s.get();
}

void shot(hd::platform::DesktopSession& s, hd::Engine& engine, const std::string& name) {
  const char* dir = std::getenv("HD_BENCH_SHOTS");
  if (!dir) return;
  hd::platform::writePng(fs::path(dir) / (name + ".png"), s.renderFrames(engine, 1, 1.0 / 60));
}

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Frames drawn and finished, as a rate.
void measureFrames(benchmark::State& state, hd::platform::DesktopSession& s, hd::Engine& engine,
                   const std::string& name) {
  s.renderFrames(engine, 30, 1.0 / 60, false);  // text textures and buffers settle
  shot(s, engine, name);
  const double cpuBefore = processCpuMs();
  for (auto _ : state) {
    s.renderFrames(engine, 1, 1.0 / 60, false);
    s.finishDrawing();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // Processor time of every thread (the renderer's included) per frame: steadier than the
  // rate on a machine whose speed swings.
  state.counters["cpu_ms"] = (processCpuMs() - cpuBefore) / double(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["meshes"] = double(s.renderer().stats().sceneInstances);
}

// The gameplay scene at level index 0: /0 the player's own follow view with the HUD, /1 the
// whole town from above (every building, road and marker in view), /2 and /3 the follow view at
// render scales of 0.75 and 0.5, /4 the busiest street: from the main road by the house, up it
// and along the east road's houses, trees and lights.
void BM_GameplayFrame1280x720(benchmark::State& state) {
  auto* s = session();
  if (!s) return state.SkipWithError("no offscreen GL context");
  const hd::ScenarioSetup setup = game::scenarioSetup();
  hd::ScenarioSession game(setup);
  game.loadScene("Gameplay");
  game.runFrames(120);
  const char* scales[] = {"1", "1", "0.75", "0.5", "1"};
  game.engine().settings().setText("RenderScale", scales[state.range(0)]);
  if (state.range(0) == 1) {
    hd::Camera* camera = hd::Camera::main();
    if (!camera) return state.SkipWithError("the gameplay scene has no camera");
    if (auto* follow = camera->gameObject()->getComponent<hd::FollowCamera>()) follow->setEnabled(false);
    camera->transform().setPosition({-20, 140, 80});
    camera->transform().lookAt({-20, 0, 250});
  }
  if (state.range(0) == 4) {
    hd::Camera* camera = hd::Camera::main();
    if (!camera) return state.SkipWithError("the gameplay scene has no camera");
    if (auto* follow = camera->gameObject()->getComponent<hd::FollowCamera>()) follow->setEnabled(false);
    camera->transform().setPosition({-75, 3, 228});
    camera->transform().lookAt({-10, 1.5, 258});
  }
  const char* names[] = {"gameplay_follow", "gameplay_town", "gameplay_follow_075", "gameplay_follow_05",
                         "gameplay_street"};
  measureFrames(state, *s, game.engine(), names[state.range(0)]);
}
BENCHMARK(BM_GameplayFrame1280x720)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's busiest moments with people in them, reached by the gallery's own scripts: /0 the
// children's room (the mother over the boy and the girl getting up), /1 the park (the children
// and their dog), /2 homework (the mother and both children at the desk), /3 lunch at the table;
// the second figure is the render scale in hundredths.
void BM_BusiestMoment1280x720(benchmark::State& state) {
  auto* s = session();
  if (!s) return state.SkipWithError("no offscreen GL context");
  const char* scripts[] = {"level00", "level05", "level06", "level04"};
  const std::string name = scripts[state.range(0)];
  std::ifstream in(fs::path(HD_SOURCE_DIR) / "tools" / "gallery" / (name + ".scenario"));
  const hd::ParsedScript script = hd::parseScript(in);
  if (!in.is_open() || !script.errors.empty()) return state.SkipWithError("the gallery script cannot be read");
  const hd::ScenarioSetup setup = game::scenarioSetup();  // the session keeps a reference
  hd::ScenarioSession game(setup);
  for (const hd::Command& c : script.commands)
    if (auto failed = hd::runCommand(game, c)) return state.SkipWithError(failed->c_str());
  game.engine().settings().setText("RenderScale", std::to_string(double(state.range(1)) / 100.0));
  measureFrames(state, *s, game.engine(), "moment_" + name);
  state.counters["models"] = double(s->renderer().stats().sceneModels);
}
BENCHMARK(BM_BusiestMoment1280x720)
    ->ArgsProduct({{0, 1, 2, 3}, {100}})
    ->Args({0, 75})
    ->Args({0, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_TwoThousandBoxesFrame1280x720(benchmark::State& state) {
  auto* s = session();
  if (!s) return state.SkipWithError("no offscreen GL context");
  hd::registerEngineTypes();
  hd::resetProcessState();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  hd::Engine engine(cfg);
  hd::installEngineModules(engine);
  hd::GameObject* cam = engine.createObject("MainCamera");
  cam->addComponent<hd::Camera>();
  cam->transform().setPosition({0, 40, -60});
  cam->transform().lookAt({0, 0, 20});
  for (int i = 0; i < 2000; ++i) {
    auto* box = engine.createObject("Box" + std::to_string(i))->addComponent<hd::MeshRenderer>();
    box->color = hd::Color{0.3f + 0.7f * float(i % 7) / 7, 0.5f, 0.3f + 0.7f * float(i % 5) / 5, 1};
    box->transform().setLocalPosition({float(i % 50) * 2.0f - 50, 0.5f, float(i / 50) * 2.0f});
    box->transform().setLocalScale({1.2f, 1.0f + float(i % 3), 1.2f});
  }
  measureFrames(state, *s, engine, "boxes");
}
BENCHMARK(BM_TwoThousandBoxesFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kCharacterJoints = 16;

// A stand-in for a character: a tube 1.8 tall of `sides` x `rings` quads (24 x 62: 2,976
// triangles), skinned to a chain of joints up its length, each vertex between its two nearest.
hd::platform::ModelData skinnedTube(int sides, int rings) {
  hd::platform::ModelPart part;
  part.name = "Body";
  part.skinned = true;
  part.jointCount = kCharacterJoints;
  part.roughness = 0.6f;
  for (int r = 0; r <= rings; ++r) {
    const float t = float(r) / float(rings);
    const float along = t * float(kCharacterJoints - 1);
    const int low = std::min(int(along), kCharacterJoints - 2);
    const float radius = 0.18f + 0.07f * std::sin(t * 9.0f);
    for (int s = 0; s <= sides; ++s) {
      const float a = float(s) / float(sides) * 6.2831853f;
      hd::platform::ModelVertex v;
      v.normal = {std::cos(a), 0.0f, std::sin(a)};
      v.position = v.normal * radius + glm::vec3(0, t * 1.8f, 0);
      v.uv = {float(s) / float(sides), t};
      v.joints[0] = std::uint16_t(low);
      v.joints[1] = std::uint16_t(low + 1);
      v.weights[0] = 1.0f - (along - float(low));
      v.weights[1] = along - float(low);
      part.vertices.push_back(v);
    }
  }
  const auto row = std::uint32_t(sides + 1);
  for (std::uint32_t r = 0; r < std::uint32_t(rings); ++r)
    for (std::uint32_t s = 0; s < std::uint32_t(sides); ++s) {
      const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      part.indices.insert(part.indices.end(), {a, d, b, a, c, d});  // outward, as seen from outside
    }
  hd::platform::ModelData model;
  model.parts.push_back(std::move(part));
  return model;
}

// The chain swaying: each joint turned a little about z at its own height, on top of the one below.
void sway(std::vector<glm::mat4>& joints, float time, float phase) {
  glm::mat4 carried(1.0f);
  for (int j = 0; j < kCharacterJoints; ++j) {
    const float height = 1.8f * float(j) / float(kCharacterJoints - 1);
    const float angle = 0.06f * std::sin(time * 3.0f + phase + float(j) * 0.4f);
    carried = carried * glm::translate(glm::mat4(1.0f), {0, height, 0}) *
              glm::rotate(glm::mat4(1.0f), angle, {0, 0, 1}) * glm::translate(glm::mat4(1.0f), {0, -height, 0});
    joints[std::size_t(j)] = carried;
  }
}

void BM_TenSkinnedCharactersFrame1280x720(benchmark::State& state) {
  auto* s = session();
  if (!s) return state.SkipWithError("no offscreen GL context");
  hd::registerEngineTypes();
  hd::resetProcessState();
  hd::EngineConfig cfg;
  cfg.echoLogToStderr = false;
  hd::Engine engine(cfg);
  hd::installEngineModules(engine);
  if (std::string e = s->renderer().models().add("BenchCharacter", skinnedTube(24, 62)); !e.empty())
    return state.SkipWithError(e.c_str());
  hd::GameObject* cam = engine.createObject("MainCamera");
  cam->addComponent<hd::Camera>();
  cam->transform().setPosition({0, 1.1f, -4.2f});
  cam->transform().lookAt({0, 0.9f, 0});
  auto* floor = engine.createObject("Floor")->addComponent<hd::MeshRenderer>();
  floor->transform().setLocalScale({30, 0.1f, 30});
  floor->transform().setLocalPosition({0, -0.05f, 5});
  std::vector<std::vector<glm::mat4>> poses(10, std::vector<glm::mat4>(kCharacterJoints, glm::mat4(1.0f)));
  float time = 0.0f;
  for (int i = 0; i < 10; ++i) {
    auto* who = engine.createObject("Character" + std::to_string(i))->addComponent<hd::ModelRenderer>();
    who->model = "BenchCharacter";
    who->castShadows = state.range(0) == 0;
    who->tint = hd::Color{0.4f + 0.06f * float(i), 0.5f, 0.9f - 0.05f * float(i), 1};
    who->transform().setLocalPosition({float(i) * 0.62f - 2.8f, 0, float(i % 2) * 0.5f});
    who->jointMatrices = [&poses, &time, i] {
      sway(poses[std::size_t(i)], time, float(i));
      return std::span<const glm::mat4>(poses[std::size_t(i)]);
    };
  }
  s->renderFrames(engine, 30, 1.0 / 60, false);
  shot(*s, engine, "characters");
  for (auto _ : state) {
    time += 1.0f / 60.0f;
    s->renderFrames(engine, 1, 1.0 / 60, false);
    s->finishDrawing();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["models"] = double(s->renderer().scene().models.draws.size());
  s->renderer().models().clear();
}
// /0 the characters cast the sun's shadows, /1 they do not (the floor still takes the shadow lookups).
BENCHMARK(BM_TenSkinnedCharactersFrame1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct ChildRun {
  bool ok = false;
  double firstLineSeconds = -1;  // until the game printed its first line (its first scene, drawn)
  double peakMiB = 0;
};

// Runs the built game as a player would start it and waits for it to end.
ChildRun runGame(const std::vector<std::string>& args) {
  useTwoCoresOfSoftwareGl();
  const fs::path data = fs::temp_directory_path() / "hearthday-bench-data";
  fs::remove_all(data);
  fs::create_directories(data);
  setenv("HEARTHDAY_DATA", data.c_str(), 1);  // a fresh player, and nothing of the real one touched
  std::vector<std::string> all{HD_RUNNER};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  ChildRun run;
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, HD_RUNNER, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  // The child's own high-water mark, read while it runs: its rusage would also count the
  // parent's memory it shared until its exec.
  const std::string status = "/proc/" + std::to_string(pid) + "/status";
  pollfd waiting{out[0], POLLIN, 0};
  for (bool open = true; open;) {
    if (poll(&waiting, 1, 50) > 0) {
      char buffer[256];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      open = n > 0;
      for (ssize_t i = 0; i < n; ++i)
        if (buffer[i] == '\n' && run.firstLineSeconds < 0)
          run.firstLineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::ifstream proc(status);
    for (std::string line; std::getline(proc, line);)
      if (line.rfind("VmHWM:", 0) == 0) run.peakMiB = std::max(run.peakMiB, std::stod(line.substr(6)) / 1024.0);
  }
  close(out[0]);
  int exitStatus = 0;
  if (waitpid(pid, &exitStatus, 0) != pid) return run;
  run.ok = WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
  return run;
}

// From starting the process to its first frame drawn: the window prints the scene it shows
// once that frame is drawn.
void BM_FirstFrameAfterStart(benchmark::State& state) {
  for (auto _ : state) {
    const ChildRun run = runGame({"--frames", "1"});
    if (!run.ok || run.firstLineSeconds < 0) return state.SkipWithError("hearthday did not draw its first frame");
    state.SetIterationTime(run.firstLineSeconds);
  }
}
BENCHMARK(BM_FirstFrameAfterStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A player's session paced as in play (60 frames a second): 20 s from the boot scene through
// the loading screen to the menu, and 20 s of the first level; the larger peak counts.
void BM_PlaySessionPeakMemory(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    for (const auto& args : {std::vector<std::string>{"--frames", "1200"},
                             std::vector<std::string>{"--scene", "Gameplay", "--frames", "1200"}}) {
      const ChildRun run = runGame(args);
      if (!run.ok) return state.SkipWithError("the play session did not finish");
      peak = std::max(peak, run.peakMiB);
    }
  }
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_PlaySessionPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
