/*
 * Checks that the library reads a model file as seldom and as shallowly as the question allows,
 * and remembers failures as well as results. Each test gets a fresh temporary folder, and the
 * library is given a loader that notes the detail of each read before doing the real one. The
 * tests then compare answers, the list of reads and the number of logged errors. Clip questions
 * need only a light read, while a whole model, once loaded, serves both.
 */
#include "engine/media/model_library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/model_file.hpp"
#include "engine/services/log.hpp"
#include "tests/engine/content/glb_fixture.hpp"

namespace hd::test {
namespace {

// A models folder with the fixture as PlayerMother.glb, a broken Broken.glb and a note that is no model.
class ModelLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder for each test name, so tests running side by side do not share files; it is
    // emptied first in case an earlier run never reached TearDown.
    dir = std::filesystem::temp_directory_path() /
          ("hd_model_library_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GlbFixture().writeTo(dir / "PlayerMother.glb");
    std::ofstream(dir / "Broken.glb") << "not a model";
    std::ofstream(dir / "README.txt") << "notes";
    log.setEchoToStderr(false);
    library.setFolder(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Adds the comparison as 0 or 1, so other log levels do not count.
  int errors() const {
    int n = 0;
    for (const LogLine& line : log.captured()) n += line.level == LogLevel::Error;
    return n;
  }

  std::filesystem::path dir;
  Log log;
  std::vector<ModelDetail> reads;  // every read the library asked for
  // Declared last because it uses the log and the list of reads: members are built in order and
  // destroyed in reverse, so both outlive it.
  ModelLibrary library{[this](const std::filesystem::path& file, ModelDetail detail) {
                         reads.push_back(detail);
                         return loadModelFile(file, detail);
                       },
                       log};
};

TEST_F(ModelLibraryTest, ClipLengthsComeFromAClipsOnlyReadMadeOnce) {
  EXPECT_EQ(library.clipLength("PlayerMother", "Walk"), 2.0);
  EXPECT_EQ(library.clipLength("PlayerMother", "Wave"), 1.5);
  // An unknown clip in a good model is an ordinary answer: no second read and no error.
  EXPECT_EQ(library.clipLength("PlayerMother", "Fly"), std::nullopt);
  EXPECT_EQ(reads, (std::vector<ModelDetail>{ModelDetail::ClipsOnly}));
  EXPECT_TRUE(library.clips("PlayerMother")->meshes.empty());
  EXPECT_EQ(errors(), 0);
}

TEST_F(ModelLibraryTest, AWholeModelAnswersForItsClipsOnceLoaded) {
  std::shared_ptr<const Model> full = library.model("PlayerMother");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->meshes.size(), 1u);
  EXPECT_EQ(library.model("PlayerMother"), full);
  // The same pointer, not just equal clips: the full model replaces the need for a clips-only
  // read.
  EXPECT_EQ(library.clips("PlayerMother"), full);
  EXPECT_EQ(reads, (std::vector<ModelDetail>{ModelDetail::Full}));
}

TEST_F(ModelLibraryTest, AMissingModelIsReportedOnceAndNothingBreaks) {
  EXPECT_EQ(library.clipLength("PlayerDog", "Walk"), std::nullopt);
  EXPECT_EQ(library.model("PlayerDog"), nullptr);
  EXPECT_EQ(library.clips("PlayerDog"), nullptr);
  ASSERT_EQ(errors(), 1);
  EXPECT_NE(log.captured()[0].text.find("no model 'PlayerDog'"), std::string::npos) << log.captured()[0].text;
  // The missing file is noticed before the loader is called, so three questions cost no read and
  // one error.
  EXPECT_TRUE(reads.empty());
}

TEST_F(ModelLibraryTest, ABadFileIsReportedOnceNamingItAndNotReadAgain) {
  EXPECT_EQ(library.model("Broken"), nullptr);
  EXPECT_EQ(library.clips("Broken"), nullptr);
  // The failed full read settles the lighter questions too; the file is not tried again for its
  // clips.
  EXPECT_EQ(library.clipLength("Broken", "Walk"), std::nullopt);
  ASSERT_EQ(errors(), 1);
  EXPECT_NE(log.captured()[0].text.find((dir / "Broken.glb").string()), std::string::npos) << log.captured()[0].text;
  EXPECT_EQ(reads.size(), 1u);
}

TEST_F(ModelLibraryTest, ClipsStayWhenTheWholeFileCannotBeDrawn) {
  GlbFixture f;
  f.gltf.accessors[std::size_t(f.positions)].count = 99;  // vertices past their buffer
  f.writeTo(dir / "PlayerBoy.glb");
  // Asked first on purpose: the clips-only read does not trip over the bad vertex count, and its
  // result must survive the full read that fails next.
  EXPECT_EQ(library.clipLength("PlayerBoy", "Walk"), 2.0);
  EXPECT_EQ(library.model("PlayerBoy"), nullptr);
  EXPECT_EQ(errors(), 1);
  EXPECT_EQ(library.clipLength("PlayerBoy", "Wave"), 1.5);
}

TEST_F(ModelLibraryTest, NamesAreTheStemsOfTheFolder_sGlbFiles) {
  // Listing goes by file extension alone, in alphabetical order, so the broken file is named
  // although it cannot be read.
  EXPECT_EQ(library.names(), (std::vector<std::string>{"Broken", "PlayerMother"}));
  EXPECT_TRUE(library.has("PlayerMother"));
  EXPECT_FALSE(library.has("README"));
}

TEST_F(ModelLibraryTest, NamesThatReachOutOfTheFolderFindNothing) {
  std::filesystem::create_directories(dir / "sub");
  // A good model really lies there, so finding nothing means the name was refused and not that the
  // file was absent.
  GlbFixture().writeTo(dir / "sub" / "Hidden.glb");
  for (const char* name : {"sub/Hidden", "../" , "..", ".", "", "sub\\Hidden"}) {
    EXPECT_FALSE(library.has(name)) << name;
    EXPECT_EQ(library.clips(name), nullptr) << name;
  }
  EXPECT_TRUE(reads.empty());
}

TEST_F(ModelLibraryTest, AnotherFolderForgetsTheModelsRead) {
  ASSERT_NE(library.clips("PlayerMother"), nullptr);
  // This folder does not exist: lookups and the listing come back empty and do not throw.
  library.setFolder(dir / "none");
  EXPECT_EQ(library.clips("PlayerMother"), nullptr);
  EXPECT_TRUE(library.names().empty());
  library.setFolder(dir);
  EXPECT_NE(library.clips("PlayerMother"), nullptr);
  // Coming back to the first folder reads the file again; the question in between found no file to
  // read.
  EXPECT_EQ(reads.size(), 2u);
}

}  // namespace
}  // namespace hd::test
