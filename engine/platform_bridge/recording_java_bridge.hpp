#pragma once
// A Java bridge for tests: hands out a handle for every class it is asked for and records
// each lookup and static call in order, so a test can check what game code asked of Java.
// Pair it with `app().platform = Platform::Android` and a ScopedJavaBridge.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform_bridge/java_bridge.hpp"

namespace hd {

struct JavaCall {
  std::string className;
  std::string method;  // empty for a class lookup
  std::size_t argCount = 0;
  bool operator==(const JavaCall&) const = default;
};

class RecordingJavaBridge final : public JavaBridge {
 public:
  JavaClass findClass(const std::string& qualifiedName) override;
  void callStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args) override;

  const std::vector<JavaCall>& calls() const { return calls_; }
  // The static calls only, as "Class.method".
  std::vector<std::string> staticCalls() const;
  void clear() { calls_.clear(); }

 private:
  std::vector<JavaCall> calls_;
};

}  // namespace hd
