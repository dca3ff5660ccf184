#pragma once
// What `hearthday --help` says after the options, and what `--version` prints.
#include <string>

namespace app {

// "hearthday 0.1"
std::string versionLine();
// The keys, the environment variables the game reads and where its files are on this machine.
std::string helpFooter();

}  // namespace app
