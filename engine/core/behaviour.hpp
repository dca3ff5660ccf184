#pragma once
// A scripted component: per-frame update, delayed calls by exact method name, timed routines.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace hd {

using RoutineId = std::uint64_t;

class Behaviour : public Component {
 public:
  Behaviour() { wantsUpdate_ = true; }
  ~Behaviour() override;

  // Calls the registered operation `method` of this behaviour after `seconds` of scaled
  // time. The call survives disabling and deactivation; it is dropped if the object is gone.
  void invoke(std::string_view method, double seconds);
  bool isInvoking(std::string_view method) const;
  bool isInvoking() const;
  void cancelInvoke(std::string_view method);
  void cancelInvoke();

  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

 private:
  friend class InvokeQueue;
  struct PendingName {
    std::uint32_t nameId;
    std::uint32_t pending;
    std::uint64_t cancelledBefore;  // calls scheduled before this sequence number were cancelled
  };
  PendingName* pendingFor(std::uint32_t nameId);
  std::vector<PendingName> pendingNames_;
  std::uint64_t cancelAllBefore_ = 0;
};

}  // namespace hd
