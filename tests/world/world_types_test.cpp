// Scenes and scripts reach the props' fields and operations by their exact names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "game/game_setup.hpp"

namespace {

// Looks up types in the global registry by name and checks that the listed fields, operations and
// default values can be reached through reflection. Names in scenes and scripts are plain strings,
// so renaming a member would compile and fail only on lookup, and these tables catch that.
struct Names {
  const char* type;
  std::vector<const char*> fields;
  std::vector<const char*> operations;
};

TEST(WorldTypes, ThePropsAreRegisteredUnderTheirExactNames) {
  game::registerGameTypes();
  const Names table[] = {
      {"Gate", {"anm"}, {}},
      {"door_open", {"Player", "anim", "distance"}, {}},
      {"triggerdoor", {"anime"}, {"animeclose"}},
      {"IgnoreColloision", {}, {}},
      {"Rotate", {"angle"}, {}},
      {"Rotatee", {"target", "speedMod", "point"}, {}},
      {"tyrerotate", {}, {}},
      {"folwcam", {"player", "followSpeed"}, {}},
      {"CameraMove2", {"cameraRotateSpeed", "vehicleRoot", "x"}, {}},
      {"UI_SlideIn", {"slideType", "rectObject", "anchoredPosition", "startingPosition", "smooth"},
       {"OpenWindow", "CloseWindow"}},
      {"playhorn", {"impact", "audio"}, {"playhorn1"}},
  };
  // The tables list what must be present; a type with further members still passes.
  for (const Names& n : table) {
    SCOPED_TRACE(n.type);
    const hd::TypeInfo* t = hd::TypeRegistry::global().find(n.type);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->create) << "content must be able to add it";
    for (const char* f : n.fields) EXPECT_NE(t->findField(f), nullptr) << f;
    // The 0 asks for an operation that takes no arguments.
    for (const char* m : n.operations) EXPECT_NE(t->findMethod(m, 0), nullptr) << m;
  }
}

TEST(WorldTypes, DefaultsAreThoseOfAFreshBehaviour) {
  game::registerGameTypes();
  struct Default {
    const char* type;
    const char* field;
    double value;
  };
  const Default table[] = {
      {"Rotatee", "speedMod", 2}, {"folwcam", "followSpeed", 5}, {"CameraMove2", "cameraRotateSpeed", 5},
      {"CameraMove2", "x", 0},    {"UI_SlideIn", "slideType", 0},
  };
  for (const Default& d : table) {
    SCOPED_TRACE(std::string(d.type) + "." + d.field);
    const hd::TypeInfo* t = hd::TypeRegistry::global().find(d.type);
    ASSERT_NE(t, nullptr);
    // Builds an instance through the registry, with no object or scene around it, so the values
    // read are those the type gives itself.
    auto fresh = t->create();
    // Values are compared as numbers, so the slide direction appears as 0.
    EXPECT_DOUBLE_EQ(t->findField(d.field)->get(*fresh).number(), d.value);
  }
}

}  // namespace
