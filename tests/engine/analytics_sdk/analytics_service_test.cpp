// The analytics stand-in: events kept in memory and as JSON lines, and the dependency check
// that completes on a worker thread, can be held back, and is joined at shutdown.
#include "engine/analytics_sdk/analytics_service.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/clock.hpp"
#include "engine/services/log.hpp"

namespace hd {
namespace {

// Supplies the log and the clock that each service is built on. Tests create the service as a
// local, so it is destroyed, with its file closed and its workers joined, before TearDown deletes
// the folder and before the log and clock go away.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setEchoToStderr(false);
    // A fixed time makes the stamp in the JSON lines predictable. The last number is milliseconds:
    // 89 is written as ".089".
    clock.setScripted(DateTime{2026, 3, 4, 5, 6, 7, 89});
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of the teardown. Tests that
    // never asked for a folder leave `dir` empty and skip this.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path tempDir() {
    // The test's name is part of the path, so different tests do not share a folder.
    dir = std::filesystem::temp_directory_path() /
          ("hd_analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left. The folder is not created again, so callers
    // start from a path that does not exist.
    std::filesystem::remove_all(dir);
    return dir;
  }
  static std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const LogLine& l : log.captured())
      if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
  }

  Log log;
  Clock clock;
  std::filesystem::path dir;
};

TEST_F(AnalyticsServiceTest, EventsAreKeptInOrderWithTheServiceTheyWentToUntilCleared) {
  AnalyticsService service(clock, log);
  service.logEvent("ADS_banner_Request");
  service.customEvent("Level3");
  service.logEvent("ADS_banner_Request");
  ASSERT_EQ(service.events().size(), 3u);
  EXPECT_EQ(service.events()[0].name, "ADS_banner_Request");
  EXPECT_EQ(service.events()[0].channel, EventChannel::Sdk);
  EXPECT_EQ(service.events()[1].name, "Level3");
  EXPECT_EQ(service.events()[1].channel, EventChannel::Custom);
  service.clearEvents();
  EXPECT_TRUE(service.events().empty());
}

TEST_F(AnalyticsServiceTest, MemoryDropsTheOldestEventsPastItsLimit) {
  AnalyticsService service(clock, log);
  // With room for two, logging "c" pushes out "a" and leaves "b" at index 0.
  service.journal().setMemoryLimit(2);
  for (const char* name : {"a", "b", "c"}) service.logEvent(name);
  ASSERT_EQ(service.events().size(), 2u);
  EXPECT_EQ(service.events()[0].name, "b");
  EXPECT_EQ(service.events()[1].name, "c");
}

TEST_F(AnalyticsServiceTest, AnOpenFileGetsOneJsonLinePerEventAndKeepsEarlierRunsLines) {
  // Neither the temporary folder nor "nested" exists at this point, so openFile() has to create
  // the parent folders.
  const auto file = tempDir() / "nested" / "analytics.jsonl";
  {
    // The inner scope ends this service and closes its file, so the second one opens the same path
    // the way a later run would.
    AnalyticsService service(clock, log);
    ASSERT_TRUE(service.journal().openFile(file));
    service.logEvent("MainMenu_Play");
  }
  AnalyticsService service(clock, log);
  ASSERT_TRUE(service.journal().openFile(file));
  // Quotes, backslashes and control characters from scene values must not break the line.
  service.customEvent("say \"hi\"\\\n7");
  // The file is read while the service still has it open, so an event must have reached the disk
  // by the time customEvent() returns.
  const auto got = lines(file);
  ASSERT_EQ(got.size(), 2u);
  const auto first = nlohmann::json::parse(got[0]);
  EXPECT_EQ(first["time"], "2026-03-04T05:06:07.089Z");
  EXPECT_EQ(first["channel"], "sdk");
  EXPECT_EQ(first["name"], "MainMenu_Play");
  const auto second = nlohmann::json::parse(got[1]);
  EXPECT_EQ(second["channel"], "custom");
  EXPECT_EQ(second["name"], "say \"hi\"\\\n7");
  EXPECT_EQ(service.events().size(), 1u);  // memory holds this run's only
}

TEST_F(AnalyticsServiceTest, AFileThatCannotBeOpenedIsLoggedAndEventsStillReachMemory) {
  const auto blocker = tempDir() / "blocker";
  std::filesystem::create_directories(blocker.parent_path());
  // A regular file takes the place of a folder, so no path below it can be created or opened.
  std::ofstream(blocker) << "a file where a folder should be";
  AnalyticsService service(clock, log);
  EXPECT_FALSE(service.journal().openFile(blocker / "analytics.jsonl"));
  EXPECT_FALSE(service.journal().fileOpen());
  // The failed open logs exactly one error. The journal then goes on without a file, and the event
  // below still counts.
  ASSERT_EQ(errors().size(), 1u);
  service.logEvent("Garage_Buy");
  EXPECT_EQ(service.events().size(), 1u);
}

TEST_F(AnalyticsServiceTest, TheCheckCompletesOnAWorkerThreadWithTheStatusSetWhenItStarted) {
  AnalyticsService service(clock, log);
  service.setDependencyStatus(DependencyStatus::Missing);
  // A default thread id belongs to no thread. If it is still there after the wait, the completion
  // never ran.
  std::thread::id completedOn;
  DependencyStatus reported = DependencyStatus::Available;
  // The worker writes plain, non-atomic locals. That is sound because the test reads them only
  // after waitForDependencyChecks() has returned.
  service.checkAndFixDependenciesAsync([&](DependencyStatus s) {
    completedOn = std::this_thread::get_id();
    reported = s;
  });
  service.setDependencyStatus(DependencyStatus::Available);  // too late for the check above
  service.waitForDependencyChecks();
  EXPECT_NE(completedOn, std::thread::id());
  EXPECT_NE(completedOn, std::this_thread::get_id());
  EXPECT_EQ(reported, DependencyStatus::Missing);
  EXPECT_EQ(service.dependencyChecksStarted(), 1);
}

TEST_F(AnalyticsServiceTest, AHeldCheckDoesNotCompleteUntilReleased) {
  AnalyticsService service(clock, log);
  service.holdDependencyChecks();
  // Atomic because the test reads it while the worker may still be running, unlike the locals of a
  // test that reads after the wait.
  std::atomic<bool> completed = false;
  service.checkAndFixDependenciesAsync([&](DependencyStatus) { completed = true; });
  // Gives a worker that ignored the hold time to finish, so that it would be caught by the check
  // below.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(completed);
  // The release comes before the wait, since a held check does not complete and the wait is for
  // its completion.
  service.releaseDependencyChecks();
  service.waitForDependencyChecks();
  EXPECT_TRUE(completed);
}

TEST_F(AnalyticsServiceTest, ShutdownLetsHeldChecksGoAndJoinsTheirWorkers) {
  // Lives outside the inner scope because the workers hold a reference to it until the service's
  // destructor has joined them.
  std::atomic<int> completed = 0;
  {
    AnalyticsService service(clock, log);
    service.holdDependencyChecks();
    // All three checks are still held when the scope ends. The destructor has to release them
    // before joining, otherwise the join would never return.
    for (int i = 0; i < 3; ++i) service.checkAndFixDependenciesAsync([&](DependencyStatus) { ++completed; });
  }
  EXPECT_EQ(completed, 3);
}

TEST_F(AnalyticsServiceTest, ACompletionThatThrowsIsLoggedFromTheWorker) {
  AnalyticsService service(clock, log);
  // An exception that leaves a std::thread's function ends the process through std::terminate, so
  // the service has to catch it around the completion and log its text.
  service.checkAndFixDependenciesAsync([](DependencyStatus) { throw std::runtime_error("boom"); });
  service.waitForDependencyChecks();
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("boom"), std::string::npos);
}

TEST_F(AnalyticsServiceTest, CreatedAppsAreNewEachTimeAndStayPutWhileMoreAreMade) {
  AnalyticsService service(clock, log);
  // The reference is used again after many more apps are made, so the service must store them
  // where growth does not move them. A plain vector of apps could leave it dangling.
  const AnalyticsApp& first = service.createApp();
  const AnalyticsApp* firstAddress = &first;
  for (int i = 0; i < 100; ++i) service.createApp();
  EXPECT_EQ(&first, firstAddress);
  EXPECT_EQ(first.name, "app-1");
  EXPECT_NE(&service.createApp(), &service.defaultApp());
  // The first app, the 100 from the loop and the one made in the line above give 102. The default
  // app is not part of the count.
  EXPECT_EQ(service.createdApps(), 102u);
  EXPECT_EQ(&service.defaultApp(), &service.defaultApp());
}

// A slot can be copied into a completion and filled there, and the original sees the result. It
// holds a bare pointer to the app, so the app must outlive the slot's use.
TEST(AppSlotTest, CopiesShareOneCell) {
  AppSlot mine;
  AppSlot completionsCopy = mine;
  const AnalyticsApp app{"default"};
  EXPECT_TRUE(mine.empty());
  completionsCopy.set(&app);
  EXPECT_EQ(mine.get(), &app);
}

TEST(DependencyStatusTest, EveryStatusHasItsOwnName) {
  // The list is written by hand, so a new status must be added here to be covered by the test.
  const DependencyStatus all[] = {DependencyStatus::Available,      DependencyStatus::Missing,
                                  DependencyStatus::Disabled,       DependencyStatus::UpdateRequired,
                                  DependencyStatus::Updating,       DependencyStatus::PermissionDenied,
                                  DependencyStatus::Invalid,        DependencyStatus::Unknown};
  std::vector<std::string> names;
  for (DependencyStatus s : all) names.push_back(dependencyStatusName(s));
  std::sort(names.begin(), names.end());
  // std::unique only finds neighbouring duplicates, which is why the names are sorted first. It
  // returns the end when nothing was removed, that is, when no two names are equal.
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  EXPECT_STREQ(dependencyStatusName(DependencyStatus::Available), "Available");
}

}  // namespace
}  // namespace hd
