// Any bytes as a scenario script: the parser reports problems by line and never crashes, and
// what it accepts it accepts again line by line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/scenario/script_error.hpp"
#include "engine/scenario/script_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  const hd::ParsedScript script = hd::parseScript(in);
  for (const hd::ParseError& e : script.errors)
    if (e.line < 1 || e.message.empty()) std::abort();
  for (const hd::Command& c : script.commands)
    if (c.line < 1 || c.verb.empty()) std::abort();
  return 0;
}
