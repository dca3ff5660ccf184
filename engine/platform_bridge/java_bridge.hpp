#pragma once
// The engine's Java bridge: how game code reaches Java classes of an Android build (obtain a
// class by its fully qualified name, call one of its static methods). Only meaningful when
// `hd::engine().app().platform` is Android; callers check that first. The desktop has no
// Java VM, so the bridge in place there refuses every call with a JavaError. Tests put a
// recording bridge in place with ScopedJavaBridge (recording_java_bridge.hpp). Main thread.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace hd {

// What a Java call raised, or a call the bridge cannot make.
struct JavaError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A handle to a Java class; empty until a bridge hands one out.
class JavaClass {
 public:
  JavaClass() = default;
  explicit JavaClass(std::string qualifiedName) : name_(std::move(qualifiedName)) {}
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !empty(); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

using JavaValue = std::variant<bool, std::int32_t, std::int64_t, double, std::string>;
using JavaArgs = std::vector<JavaValue>;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  // Throws JavaError when the class cannot be found.
  virtual JavaClass findClass(const std::string& qualifiedName) = 0;
  // Calls a static method with no result wanted; throws JavaError for what the call raises.
  virtual void callStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args) = 0;
};

// The bridge in place: the desktop's (no Java VM) unless a ScopedJavaBridge put another.
JavaBridge& javaBridge();

// Puts `bridge` in place for its lifetime, then the previous one again.
class ScopedJavaBridge {
 public:
  explicit ScopedJavaBridge(JavaBridge& bridge);
  ~ScopedJavaBridge();
  ScopedJavaBridge(const ScopedJavaBridge&) = delete;
  ScopedJavaBridge& operator=(const ScopedJavaBridge&) = delete;

 private:
  JavaBridge* previous_;
};

}  // namespace hd
