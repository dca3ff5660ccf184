#include "engine/content/content_error.hpp"

namespace hd {

std::string ContentError::describe() const {
  std::string out = file;
  if (line > 0) out += ":" + std::to_string(line);
  out += ": ";
  if (!objectPath.empty()) out += "object '" + objectPath + "': ";
  out += message;
  // The file itself is output: the fix goes into the script that wrote it.
  if (!generatedBy.empty()) out += " (the file is written by " + generatedBy + ": change the script and run ./scripts/content)";
  return out;
}

}  // namespace hd
