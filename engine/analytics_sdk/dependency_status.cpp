/*
 * Maps each dependency status to fixed text.
 */
#include "engine/analytics_sdk/dependency_status.hpp"

namespace hd {

const char* dependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::UpdateRequired: return "UpdateRequired";
    case DependencyStatus::Updating: return "Updating";
    case DependencyStatus::PermissionDenied: return "PermissionDenied";
    case DependencyStatus::Invalid: return "Invalid";
    // Leaves for the shared return below, which also covers values outside the enum. Without a
    // default label, compilers can warn when a new status has no case.
    case DependencyStatus::Unknown: break;
  }
  return "Unknown";
}

}  // namespace hd
