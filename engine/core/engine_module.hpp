#pragma once
// A service the engine runs without knowing it: the ad network, analytics, the physics worlds,
// tweens, the toast. The core only holds modules and calls their stage hooks at fixed points of
// the frame; the services live in their own folders and are installed from outside the core
// (engine/modules), so the core builds without them and a change to one rebuilds only its users.
//
// Stages within a frame (see engine.hpp for the whole order), each in installation order:
//   stepPhysics       after the front end's physics hook, before behaviours update
//   afterDelayedCalls after due delayed calls (the ads deliver their callbacks here)
//   afterRoutines     after routines resume (tweens step here)
//   afterLateUpdate   after late update, before render (store notices become toasts here)
namespace hd {

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void stepPhysics(double /*dt*/) {}
  virtual void afterDelayedCalls() {}
  virtual void afterRoutines() {}
  virtual void afterLateUpdate() {}
};

}  // namespace hd
