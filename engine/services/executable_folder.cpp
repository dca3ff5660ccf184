/*
 * Finds the program's own folder by reading the link that Linux keeps in /proc/self/exe.
 */
#include "engine/services/executable_folder.hpp"

#include <system_error>

namespace hd {

std::filesystem::path executableFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return self.parent_path();
}

}  // namespace hd
