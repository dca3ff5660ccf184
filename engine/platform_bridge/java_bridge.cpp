#include "engine/platform_bridge/java_bridge.hpp"

namespace hd {

namespace {

// No Java VM runs beside the desktop game: reaching Java here is a caller's mistake.
class NoJavaBridge final : public JavaBridge {
 public:
  JavaClass findClass(const std::string& qualifiedName) override {
    throw JavaError("no Java VM on this platform: cannot find class " + qualifiedName);
  }
  void callStatic(const JavaClass& cls, const std::string& method, const JavaArgs&) override {
    throw JavaError("no Java VM on this platform: cannot call " + cls.name() + "." + method);
  }
};

JavaBridge& desktopBridge() {
  static NoJavaBridge bridge;
  return bridge;
}

JavaBridge* g_bridge = nullptr;  // nullptr: the desktop's

}  // namespace

JavaBridge& javaBridge() { return g_bridge ? *g_bridge : desktopBridge(); }

ScopedJavaBridge::ScopedJavaBridge(JavaBridge& bridge) : previous_(g_bridge) { g_bridge = &bridge; }

ScopedJavaBridge::~ScopedJavaBridge() { g_bridge = previous_; }

}  // namespace hd
