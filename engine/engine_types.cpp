/*
 * Fills the global type registry with the component classes that content can name. The base entry
 * goes in first, then each class is added under its name, linked to Component and given its fields
 * by a describe call chosen from its type. A new component class needs its header included here, a
 * describe for its builder and one add line.
 */
#include "engine/engine_types.hpp"

#include "engine/core/component.hpp"
#include "engine/input/walking_stick.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/joint_attachment.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/media/particle_system.hpp"
#include "engine/media/sequence.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/footsteps.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/rigidbody_2d.hpp"
#include "engine/type_descriptions.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicle/driving_controls.hpp"
#include "engine/vehicle/engine_sound.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_wheel.hpp"

namespace hd {

void registerComponentBase(TypeRegistry& registry) {
  // The base may already have been registered by a direct call; that entry and its "enabled"
  // property are then kept as they are.
  if (registry.find<Component>()) return;
  // Reads and writes go through the accessors, so a script that switches a component off takes the
  // same path as C++ code calling setEnabled.
  registry.add<Component>("Component")
      .property<bool>("enabled", [](const Component& c) { return c.enabled(); },
                      [](Component& c, bool on) { c.setEnabled(on); });
  // Abstract: content names a concrete class.
  registration::infoOf<Component>(registry).create = nullptr;
}

namespace {
// One entry: the class under its name, a child of Component, with what its part describes.
template <class T>
void add(TypeRegistry& registry, const char* name) {
  // The name given here is the one content uses. It is independent of the C++ identifier, so a
  // class can be renamed in code without touching content as long as this string stays.
  TypeBuilder<T> type = registry.add<T>(name);
  type.template base<Component>();
  describe(type);
}
}  // namespace

void registerEngineTypes() {
  // Set before any registration starts, so even a nested call returns at once. It takes no lock,
  // so the first call has to finish before another thread makes one.
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry& r = TypeRegistry::global();
  // Must precede the add calls, since each of them names Component as its parent.
  registerComponentBase(r);
  // Widgets.
  add<RectTransform>(r, "RectTransform");
  add<Canvas>(r, "Canvas");
  add<Text>(r, "Text");
  add<Image>(r, "Image");
  add<Button>(r, "Button");
  add<Slider>(r, "Slider");
  add<InputField>(r, "InputField");
  // Media.
  add<Animator>(r, "Animator");
  add<AudioSource>(r, "AudioSource");
  add<ParticleSystem>(r, "ParticleSystem");
  add<Sequence>(r, "Sequence");
  add<Camera>(r, "Camera");
  add<MeshRenderer>(r, "MeshRenderer");
  add<ModelRenderer>(r, "ModelRenderer");
  add<JointAttachment>(r, "JointAttachment");
  // Physics.
  add<Collider>(r, "Collider");
  add<Rigidbody>(r, "Rigidbody");
  add<CharacterMotor>(r, "CharacterMotor");
  add<Footsteps>(r, "Footsteps");
  // 2D contacts.
  add<Collider2D>(r, "Collider2D");
  add<Rigidbody2D>(r, "Rigidbody2D");
  // The car kit and the on-screen controls.
  add<VehicleController>(r, "VehicleController");
  add<EngineSound>(r, "EngineSound");
  add<FollowCamera>(r, "FollowCamera");
  add<VehicleWheel>(r, "VehicleWheel");
  add<DrivingControls>(r, "DrivingControls");
  add<SteeringWheel>(r, "SteeringWheel");
  add<DrivingControlChoice>(r, "DrivingControlChoice");
  // In C++ this class derives from PointerHandler, but add records Component as its parent, as for
  // the others in this list.
  add<WalkingStick>(r, "WalkingStick");
}

}  // namespace hd
