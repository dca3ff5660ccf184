// Reflection entries of the media components: what content sets and scripts read, by exact name.
#include <algorithm>

#include "engine/engine_types.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/joint_attachment.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/media/particle_system.hpp"
#include "engine/media/sequence.hpp"
#include "engine/type_descriptions.hpp"

namespace hd {

// Writing "state" goes through play(), so assigning the current state's name starts it again from
// time 0. The v == v tests are false only for NaN: crossFade then becomes 0 and walkSpeed 1.5. The
// lower limit of 0.01 on walkSpeed matters because Animator divides by it; content that writes 0
// gets 0.01. Fields bound directly, such as speed, are stored as given.
void describe(TypeBuilder<Animator>& type) {
  type.property<std::string>("state", [](const Animator& a) { return a.state(); },
                             [](Animator& a, std::string s) { a.play(s); })
      .field("avatar", &Animator::avatar)
      .field("speed", &Animator::speed)
      .field("defaultState", &Animator::defaultState)
      .field("states", &Animator::states)
      .field("transitions", &Animator::transitions)
      .field("parameters", &Animator::parameters)
      .property<float>("crossFade", [](const Animator& a) { return a.crossFade; },
                       [](Animator& a, float v) { a.crossFade = v == v ? std::clamp(v, 0.0f, 10.0f) : 0.0f; })
      .field("walkClip", &Animator::walkClip)
      .property<float>("walkSpeed", [](const Animator& a) { return a.walkSpeed; },
                       [](Animator& a, float v) { a.walkSpeed = v == v ? std::clamp(v, 0.01f, 100.0f) : 1.5f; })
      .field("stateComplete", &Animator::stateComplete)
      .method("play", &Animator::play)
      .method("Play", &Animator::play)
      .method("setBool", &Animator::setBool)
      .method("SetBool", &Animator::setBool);
  // Computed from the current time and the state's length on each read, so there is no stored
  // value to set.
  registration::readOnly<Animator, float>(TypeRegistry::global(), "normalizedTime",
                                          [](const Animator& a) { return a.normalizedTime(); });
}

// The "volume" setter stores NaN and negative numbers as 0 and anything above 1 as 1, so 1.5 reads
// back as 1. AudioSource clamps again when it uses the value, since C++ code can write the public
// field directly. "PlayOneShot" is registered under one name for two methods, one taking just the
// clip and one taking the clip and a volume scale.
void describe(TypeBuilder<AudioSource>& type) {
  type.field("clip", &AudioSource::clip)
      .property<float>("volume", [](const AudioSource& s) { return s.volume; },
                       [](AudioSource& s, float v) { s.volume = v != v ? 0.0f : v < 0 ? 0.0f : v > 1 ? 1.0f : v; })
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("clipLength", &AudioSource::clipLength)
      .field("pitch", &AudioSource::pitch)
      .method("Play", &AudioSource::play)
      .method("play", &AudioSource::play)
      .method("Stop", &AudioSource::stop)
      .method("stop", &AudioSource::stop)
      .method("Pause", &AudioSource::pause)
      .method("UnPause", &AudioSource::unPause)
      .method("PlayOneShot", &AudioSource::playOneShotClip)
      .method("PlayOneShot", &AudioSource::playOneShot);
  // Reads false while the source is held by pause(), but stays true under the global audio pause,
  // during which only the position stands still.
  registration::readOnly<AudioSource, bool>(TypeRegistry::global(), "playing",
                                            [](const AudioSource& s) { return s.isPlaying(); });
}

// The methods are registered in both spellings, so either "Play" or "play" reaches the same
// function. Names are matched exactly, so dropping one would break content that uses it.
void describe(TypeBuilder<ParticleSystem>& type) {
  type.field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("color", &ParticleSystem::color)
      .method("Play", &ParticleSystem::play)
      .method("play", &ParticleSystem::play)
      .method("Stop", &ParticleSystem::stop)
      .method("stop", &ParticleSystem::stop);
  // Exposed as a reading only; content changes it through the play and stop methods above.
  registration::readOnly<ParticleSystem, bool>(TypeRegistry::global(), "playing",
                                               [](const ParticleSystem& p) { return p.isPlaying(); });
}

// The "length" setter turns NaN, zero and negative numbers into 0, so a stored length written
// through reflection is never negative.
void describe(TypeBuilder<Sequence>& type) {
  type.field("cues", &Sequence::cues)
      .field("moves", &Sequence::moves)
      .property<float>("length", [](const Sequence& s) { return s.length; },
                       [](Sequence& s, float v) { s.length = v == v && v > 0 ? v : 0.0f; })
      .field("unscaledTime", &Sequence::unscaledTime)
      .method("Restart", &Sequence::restart)
      .method("restart", &Sequence::restart);
  registration::readOnly<Sequence, bool>(TypeRegistry::global(), "playing",
                                         [](const Sequence& s) { return s.isPlaying(); });
  // The time can be read but not set here; restart is the only playback control registered.
  registration::readOnly<Sequence, float>(TypeRegistry::global(), "time", [](const Sequence& s) { return s.time(); });
}

// These are direct field bindings without range checks. Camera::main() compares depth afresh on
// each call, so a new depth can change the main camera at the very next call.
void describe(TypeBuilder<Camera>& type) {
  type.field("fieldOfView", &Camera::fieldOfView)
      .field("depth", &Camera::depth)
      .field("background", &Camera::background)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip);
}

void describe(TypeBuilder<MeshRenderer>& type) {
  type.field("color", &MeshRenderer::color)
      .field("label", &MeshRenderer::label)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("fade", &MeshRenderer::fade);
  // The setter answers with a message when it refuses a value and with an empty string when it
  // accepts one. A refused shape leaves the old one in place.
  registration::checked<MeshRenderer, std::string>(
      TypeRegistry::global(), "shape", [](const MeshRenderer& m) { return m.shape; },
      [](MeshRenderer& m, std::string s) -> std::string {
        if (!MeshRenderer::knownShape(s))
          return "unknown shape \"" + s + "\" (box, sphere, capsule, cylinder, plane, quad or none)";
        // Moving comes last because the check and the message above still need s.
        m.shape = std::move(s);
        return {};
      });
}

void describe(TypeBuilder<ModelRenderer>& type) {
  type.field("model", &ModelRenderer::model)
      .field("tint", &ModelRenderer::tint)
      .field("castShadows", &ModelRenderer::castShadows)
      .field("fade", &ModelRenderer::fade);
  // Works like the shape setter: -1 is refused with a message that quotes it, and the outfit stays
  // as it was. Only the lower bound is checked here, so a number beyond the outfits a model has is
  // stored as given.
  registration::checked<ModelRenderer, int>(
      TypeRegistry::global(), "outfit", [](const ModelRenderer& m) { return m.outfit; },
      [](ModelRenderer& m, int n) -> std::string {
        if (n < 0) return "outfit " + std::to_string(n) + " is below 0 (0 day clothes, 1 night clothes, ...)";
        m.outfit = n;
        return {};
      });
}

// JointAttachment reads these fields anew in every lateUpdate(), so a changed body, joint or
// offset takes effect the next time that runs, with nothing to restart.
void describe(TypeBuilder<JointAttachment>& type) {
  type.field("body", &JointAttachment::body)
      .field("joint", &JointAttachment::joint)
      .field("secondJoint", &JointAttachment::secondJoint)
      .field("upright", &JointAttachment::upright)
      .field("offset", &JointAttachment::offset)
      .field("rotation", &JointAttachment::rotation);
  // Read only, because the component itself decides this each frame from whether it could place
  // the object at its joints.
  registration::readOnly<JointAttachment, bool>(TypeRegistry::global(), "following",
                                                [](const JointAttachment& a) { return a.following(); });
}

}  // namespace hd
