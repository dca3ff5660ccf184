#pragma once
// What each class of the engine adds to its reflection entry: the fields, properties and
// operations content, bindings and scripts reach by exact name. Each is written beside its
// part of the engine (widgets, media, physics, 2D contacts, the car kit); the engine's list
// in engine_types.cpp names every class once and calls these.
#include "engine/core/reflection.hpp"

namespace hd {

class RectTransform;
class Canvas;
class Text;
class Image;
class Button;
class Slider;
class InputField;
class Animator;
class AudioSource;
class ParticleSystem;
class Sequence;
class Camera;
class MeshRenderer;
class ModelRenderer;
class JointAttachment;
class Collider;
class Rigidbody;
class CharacterMotor;
class Footsteps;
class Collider2D;
class Rigidbody2D;
class VehicleController;
class EngineSound;
class FollowCamera;
class VehicleWheel;
class DrivingControls;
class SteeringWheel;
class DrivingControlChoice;
class WalkingStick;

// engine/ui/ui_types.cpp
void describe(TypeBuilder<RectTransform>& type);
void describe(TypeBuilder<Canvas>& type);
void describe(TypeBuilder<Text>& type);
void describe(TypeBuilder<Image>& type);
void describe(TypeBuilder<Button>& type);
void describe(TypeBuilder<Slider>& type);
void describe(TypeBuilder<InputField>& type);
// engine/media/media_types.cpp
void describe(TypeBuilder<Animator>& type);
void describe(TypeBuilder<AudioSource>& type);
void describe(TypeBuilder<ParticleSystem>& type);
void describe(TypeBuilder<Sequence>& type);
void describe(TypeBuilder<Camera>& type);
void describe(TypeBuilder<MeshRenderer>& type);
void describe(TypeBuilder<ModelRenderer>& type);
void describe(TypeBuilder<JointAttachment>& type);
// engine/physics/physics_types.cpp
void describe(TypeBuilder<Collider>& type);
void describe(TypeBuilder<Rigidbody>& type);
void describe(TypeBuilder<CharacterMotor>& type);
void describe(TypeBuilder<Footsteps>& type);  // engine/physics/footsteps.cpp
// engine/physics2d/physics2d_types.cpp
void describe(TypeBuilder<Collider2D>& type);
void describe(TypeBuilder<Rigidbody2D>& type);
// engine/vehicle/vehicle_controller.cpp
void describe(TypeBuilder<VehicleController>& type);
void describe(TypeBuilder<EngineSound>& type);  // engine/vehicle/engine_sound.cpp
void describe(TypeBuilder<FollowCamera>& type);
void describe(TypeBuilder<VehicleWheel>& type);
// engine/vehicle/driving_controls.cpp
void describe(TypeBuilder<DrivingControls>& type);
void describe(TypeBuilder<SteeringWheel>& type);
void describe(TypeBuilder<DrivingControlChoice>& type);
void describe(TypeBuilder<WalkingStick>& type);

}  // namespace hd
