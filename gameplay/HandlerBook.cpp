/*
 * Keeps the level steps in three lookup tables, filled by registration and read by name or level
 * while the game runs. A handler name becomes one action on the reflected type, and that action
 * calls back into run, which chooses the variant for the handler's current level. Press steps
 * share the same choice of variant, while shop arrivals need an exact level.
 */
#include "gameplay/HandlerBook.hpp"

#include <algorithm>
#include <map>

#include "engine/core/engine.hpp"

namespace {

struct Variant {
  std::vector<int> levels;  // empty: every level without a variant of its own
  HandlerBook::Step fn;
};

// Built on first call, so registration during start-up does not depend on the order in which
// source files initialise their statics.
std::map<std::string, std::vector<Variant>, std::less<>>& handlers() {
  static std::map<std::string, std::vector<Variant>, std::less<>> book;
  return book;
}
std::map<std::string, std::vector<Variant>, std::less<>>& pressSteps() {
  static std::map<std::string, std::vector<Variant>, std::less<>> book;
  return book;
}

// The variant for `level`, else the one for every level; nullptr when neither exists.
const HandlerBook::Step* pick(const std::vector<Variant>& variants, int level) {
  // The first variant listing the level wins wherever it stands; among variants without levels,
  // the last one registered wins.
  const HandlerBook::Step* fallback = nullptr;
  for (const Variant& v : variants) {
    if (v.levels.empty()) fallback = &v.fn;
    else if (std::find(v.levels.begin(), v.levels.end(), level) != v.levels.end()) return &v.fn;
  }
  return fallback;
}
std::map<int, HandlerBook::Step>& arrivals() {
  static std::map<int, HandlerBook::Step> book;
  return book;
}

}  // namespace

void HandlerBook::handler(const std::string& name, std::initializer_list<int> levels, Step fn) {
  auto& variants = handlers()[name];
  // Registered once per name, with the first variant; later variants are found at call time
  // through p.a.
  if (variants.empty()) type_.action(name, [name](PlayerHandler& p) {
    if (!run(p, name)) hd::engine().log().error("PlayerHandler has no step " + name + " for level " + std::to_string(p.a));
  });
  variants.push_back({std::vector<int>(levels), std::move(fn)});
}

void HandlerBook::pressStep(const std::string& flag, std::initializer_list<int> levels, Step fn) {
  pressSteps()[flag].push_back({std::vector<int>(levels), std::move(fn)});
}

void HandlerBook::shopArrival(std::initializer_list<int> levels, Step fn) {
  for (int level : levels) arrivals()[level] = fn;
}

// The pointer leads into a vector that a later registration for this flag may reallocate, so use
// it at once.
const HandlerBook::Step* HandlerBook::pressStepFor(std::string_view flag, int level) {
  auto it = pressSteps().find(flag);
  return it == pressSteps().end() ? nullptr : pick(it->second, level);
}

const HandlerBook::Step* HandlerBook::shopArrivalFor(int level) {
  auto it = arrivals().find(level);
  return it == arrivals().end() ? nullptr : &it->second;
}

bool HandlerBook::run(PlayerHandler& handler, const std::string& name) {
  auto it = handlers().find(name);
  if (it == handlers().end()) return false;
  const Step* step = pick(it->second, handler.a);
  if (!step) return false;
  (*step)(handler);
  return true;
}
