// PlayerHandler: the trigger table and the press order, read off the task flag rows, and how they are run.
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "gameplay/Game_Play.hpp"
#include "gameplay/HandlerBook.hpp"
#include "gameplay/PlayerHandler.hpp"

using hd::engine;
using Entry = PlayerHandler::Entry;
using Leave = PlayerHandler::Leave;

// Each row turns a flag's name into both a string and the address of the static bool: a row named
// Kids yields "Kids" and &PlayerHandler::Kids. The order of the rows carries over to the trigger
// table and the press order.
const std::vector<PlayerHandler::TaskFlag>& PlayerHandler::taskFlags() {
#define HD_TASK_FLAG_ROW(name, tag, entry, leave, handler, delay) \
  TaskFlag{#name, &PlayerHandler::name, tag, Entry::entry, Leave::leave, handler, delay},
  static const std::vector<TaskFlag> rows = {HD_TASK_FLAGS(HD_TASK_FLAG_ROW)};
#undef HD_TASK_FLAG_ROW
  return rows;
}

// Gives nullptr for an unknown or empty name, and the callers dereference the result directly.
// Rows without a flag must therefore use the Special entry, which never looks a flag up here.
bool* PlayerHandler::flagNamed(std::string_view name) {
  for (const TaskFlag& f : taskFlags())
    if (name == f.name) return f.flag;
  return nullptr;
}

const std::vector<PlayerHandler::TriggerRow>& PlayerHandler::triggerTable() {
  static const std::vector<TriggerRow> rows = [] {
    std::vector<TriggerRow> out;
    for (const TaskFlag& f : taskFlags()) out.push_back({f.tag, f.name, f.entry, f.leave});
#define HD_FLAGLESS_ROW(tag, entry, leave) out.push_back({tag, "", Entry::entry, Leave::leave});
    HD_FLAGLESS_TRIGGERS(HD_FLAGLESS_ROW)
#undef HD_FLAGLESS_ROW
    return out;
  }();
  return rows;
}

const std::vector<PlayerHandler::PressRow>& PlayerHandler::pressOrder() {
  static const std::vector<PressRow> rows = [] {
    std::vector<PressRow> out;
    // An empty handler string means that no press acts on the flag, so the row is left out.
    for (const TaskFlag& f : taskFlags())
      if (*f.handler) out.push_back({f.name, f.handler, f.delay});
    return out;
  }();
  return rows;
}

void PlayerHandler::OnBodyTriggerEnter(hd::Collider& volume) {
  const std::string& tag = volume.gameObject()->tag();
  // Goes through the whole table without stopping at a match, so one volume can raise several
  // flags that share its tag.
  for (const TriggerRow& row : triggerTable()) {
    if (tag != row.tag) continue;
    // Stored before the entry runs, since the Home branch destroys the volume.
    lastTaskPlace = volume.gameObject()->transform().position();
    hasTaskPlace = true;
    switch (row.entry) {
      case Entry::FlagAndButton:
        *flagNamed(row.flag) = true;
        if (Game_Play::Game) Game_Play::Game->ActionOn();
        break;
      case Entry::ButtonThenFlag:
        if (Game_Play::Game) Game_Play::Game->ActionOn();
        *flagNamed(row.flag) = true;
        break;
      case Entry::Special:
        enterSpecial(tag, volume);
        break;
    }
  }
}

void PlayerHandler::enterSpecial(const std::string& tag, hd::Collider& volume) {
  if (tag == "Home") {
    // The end of a drive home.
    engine().destroy(volume.gameObject());
    // Either car may have made the trip, so both are frozen.
    setKinematic(PlayerCar, true);
    setKinematic(PlayerNewCar, true);
    fadeOn();
    // The fade lifts after 2 seconds and the level completes after 5, leaving about three seconds
    // with the note in view.
    invoke("Complete", 5);
    invoke("FadeImageOff", 2);
    note("God Job");
  } else if (tag == "ChildDrop") {
    SchoolDrop = true;
    setKinematic(PlayerCar, true);
    // Arrival acts at once, without waiting for the action button.
    runHandlerNow("ChildDropPoint");
  } else if (tag == "ShopingDrop") {
    ShopingDrop = true;
    runHandlerNow("ShopingCenterDrop");
    setKinematic(PlayerCar, true);
  } else if (tag == "VacumePick") {
    show(Canvas, true);
    VacumePick = true;
    if (Game_Play::Game) Game_Play::Game->ActionOn();
  } else if (tag == "ChildPick") {
    ChildPick = true;
    setKinematic(PlayerNewCar, true);
    fadeOn();
    show(Level5TriggerPoint3, false);
    // Both calls have the same delay, so the cut-scene starts as the fade lifts.
    invoke("level5_cutscene", 2);
    invoke("FadeImageOff", 2);
  } else if (tag == "ChildHomeDrop") {
    setKinematic(PlayerNewCar, true);
    setKitController(PlayerNewCar, false);
    done("Go To The Kitchen");
    show(Level5TriggerPoint4, false);
    show(Level5FootSetp3, true);
    invoke("ChildHomeDropWait", 2);
    ad();
  }
}

// The first row with the tag decides whether the button goes. The flag stays raised on leaving;
// clearing it is the handler's job.
void PlayerHandler::OnBodyTriggerExit(hd::Collider& volume) {
  const std::string& tag = volume.gameObject()->tag();
  for (const TriggerRow& row : triggerTable()) {
    if (tag != row.tag) continue;
    if (row.leave == Leave::HideButton && Game_Play::Game) Game_Play::Game->ActionButtonOff();
    return;
  }
}

void PlayerHandler::TakeAction() {
  if (TriggerSound) TriggerSound->play();
  if (Game_Play::Game) Game_Play::Game->ActionButtonOff();
  // Not exclusive: every raised flag runs its press step, in this order.
  for (const PressRow& row : pressOrder())
    if (*flagNamed(row.flag)) runPressStep(row);
}

// The press step runs immediately and the handler follows after the row's delay. Flags without a
// press step for this level still get their handler scheduled.
void PlayerHandler::runPressStep(const PressRow& row) {
  if (const HandlerBook::Step* press = HandlerBook::pressStepFor(row.flag, a)) (*press)(*this);
  invoke(row.handler, row.delay);
}

void PlayerHandler::pressSchoolDrop() {
  fadeOn();
  show(Level2TriggerChildDrop, false);
  engine().log().info("What Happend");
}
