#pragma once
// A fresh engine per test with the engine's component classes registered, for widget and
// media tests: objects by name, frames of 1/60 s, reflection access and the captured errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/engine_types.hpp"
#include "engine/modules/engine_modules.hpp"

namespace hd::test {

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerEngineTypes();
    resetProcessState();
    EngineConfig cfg;
    cfg.echoLogToStderr = false;
    engine_ = hd::makeEngine(cfg);
  }
  void TearDown() override { engine_.reset(); }

  Engine& e() { return *engine_; }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
  template <class T>
  T* add(const std::string& name, GameObject* parent = nullptr) {
    return e().createObject(name, parent)->addComponent<T>();
  }
  // Reflection access the way content and scripts use it; set returns the error text.
  static std::string set(Component& c, const char* field, const Value& v) {
    const FieldInfo* f = c.typeInfo().findField(field);
    return f ? f->set(c, v) : std::string("no field ") + field;
  }
  static Value get(const Component& c, const char* field) {
    const FieldInfo* f = c.typeInfo().findField(field);
    return f ? f->get(c) : Value();
  }
  static Value call(Component& c, const char* method, ValueList args = {}) {
    const MethodInfo* m = c.typeInfo().findMethod(method, int(args.size()));
    if (!m) throw ReflectionError(std::string("no operation ") + method);
    return m->call(c, args);
  }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const LogLine& l : e().log().captured())
      if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace hd::test
