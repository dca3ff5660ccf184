#pragma once
// A scenario line that cannot go on (bad syntax, a path that does not resolve, a command
// that fails); the runner reports it at the line and stops the file.
#include <stdexcept>

namespace hd {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace hd
