#pragma once
// The book of task steps of levels 1 to 13: handlers run by delayed calls (by name, some with
// one variant per level index), press steps of task flags, and the arrival branches of the
// shop-arrival wait. Each group of levels writes its pages at start-up; the dispatcher reads them.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/reflection.hpp"
#include "gameplay/PlayerHandler.hpp"

class HandlerBook {
 public:
  using Step = std::function<void(PlayerHandler&)>;

  explicit HandlerBook(hd::TypeBuilder<PlayerHandler>& type) : type_(type) {}

  // A handler step run by a delayed call of that name, on every level.
  void handler(const std::string& name, Step fn) { handler(name, {}, std::move(fn)); }
  // The variant of a handler for these level indices; the variant without levels covers the rest.
  void handler(const std::string& name, std::initializer_list<int> levels, Step fn);
  // What pressing the action button does while `flag` is raised (before its handler is
  // scheduled); with levels, only on those level indices (the step without levels covers the rest).
  void pressStep(const std::string& flag, Step fn) { pressStep(flag, {}, std::move(fn)); }
  void pressStep(const std::string& flag, std::initializer_list<int> levels, Step fn);
  void pressStep(const std::string& flag, void (PlayerHandler::*fn)()) {
    pressStep(flag, [fn](PlayerHandler& p) { (p.*fn)(); });
  }
  // What the wait after arriving at a shop does on these level indices.
  void shopArrival(std::initializer_list<int> levels, Step fn);
  // A scene reference of a group of levels.
  template <class M, class B>
  void field(const std::string& name, M B::*member) {
    type_.field(name, member);
  }
  // The scene references of a group of levels, in this order.
  template <class B>
  void fields(std::initializer_list<std::pair<const char*, hd::GameObject* B::*>> all) {
    for (const auto& [name, member] : all) field(name, member);
  }

  static const Step* pressStepFor(std::string_view flag, int level);
  static const Step* shopArrivalFor(int level);
  // Runs the variant of `name` for `handler.a`; false when the book has none.
  static bool run(PlayerHandler& handler, const std::string& name);

 private:
  hd::TypeBuilder<PlayerHandler>& type_;
};
