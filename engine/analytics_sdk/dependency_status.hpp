#pragma once
// What the analytics SDK's dependency check reports: whether the platform pieces it needs are
// there and usable. Only `Available` lets the game take the SDK's app instance.
namespace hd {

enum class DependencyStatus { Available, Missing, Disabled, UpdateRequired, Updating, PermissionDenied, Invalid, Unknown };

// The status's name as the game's log line fills it in ("Available", "Missing", ...).
const char* dependencyStatusName(DependencyStatus status);

}  // namespace hd
