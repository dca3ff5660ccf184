/*
 * Forwards delayed calls and timed routines to the engine's invoke queue and routine runner, which
 * identify the behaviour by reference or by handle; the state kept here is a list of pending
 * counts by name.
 */
#include "engine/core/behaviour.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace hd {

Behaviour::~Behaviour() = default;

// The due moment is an absolute scaled time, so a call asked for at 10.0 with 2 seconds is
// scheduled for 12.0.
void Behaviour::invoke(std::string_view method, double seconds) {
  Engine& e = engine();
  e.invokes().schedule(*this, method, e.time().time + seconds);
}

// The result points into a vector, so adding a name may invalidate it.
Behaviour::PendingName* Behaviour::pendingFor(std::uint32_t nameId) {
  for (auto& p : pendingNames_)
    if (p.nameId == nameId) return &p;
  return nullptr;
}

bool Behaviour::isInvoking(std::string_view method) const { return engine().invokes().isInvoking(*this, method); }

bool Behaviour::isInvoking() const {
  for (const auto& p : pendingNames_)
    if (p.pending > 0) return true;
  return false;
}

void Behaviour::cancelInvoke(std::string_view method) { engine().invokes().cancel(*this, method); }

void Behaviour::cancelInvoke() { engine().invokes().cancelAll(*this); }

RoutineId Behaviour::startRoutine(Routine routine) {
  // Id 0 stands for no routine, and stopRoutine ignores it.
  if (routine.done()) return 0;  // ran to its end inside the first step
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    engine().log().error("Routine couldn't be started because the object '" +
                         (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive");
    return 0;
  }
  return engine().routines().add(routine.release(), handle());
}

void Behaviour::stopRoutine(RoutineId id) {
  if (id != 0) engine().routines().stop(id);
}

void Behaviour::stopAllRoutines() { engine().routines().stopAllOf(handle()); }

}  // namespace hd
