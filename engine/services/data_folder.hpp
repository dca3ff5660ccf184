#pragma once
// The per-user data folder (settings database, log, screenshots, analytics lines).
#include <filesystem>

namespace hd {

// $HEARTHDAY_DATA if set, else $XDG_DATA_HOME/hearthday, else ~/.local/share/hearthday — the
// folder the desktop front end's preference path names too. Not created here.
std::filesystem::path userDataFolder();

}  // namespace hd
