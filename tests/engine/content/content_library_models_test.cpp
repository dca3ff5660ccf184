/*
 * Runs the content library over a temporary folder holding a generated model: once by registering
 * it with an engine and looking a clip up by name, and once through the check that reads models
 * without an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_library.hpp"
#include "engine/media/model_library.hpp"
#include "engine/modules/engine_modules.hpp"
#include "tests/engine/content/glb_fixture.hpp"

namespace hd::test {
namespace {

class ContentModels : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hd_content_models_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "models");
    GlbFixture().writeTo(dir / "models" / "PlayerGirl.glb");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(ContentModels, RegisteringTheFolderFindsItsModelsByName) {
  EngineConfig config;
  config.echoLogToStderr = false;
  auto engine = makeEngine(config);
  EXPECT_TRUE(registerContent(*engine, dir).empty());
  ModelLibrary& models = engine->service<ModelLibrary>();
  EXPECT_EQ(models.folder(), dir / "models");
  // The last key of the fixture's "Walk" clip is at 2 s, which is the clip's length.
  EXPECT_EQ(models.clipLength("PlayerGirl", "Walk"), 2.0);
}

TEST_F(ContentModels, TheContentCheckReadsEveryModelWhole) {
  EXPECT_TRUE(checkContent(dir).empty());
  GlbFixture broken;
  // The fixture has nodes 0 to 3, so joint 9 points at nothing.
  broken.gltf.skins[0].joints[0] = 9;
  broken.writeTo(dir / "models" / "Doctor.glb");
  std::vector<ContentError> errors = checkContent(dir);
  // The intact PlayerGirl.glb is still in the folder, so one error means that only the broken file
  // is reported.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, (dir / "models" / "Doctor.glb").string());
  EXPECT_NE(errors[0].message.find("skin 'Rig' joint 0"), std::string::npos) << errors[0].message;
}

}  // namespace
}  // namespace hd::test
