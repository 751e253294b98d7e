/*
 * Turns a list of configured steps into timed effects. Play converts the delays into a schedule of
 * waits and step indices, and starts Run as a routine that sleeps through each wait and passes the
 * step to PlayStep. PlayStep resolves the target and hands the effect to tweens, shakers, audio,
 * haptics or particles, which carry it on without the routine. Overlapping runs share the steps
 * list but each owns its schedule.
 */
#include "engine/fx/feedback_sequence.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/core/app_settings.h"
#include "engine/core/small_sort.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/fx/particle_burst.h"
#include "engine/fx/transform_shaker.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace engine {

void FeedbackStep::Reflect(Reflector& r) {
  r.Field("kind", kind);
  r.Field("delay", delay);
  r.Field("target", target);
  r.Field("amplitude", amplitude);
  r.Field("duration", duration);
  r.Field("vibrato", vibrato);
  r.Field("color", color);
  r.Field("clip", clip);
  r.Field("volume", volume);
  r.Field("preset", preset);
  r.Field("count", count);
}

void FeedbackSequence::Reflect(Reflector& r) {
  r.Field("steps", steps);
  r.Field("sequential", sequential);
  r.Field("realTime", realTime);
  r.Method("Play", &FeedbackSequence::Play);
  r.Method("Stop", &FeedbackSequence::Stop);
}

void FeedbackSequence::Play() {
  ++_playCount;
  // Absolute start times first, so both timing modes share one runner.
  std::vector<std::pair<float, int>> byTime;
  // Negative delays count as zero, so in sequential mode start times never run backwards. Delays
  // 0, 0.5 and 0.2 start at 0, 0.5 and 0.7 in sequential mode, and at 0, 0.5 and 0.2 otherwise.
  float previous = 0.0f;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    const float delay = std::max(0.0f, steps[i].delay);
    const float at = sequential ? previous + delay : delay;
    byTime.emplace_back(at, i);
    previous = at;
  }
  // The sort must be stable to keep list order among equal times. The loop below then turns times
  // into waits from back to front, so each subtraction still sees an absolute time before it: 0,
  // 0.2, 0.5 becomes 0, 0.2, 0.3. Entry 0 keeps its own time, the wait from Play.
  SmallStableSort(byTime.begin(), byTime.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
  // The runner waits from one entry to the next.
  for (std::size_t i = byTime.size(); i-- > 1;) byTime[i].first -= byTime[i - 1].first;
  StartRoutine(Run(std::move(byTime)));
}

void FeedbackSequence::Stop() {
  StopAllRoutines();
}

Routine FeedbackSequence::Run(std::vector<std::pair<float, int>> schedule) {
  for (const auto& [wait, index] : schedule) {
    if (wait > 0.0f) {
      if (realTime)
        co_await RealSeconds{wait};
      else
        co_await Seconds{wait};
    }
    // The schedule stores indices, and the list may have shrunk during a wait: entries past its
    // end are skipped, and the others play whatever step now holds that index.
    if (index < static_cast<int>(steps.size())) PlayStep(steps[index]);
  }
}

// A ref that resolves to null falls back to the sequence's own object, so callers need no null
// check.
GameObject& FeedbackSequence::TargetOf(const FeedbackStep& step) const {
  GameObject* target = step.target.get();
  return target ? *target : gameObject();
}

void FeedbackSequence::PlayStep(const FeedbackStep& step) {
  switch (step.kind) {
    case FeedbackKind::ScalePunch: {
      Transform& t = TargetOf(step).transform();
      // A punch over a running one would drift the rest scale.
      TweensOf(world()).CompleteTweensOf(&t, false);
      // The single amplitude goes to all three axes: 0.2 becomes (0.2, 0.2, 0.2).
      PunchScale(t, glm::vec3(step.amplitude), step.duration, step.vibrato, 1.0f).SetRealTime(realTime);
      break;
    }
    case FeedbackKind::PositionShake:
      // Reduced motion drops position and camera shakes only; punches and flashes still play.
      if (AppSettingsOf(world()).reduceMotion) break;
      ShakerOf(TargetOf(step)).Shake(step.amplitude, step.duration, realTime);
      break;
    case FeedbackKind::CameraShake: {
      Camera* camera = Camera::Main(world());
      if (!camera || AppSettingsOf(world()).reduceMotion) break;
      // The brain rewrites the camera's pose after every LateUpdate: shake through it when it is there.
      if (auto* brain = camera->GetComponent<CameraBrain>())
        brain->AddShake(step.amplitude, step.duration);
      else
        ShakerOf(camera->gameObject()).Shake(step.amplitude, step.duration, realTime);
      break;
    }
    case FeedbackKind::Flash: {
      auto* image = TargetOf(step).GetComponent<Image>();
      if (!image) {
        world().log.Warning(
            "FX", "flash step of \"" + name() + "\": \"" + TargetOf(step).name() + "\" has no image");
        break;
      }
      // A flash over a running one would take the mid-flash colour for the image's own.
      TweensOf(world()).CompleteTweensOf(image, false);
      // Read after the running tween is completed and before the flash colour is written, because
      // this value is where the fade ends.
      const Color own = image->color;
      image->color = step.color;
      TweenColor(*image, own, step.duration).SetRealTime(realTime);
      break;
    }
    case FeedbackKind::Sound: {
      // Looked up on the sequence's object, so a Sound step's target is ignored. A source added
      // here is found again by later Sound steps.
      auto* source = GetComponent<AudioSource>();
      if (!source) source = &gameObject().AddComponent<AudioSource>();
      source->PlayOneShot(step.clip, step.volume);
      break;
    }
    case FeedbackKind::Haptic:
      HapticsOf(world()).Play(step.preset);
      break;
    case FeedbackKind::Particles: {
      auto* particles = TargetOf(step).GetComponent<ParticleSystem>();
      if (!particles) {
        world().log.Warning("FX", "particle step of \"" + name() + "\": \"" + TargetOf(step).name() +
                                      "\" has no particle system");
      } else if (step.count > 0) {
        // Adds particles without restarting the system; a zero or negative count takes the restart
        // below.
        particles->Emit(step.count);
      } else {
        PlayBurst(*particles);
      }
      break;
    }
  }
}

}  // namespace engine
