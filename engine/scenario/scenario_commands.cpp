// The setting-up, time and acting commands of a scenario script.
#include <fmt/format.h>

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/physics_world_2d.hpp"
#include "engine/scenario/path_resolver.hpp"
#include "engine/scenario/scenario_session.hpp"
#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_parser.hpp"
#include "engine/scenario/widget_bridge.hpp"
#include "engine/services/culture.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/physics/contacts.hpp"

namespace hd {

namespace {

// Looked up afresh for each command, so nothing is held from one script line to the next. A path
// that ends on a plain value throws with that value in the message, which shows the script writer
// what the path really reached.
GameObject& objectAt(Engine& e, const ScriptPath& path) {
  Target t = resolvePath(e, path);
  if (GameObject* o = t.asObject()) return *o;
  throw ScriptError(fmt::format("{} is {}, not an object", path.text, describeValue(t.slot->get())));
}

// Overloads are told apart by argument count alone, not by type. The method is looked up before a
// live instance is required, so a misspelled operation is reported as such even when no instance
// exists.
void call(Engine& e, const Command& c) {
  const TypeInfo& type = findClass(c.name);
  const MethodInfo* method = type.findMethod(c.member, int(c.args.size()));
  if (!method) {
    std::vector<std::string> arities;
    // The search climbs the parent types too, since inherited operations can be called. With
    // overloads of one and two parameters and three arguments given, the message reads "takes 1 or
    // 2 argument(s), not 3".
    for (const TypeInfo* t = &type; t; t = t->parent)
      for (const auto& m : t->methods)
        if (m.name == c.member) arities.push_back(std::to_string(m.params.size()));
    if (!arities.empty())
      throw ScriptError(fmt::format("{}.{} takes {} argument(s), not {}", c.name, c.member, fmt::join(arities, " or "),
                                    c.args.size()));
    std::vector<std::string> names;
    for (const TypeInfo* t = &type; t; t = t->parent)
      for (const auto& m : t->methods) names.push_back(m.name);
    throw ScriptError(fmt::format("{} has no operation '{}' (operations: {})", c.name, c.member,
                                  names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "))));
  }
  Component& target = requireLiveInstance(e, type);
  ValueList args;
  // The arguments are converted as plain values without looking at the parameter types, unlike in
  // set(), which passes the kind of the slot it writes to. A mismatch therefore shows up only in
  // the call below.
  for (const ScriptLiteral& a : c.args) args.push_back(literalValue(a, e, SlotKind::Plain));
  try {
    // Only ReflectionError is turned into a script error here. Another exception thrown by the
    // called method passes through to the runner, which words it as a failure of the game unless
    // it is a ScriptError.
    method->call(target, args);
  } catch (const ReflectionError& err) {
    throw ScriptError(fmt::format("{}.{}: {}", c.name, c.member, err.what()));
  }
}

// Needs a path that ends in a member: one that stops at an object or component has no slot, and a
// slot without a setter is read-only. Both cases are rejected before the literal is converted.
void set(Engine& e, const Command& c) {
  Target t = resolvePath(e, c.path);
  if (!t.slot)
    throw ScriptError(fmt::format("{} names {}; name a member to set (.active, :Text.text ...)", c.path.text,
                                  t.component ? "a component" : "an object"));
  if (!t.slot->set) throw ScriptError(fmt::format("{} is read-only", c.path.text));
  // The setter reports a refused value by returning a text, not by throwing; an empty text means
  // the value was taken.
  std::string err = t.slot->set(literalValue(c.literal, e, t.slot->kind));
  if (!err.empty()) throw ScriptError(fmt::format("{}: {}", c.path.text, err));
}

// Asked again for every command because the body can change or be absent between two lines. The
// two messages keep apart a game that never installed the callback and a callback that has no body
// to give at the moment.
Collider& playerBody(Engine& e) {
  if (!e.playerBody) throw ScriptError("the game has not said which collider is the player's body");
  Collider* body = e.playerBody();
  if (!body) throw ScriptError("the player has no body right now (no walking character or driven car)");
  return *body;
}

// The controls stay held until the next `input` line, as a player's thumb would.
void holdControls(InputState& in, const Command& c) {
  // Walking and driving are set independently: a `walk` after a `drive` leaves throttle and steer
  // as they were. Every other name falls to the last branch and lets go of everything.
  if (c.name == "walk") {
    in.walk = Vec2(float(c.numbers[0]), float(c.numbers[1]));
  } else if (c.name == "drive") {
    in.throttle = float(c.numbers[0]);
    in.steer = float(c.numbers[1]);
  } else {
    in.releaseAll();
  }
}

// Reports the contact straight to the listeners; no position is moved or compared here, so a
// script can make objects touch wherever they stand.
void touch(Collider& trigger, Collider& other, bool enters) {
  if (enters) hd::reportTriggerEnter(trigger, other);
  else hd::reportTriggerExit(trigger, other);
}

// 2D colliders stand in for 3D ones on objects that carry no 3D collider.
bool uses2D(const GameObject& o) { return !o.getComponent<Collider>() && o.getComponent<Collider2D>(); }

// The first enabled match in component order wins. Colliders of the wrong sort are skipped before
// sawDisabled is set, so a lone disabled trigger gives "has no enabled 2D trigger collider", while
// a lone solid collider gives "has no 2D trigger collider".
Collider2D& enabledCollider2D(GameObject& o, bool triggerOnly) {
  if (!o.activeInHierarchy()) throw ScriptError(fmt::format("@{} is not active in the hierarchy", o.path()));
  bool sawDisabled = false;
  for (const auto& comp : o.components()) {
    auto* col = dynamic_cast<Collider2D*>(comp.get());
    if (!col || (triggerOnly && !col->isTrigger)) continue;
    if (col->enabled()) return *col;
    sawDisabled = true;
  }
  throw ScriptError(fmt::format("@{} has no {}{}", o.path(), sawDisabled ? "enabled " : "",
                                triggerOnly ? "2D trigger collider" : "2D collider"));
}

// Both colliders are found before anything is reported, so a failed lookup leaves no half-made
// contact. Only the first must be a trigger; the second may be either sort.
void touch2D(Engine& e, GameObject& triggerObject, GameObject& otherObject, bool enters) {
  Collider2D& trigger = enabledCollider2D(triggerObject, true);
  Collider2D& other = enabledCollider2D(otherObject, false);
  if (enters) e.service<PhysicsWorld2D>().reportTriggerEnter(trigger, other);
  else e.service<PhysicsWorld2D>().reportTriggerExit(trigger, other);
}

// Looks first and steps afterwards, so a condition that already holds costs no frame. For 0.5 s at
// 1/60 s a frame, framesFor gives 30: up to 31 looks with 30 frames between them. A time of 0
// means one look and no frame.
void until(ScenarioSession& s, const Command& c) {
  std::int64_t frames = s.framesFor(c.number);
  Observation last;
  for (std::int64_t i = 0;; ++i) {
    try {
      last = observe(s.engine(), c.path, c.expected, false);
    } catch (const ScriptError& err) {
      // A path that does not resolve yet counts as "not holding", since the object may appear in a
      // later frame. The error text is kept so that the final message can say why. Other
      // exceptions still end the wait.
      last = Observation{false, err.what()};
    }
    if (last.holds) return;
    // Tested after the look and before the step, so the outcome of the last frame is still
    // observed.
    if (i == frames) break;
    s.engine().frame(s.dt());
  }
  throw ScriptError(fmt::format("expected {} {} within {} s, got {}", c.path.text, c.expected.describe(),
                                describeNumber(c.number), last.got));
}

// The unit of `ads unit`: its text, or the text field the path names (trimmed, as the
// coordinator trims the ids it hands on).
std::string adUnit(Engine& e, const Command& c) {
  if (!c.hasPath) return c.text;
  Target t = resolvePath(e, c.path);
  Value v = t.slot ? t.slot->get() : Value();
  if (!v.isText()) throw ScriptError(fmt::format("{} is {}, not a text", c.path.text, describeValue(v)));
  const std::string& text = v.text();
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) throw ScriptError(fmt::format("{} is empty, not an ad unit", c.path.text));
  // The length is last minus first plus one: in "\tad1 \n" the text runs from index 1 to 3, which
  // gives 3 characters. The check above guarantees that a non-blank character exists, so the
  // second search finds one too.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Two sorts of command share this function. Some change the sandbox settings that later requests
// are answered from; the others act at once on the ad screen and return the reason when it
// refuses. For the first sort `refused` stays empty.
void ads(Engine& e, const Command& c) {
  AdsService& network = e.service<AdsService>();
  SandboxSettings& sandbox = network.sandbox();
  std::string refused;
  if (c.name == "init") {
    sandbox.init = c.member == "ok"     ? InitOutcome::Ok
                   : c.member == "fail" ? InitOutcome::Fail
                   : c.member == "throw" ? InitOutcome::Throw
                                         : InitOutcome::Hold;
  } else if (c.name == "default") {
    sandbox.defaultRule = FillRule{c.member == "fill", 0};
  } else if (c.name == "unit") {
    // Assigning through the map key means that a later rule for the same unit replaces the earlier
    // one.
    sandbox.units[adUnit(e, c)] = FillRule{c.member == "fill", c.number};
  } else if (c.name == "autoclose") {
    sandbox.autoClose = c.member == "on";
  } else if (c.name == "cap") {
    sandbox.fullScreenCapSeconds = c.number;  // "off" parses as 0
  } else if (c.name == "close") {
    refused = network.screen().close();
  } else if (c.name == "reward") {
    refused = network.screen().grantReward();
  } else if (c.name == "failopen") {
    refused = network.screen().failToOpen();
  }
  if (!refused.empty()) throw ScriptError(refused);
}

// The consent service's answers from now on: its status, whether a form is available, and a
// one-shot error for the next update, load or show.
void consent(Engine& e, const Command& c) {
  ConsentService& service = e.service<AdsService>().consent();
  if (c.name == "status") service.settings().status = ConsentStatus(int(c.integer));
  else if (c.name == "form") service.settings().formAvailable = c.member == "yes";
  else service.failNext(c.member == "update" ? ConsentStep::Update
                        : c.member == "load" ? ConsentStep::Load
                                             : ConsentStep::Show);
}

}  // namespace

// Actions either succeed and return nothing or throw. Operations without a case of their own go to
// runCheck, whose returned message marks an expectation that failed without stopping the script.
std::optional<std::string> runCommand(ScenarioSession& s, const Command& c) {
  Engine& e = s.engine();
  switch (c.op) {
    case Op::Seed: s.setSeed(std::uint64_t(c.integer)); break;
    case Op::Culture: s.setCulture(*Culture::find(c.name)); break;
    case Op::ClockSet: e.clock().setScripted(c.when); break;
    case Op::ClockAdvance:
      if (!e.clock().advance(c.number))
        throw ScriptError(fmt::format("+{}s takes the clock past the end of year 9999 (it shows {})",
                                      describeNumber(c.number), formatIsoDateTime(e.clock().nowLocal())));
      break;
    case Op::PrefInt: e.settings().setInt(c.name, int(c.integer)); break;
    case Op::PrefText: e.settings().setText(c.name, c.text); break;
    case Op::Boot: s.boot(); break;
    case Op::Scene: s.loadScene(c.name); break;
    case Op::Restart: s.restart(); break;
    case Op::Dt: s.setDt(c.number); break;
    // Held by the engine, not the session, so startEngine does not carry it over a restart as it
    // does the seed and culture.
    case Op::Timescale: e.time().timeScale = c.number; break;
    case Op::Frames: s.runFrames(c.integer); break;
    // Counts frame time, not scaled game time: 2 s at the default 1/60 s is 120 frames whatever
    // the time scale.
    case Op::Seconds: s.runFrames(s.framesFor(c.number)); break;
    case Op::Until: until(s, c); break;
    case Op::Call: call(e, c); break;
    case Op::Click: tapButton(objectAt(e, c.path)); break;
    case Op::Down: pressButton(objectAt(e, c.path), true); break;
    case Op::Up: pressButton(objectAt(e, c.path), false); break;
    case Op::Type: typeText(objectAt(e, c.path), c.text); break;
    case Op::Slide: slideSlider(objectAt(e, c.path), c.number); break;
    case Op::Set: set(e, c); break;
    case Op::Enter:
    case Op::Leave: {
      // The trigger is resolved before the player's body, so a bad path is reported first when
      // both are wrong.
      Collider& trigger = activeTrigger(objectAt(e, c.path));
      touch(trigger, playerBody(e), c.op == Op::Enter);
      break;
    }
    case Op::Contact:
    case Op::Part: {
      GameObject& triggerObject = objectAt(e, c.path);
      // The trigger object alone decides between 2D and 3D. If it carries a 3D collider the 3D
      // route is taken even when it has a 2D one as well, and the other object must then have a
      // collider of the same world.
      if (uses2D(triggerObject)) {
        touch2D(e, triggerObject, objectAt(e, c.other), c.op == Op::Contact);
        break;
      }
      Collider& trigger = activeTrigger(triggerObject);
      Collider& other = activeCollider(objectAt(e, c.other));
      touch(trigger, other, c.op == Op::Contact);
      break;
    }
    // The platform tells the app and the ads network's app-state notices alike.
    case Op::Pause:
      e.sendApplicationPause(true);
      e.service<AdsService>().reportAppState(AppState::Background);
      break;
    case Op::Resume:
      e.sendApplicationPause(false);
      e.service<AdsService>().reportAppState(AppState::Foreground);
      break;
    case Op::Ads: ads(e, c); break;
    case Op::Input: holdControls(e.input(), c); break;
    case Op::Consent: consent(e, c); break;
    case Op::Clear: s.clearSeen(); break;
    default: return runCheck(s, c);
  }
  return std::nullopt;
}

}  // namespace hd
