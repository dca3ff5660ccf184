/*
 * Picks the data folder from the environment, taking the first variable that is set and not empty.
 */
#include "engine/services/data_folder.hpp"

#include <cstdlib>

namespace hd {

std::filesystem::path userDataFolder() {
  // Used as given, with no hearthday subfolder added.
  if (const char* own = std::getenv("HEARTHDAY_DATA"); own && *own) return own;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hearthday";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hearthday";
  return std::filesystem::current_path() / "hearthday-data";
}

}  // namespace hd
