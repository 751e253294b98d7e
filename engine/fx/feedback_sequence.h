#pragma once
// FeedbackSequence: a list of presentation effects configured in content and
// played together by one call — what a shift or a crash looks, sounds and
// feels like beyond the game's own reaction.
//
// Each step has a kind and the parameters that kind reads:
//   ScalePunch     target's scale swings out by `amplitude` and back (vibrato)
//   PositionShake  target's local position trembles by `amplitude` units
//   CameraShake    the main camera trembles by `amplitude` units (through its
//                  CameraBrain when it has one: the brain owns the pose)
//   Flash          target's UI image jumps to `color` and fades back to its own
//   Sound          plays `clip` (a synthesized clip's name) at `volume` on an
//                  AudioSource of the sequence's object, added when it has none
//   Haptic         plays `preset` on the haptics (not rate-limited)
//   Particles      target's particle system plays afresh (with its children),
//                  or emits `count` particles when count > 0
// `duration` is the seconds a punch, shake or flash lasts. A step without a
// target acts on the sequence's own object.
//
// Timing: with `sequential` (the default) each step's `delay` counts from the
// step before it, so the list reads as a script; without it every delay counts
// from Play. Steps due at the same moment play in list order; a step due at
// once plays inside Play. Playing again while a run is under way starts a
// second run beside it; Stop ends every run (effects already started finish).
// Runs stop when the object is deactivated or destroyed.
//
// In content:
//   {"type": "FeedbackSequence", "steps": [
//     {"kind": "Haptic", "preset": "HeavyImpact"},
//     {"kind": "CameraShake", "amplitude": 0.25, "duration": 0.4},
//     {"kind": "Flash", "target": "/Canvas/Flash", "color": "#FFFFFFB0", "delay": 0.05}]}
#include <array>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/data/enum_names.h"
#include "engine/fx/haptics.h"

namespace engine {

enum class FeedbackKind { ScalePunch, PositionShake, CameraShake, Flash, Sound, Haptic, Particles };

struct FeedbackStep {
  FeedbackKind kind = FeedbackKind::ScalePunch;
  float delay = 0.0f;                               // seconds before this step (see Timing)
  Ref<GameObject> target;                           // what it acts on; none: the sequence's object
  float amplitude = 0.2f;                           // ScalePunch: scale added at the peak; shakes: units
  float duration = 0.3f;                            // seconds a punch, shake or flash lasts
  int vibrato = 8;                                  // ScalePunch: half swings
  Color color;                                      // Flash: the colour it jumps to
  AudioClip clip;                                   // Sound: by name in content (engine/audio/clip_library.h)
  float volume = 1.0f;                              // Sound: 0..1
  HapticPreset preset = HapticPreset::LightImpact;  // Haptic
  int count = 0;                                    // Particles: 0 plays the system, above 0 emits that many

  void Reflect(Reflector& r);
};

class FeedbackSequence final : public Component {
 public:
  // --- Content
  std::vector<FeedbackStep> steps;
  bool sequential = true;  // delays count from the step before; false: from Play
  bool realTime = false;   // delays and effects ignore the time scale

  // --- Actions
  void Play();
  void Stop();                                  // the steps not yet played never play
  int playCount() const { return _playCount; }  // Play calls so far

  // --- Lifecycle
  void Reflect(Reflector& r) override;

 private:
  Routine Run(std::vector<std::pair<float, int>> schedule);  // (seconds from the previous entry, step index)
  void PlayStep(const FeedbackStep& step);
  GameObject& TargetOf(const FeedbackStep& step) const;

  int _playCount = 0;
};

template <>
struct EnumNames<FeedbackKind> {
  static constexpr std::array names{std::pair{FeedbackKind::ScalePunch, "ScalePunch"},
                                    std::pair{FeedbackKind::PositionShake, "PositionShake"},
                                    std::pair{FeedbackKind::CameraShake, "CameraShake"},
                                    std::pair{FeedbackKind::Flash, "Flash"},
                                    std::pair{FeedbackKind::Sound, "Sound"},
                                    std::pair{FeedbackKind::Haptic, "Haptic"},
                                    std::pair{FeedbackKind::Particles, "Particles"}};
};

}  // namespace engine
