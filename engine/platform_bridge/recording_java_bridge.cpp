/*
 * Keeps lookups and static calls in one list in the order they came; a lookup is answered with a
 * handle to the very name asked for.
 */
#include "engine/platform_bridge/recording_java_bridge.hpp"

namespace hd {

JavaClass RecordingJavaBridge::findClass(const std::string& qualifiedName) {
  calls_.push_back(JavaCall{qualifiedName, "", 0});
  return JavaClass(qualifiedName);
}

void RecordingJavaBridge::callStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args) {
  // An empty handle is what a real bridge would refuse too.
  if (cls.empty()) throw JavaError("static call " + method + " on an empty class handle");
  // Recorded after the check, so a refused call leaves no entry.
  calls_.push_back(JavaCall{cls.name(), method, args.size()});
}

std::vector<std::string> RecordingJavaBridge::staticCalls() const {
  std::vector<std::string> out;
  for (const JavaCall& c : calls_)
    if (!c.method.empty()) out.push_back(c.className + "." + c.method);
  return out;
}

}  // namespace hd
