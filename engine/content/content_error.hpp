#pragma once
// A problem found in a content file, as every content loader reports it: the file, the line,
// the object it belongs to, what is wrong, and for a file a script writes, that script.
#include <string>
#include <utility>

namespace hd {

struct ContentError {
  ContentError() = default;
  ContentError(std::string inFile, int atLine, std::string atObject, std::string what, std::string script = {})
      : file(std::move(inFile)), line(atLine), objectPath(std::move(atObject)), message(std::move(what)),
        generatedBy(std::move(script)) {}

  std::string file;
  int line = 0;             // 1-based; 0 when the problem has no line (a missing file)
  std::string objectPath;   // "HUD/Pause" when the problem belongs to an object
  std::string message;
  std::string generatedBy;  // the script that writes the file ("tools/content/x.py"); "" for a hand-written one
  // "content/scenes/x.json:12: object 'HUD/Pause': field 'Foo' of Level_Manager: no such field", and for
  // a written file " (the file is written by tools/content/x.py: change the script and run ./scripts/content)"
  std::string describe() const;
};

}  // namespace hd
