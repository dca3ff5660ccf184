// The game's one list of classes: each registered once, under its own name, with nothing
// described twice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/core/reflection.hpp"
#include "game/game_types.hpp"

namespace {

TEST(GameTypes, NoClassListsAFieldOrAnOperationTwice) {
  game::registerGameTypes();
  for (const auto& type : hd::TypeRegistry::global().types()) {
    SCOPED_TRACE(type->name);
    std::set<std::string> fields;
    for (const auto& f : type->fields) EXPECT_TRUE(fields.insert(f.name).second) << f.name;
    // Methods are keyed by name and parameter count, so overloads of different length pass, while
    // two of the same name and count fail whatever their parameter types.
    std::set<std::pair<std::string, int>> methods;
    for (const auto& m : type->methods) EXPECT_TRUE(methods.insert({m.name, int(m.params.size())}).second) << m.name;
    std::set<std::string> statics;
    for (const auto& s : type->statics) EXPECT_TRUE(statics.insert(s.name).second) << s.name;
  }
}

TEST(GameTypes, RegisteringAgainAddsNothing) {
  game::registerGameTypes();
  const std::size_t types = hd::TypeRegistry::global().types().size();
  // The field count is compared as well, because a second registration could append to an existing
  // class and leave the number of types unchanged. The result of find is dereferenced, so
  // registration has to come first.
  const std::size_t fields = hd::TypeRegistry::global().find("PlayerHandler")->fields.size();
  game::registerGameTypes();
  EXPECT_EQ(hd::TypeRegistry::global().types().size(), types);
  EXPECT_EQ(hd::TypeRegistry::global().find("PlayerHandler")->fields.size(), fields);
}

}  // namespace
