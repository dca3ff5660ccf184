/*
 * Checks the loaded gameplay scene and collects problems as text. checkLevelContent() finds the
 * PlayerHandler, then passes one list through four checks, which append to it and do not stop each
 * other. Scene references are read through reflection, so the start table can name handler fields
 * as strings; the accepted trigger tags come from the handler's own table.
 */
#include "game/level_content_check.hpp"

#include <iterator>
#include <set>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"
#include "frontend/LevelCount.hpp"
#include "gameplay/Level_Manager.hpp"
#include "gameplay/PlayerHandler.hpp"

namespace game {

namespace {

// marker and footsteps are names of PlayerHandler fields, not of scene objects; level counts from
// 0.
struct LevelStart {
  int level;
  const char* marker;
  const char* footsteps;  // empty: the level starts with its marker alone
};

// What each level object must show when the level begins.
const LevelStart kStarts[] = {
    {0, "TriggerPoint1", "Level1FootSetp1"},        {1, "Level2TriggerPoint1", "Level2FootSetp1"},
    {2, "Level3TriggerPoint1", "Level3FootSetp1"},  {3, "Level4TriggerPoint1", "Level4FootSetp1"},
    {4, "Level5TriggerPoint1", "Level5FootSetp1"},  {5, "Level6TriggerPoint1", "Level6FootSetp1"},
    {6, "Level7TriggerPoint1", ""},                 {7, "leveltrigger1", "footsteps1"},
    {8, "Level8TriggerPoint1", "Level8FootSetp1"},  {9, "Level9TriggerPoint1", "Level9FootSetp1"},
    {10, "Level10TriggerPoint1", "Level10FootSetp1"}, {11, "level12triggercarin1", "footstep1"},
    {12, "Level13trigger", "Level13footsteps"},     {13, "level14trigger", "level14footsteps"},
};
// Guards the number of rows. Their order is free, since the checks read the level column.
static_assert(std::size(kStarts) == kLevelCount, "one start row per level");

// Null stands for both an unknown field name and an unset reference, so a field renamed in
// PlayerHandler is reported as missing.
hd::GameObject* referenced(PlayerHandler& handler, const char* field) {
  const hd::FieldInfo* f = handler.typeInfo().findField(field);
  return f ? f->get(handler).object() : nullptr;
}

bool inLevel(hd::GameObject* o, int level) {
  const std::string name = "Level" + std::to_string(level);
  // The walk starts at the object itself and wants "LevelN" directly below "Levels". N is the
  // zero-based index: Level3TriggerPoint1 has level 2 and must sit under Levels/Level2.
  for (hd::GameObject* p = o; p; p = p->parent())
    if (p->name() == name && p->parent() && p->parent()->name() == "Levels") return true;
  return false;
}

void checkReferences(PlayerHandler& handler, std::vector<std::string>& problems) {
  // Goes up the parent types too, so inherited references are checked as well.
  for (const hd::TypeInfo* t = &handler.typeInfo(); t; t = t->parent)
    for (const hd::FieldInfo& f : t->fields) {
      if (f.type.kind != hd::FieldKind::Object && f.type.kind != hd::FieldKind::Component) continue;
      if (f.get(handler).isNone()) problems.push_back("PlayerHandler." + f.name + " is not set in the scene");
    }
}

void checkStarts(PlayerHandler& handler, std::vector<std::string>& problems) {
  for (const LevelStart& s : kStarts) {
    for (const char* field : {s.marker, s.footsteps}) {
      // Level 6 has "" for its footsteps, and that is no problem.
      if (!*field) continue;
      hd::GameObject* o = referenced(handler, field);
      if (!o) {
        // The tests are chained, so a field yields at most one line, the first that applies.
        problems.push_back("level " + std::to_string(s.level) + ": " + field + " is missing");
      } else if (!inLevel(o, s.level)) {
        problems.push_back("level " + std::to_string(s.level) + ": " + field + " is not in the level's object");
      } else if (!o->activeSelf()) {
        problems.push_back("level " + std::to_string(s.level) + ": " + field + " must be shown when the level starts");
      }
    }
  }
}

// The level manager picks a level's object, start and opening line by index.
void checkLevelLists(hd::Engine& engine, std::vector<std::string>& problems) {
  auto* manager = engine.findObjectOfType<Level_Manager>(true);
  if (!manager) {
    problems.push_back("the scene has no Level_Manager");
    return;
  }
  // The length must match exactly: with 14 levels, 15 entries are reported just as 13 are.
  auto expect = [&](const char* list, std::size_t size) {
    if (size != std::size_t(kLevelCount))
      problems.push_back("Level_Manager." + std::string(list) + " has " + std::to_string(size) + " entries; the story has " +
                         std::to_string(kLevelCount) + " levels");
  };
  expect("Levels", manager->Levels.size());
  expect("StartPosition", manager->StartPosition.size());
  expect("DialoughText", manager->DialoughText.size());
}

void checkTags(hd::Engine& engine, std::vector<std::string>& problems) {
  std::set<std::string> known;
  // Taken from the table at run time, so a new row there makes its tag valid here without a
  // change.
  for (const auto& row : PlayerHandler::triggerTable()) known.insert(row.tag);
  hd::GameObject* levels = engine.findByName("Levels", true);
  if (!levels) {
    problems.push_back("the scene has no Levels object");
    return;
  }
  levels->visit([&](hd::GameObject& o) {
    auto* c = o.getComponent<hd::Collider>();
    if (c && c->isTrigger && !known.count(o.tag()))
      problems.push_back(o.path() + ": trigger tag \"" + o.tag() + "\" is not one the task table knows");
  });
}

}  // namespace

std::vector<std::string> checkLevelContent(hd::Engine& engine) {
  std::vector<std::string> problems;
  auto* handler = engine.findObjectOfType<PlayerHandler>(true);
  // The first two checks need a handler to read, so the search ends here with this one problem.
  if (!handler) return {"the scene has no PlayerHandler"};
  checkReferences(*handler, problems);
  checkStarts(*handler, problems);
  checkLevelLists(engine, problems);
  checkTags(engine, problems);
  return problems;
}

}  // namespace game
