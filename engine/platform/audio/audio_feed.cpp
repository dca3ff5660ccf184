/*
 * Turns one frame of the engine's audio state into a MixerBatch. Played records are matched to
 * sources first, which also updates loops_; the pass over loops_ then emits a stop or a refresh
 * for each tracked source. A loop that begins this frame is therefore started and refreshed in the
 * same batch.
 */
#include "engine/platform/audio/audio_feed.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"

namespace hd {

namespace {

struct Candidate {
  AudioSource* source;
  bool claimed = false;
};

// Sources that started playing during the last frame, the most recently started first
// (scene order among equals).
std::vector<Candidate> justStarted(Engine& engine) {
  // The small margin keeps rounding from shutting out a source whose time equals the frame's
  // length.
  const double window = engine.time().unscaledDeltaTime + 1e-6;
  std::vector<Candidate> out;
  engine.forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && s->isPlaying() && s->time() <= window)
        out.push_back(Candidate{s});
  });
  std::stable_sort(out.begin(), out.end(),
                   [](const Candidate& a, const Candidate& b) { return a.source->time() < b.source->time(); });
  return out;
}

}  // namespace

MixerBatch AudioFeed::collect(Engine& engine, const SoundBank& bank) {
  MixerBatch batch;
  AudioState& audio = engine.audio();
  batch.masterVolume = audio.volume;
  batch.musicVolume = audio.musicVolume;
  batch.effectsVolume = audio.effectsVolume;
  batch.paused = audio.paused;
  // Taking the list out leaves it empty, so no record is started twice.
  const std::vector<PlayedSound> started = std::exchange(audio.started, {});

  std::vector<Candidate> candidates;
  if (std::any_of(started.begin(), started.end(), [](const PlayedSound& p) { return !p.oneShot; }))
    candidates = justStarted(engine);

  for (const PlayedSound& p : started) {
    MixerBatch::Start start{&bank.forClip(p.clip), p.volume, false, {}, p.pitch};
    if (!p.oneShot) {
      // Claiming keeps two records of one clip from sharing a source: with two matching sources, a
      // third record finds none and plays unowned, without looping.
      auto match = std::find_if(candidates.begin(), candidates.end(),
                                [&](const Candidate& c) { return !c.claimed && c.source->clip == p.clip; });
      if (match != candidates.end()) {
        match->claimed = true;
        start.owner = match->source->handle();
        start.loop = match->source->loop;
        const bool tracked = std::find(loops_.begin(), loops_.end(), start.owner) != loops_.end();
        if (start.loop && !tracked) loops_.push_back(start.owner);
        if (!start.loop && tracked) std::erase(loops_, start.owner);  // no longer looping: plays to its end
      }
    }
    batch.starts.push_back(start);
  }

  std::erase_if(loops_, [&](ComponentHandle h) {
    auto* s = dynamic_cast<AudioSource*>(Component::fromHandle(h));
    // A source paused at 0.4 s stays tracked and is refreshed as held; one not playing at time 0
    // is stopped.
    const bool stopped = !s || !s->isActiveAndEnabled() || (!s->isPlaying() && s->time() == 0);
    if (stopped) {
      batch.stops.push_back(h);
      return true;
    }
    batch.refreshes.push_back(MixerBatch::Refresh{h, s->effectiveVolume(), !s->isPlaying(), s->pitch});
    return false;
  });
  return batch;
}

}  // namespace hd
