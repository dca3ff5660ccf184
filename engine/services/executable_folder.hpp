#pragma once
// The folder the running program was started from, so an installed or moved copy finds what it
// brought with it relative to itself.
#include <filesystem>

namespace hd {

// The folder of the running executable (links resolved); empty when the system does not say.
std::filesystem::path executableFolder();

}  // namespace hd
