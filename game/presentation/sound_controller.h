#pragma once
// SoundController: the scene's sound-effect player and its on/off setting.
//
// CreateSoundEffect plays a clip on a fresh AudioSource added to this object,
// removed again one second (game time) after the clip has ended. With
// enableDuplicateClips off, a clip that still has a source here counts as
// playing and is not started again, so the same effect never stacks. Scene
// bindings (EventListener entries, button calls) play effects by clip name:
//   {"target": "/Sound", "method": "CreateSoundEffect", "argument": "shift"}
//
// Every button of the scene clicks with clickSound, including buttons made
// later: the canvas reports every press.
//
// The sound setting lives in the save (int kSoundEnabledKey, 1 = on, on when
// absent). SetSoundEnabled is what a settings toggle calls: it stores the
// choice, turns the mixer's master switch and this controller's isOn. Awake
// applies the stored choice.

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/core/singleton.h"

namespace game {

class SoundController final : public Singleton<SoundController> {
 public:
  static constexpr const char* kSoundEnabledKey = "sound_enabled";

  // --- Settings
  bool enableDuplicateClips = false;  // a clip may start again while an earlier copy still counts as playing
  bool isOn = true;                   // effects play; SwitchSound sets it
  engine::AudioClip clickSound;       // every button click; none: silent buttons

  // --- Effects
  void CreateSoundEffect(const engine::AudioClip& clip);    // nothing when off, empty, or a blocked duplicate
  bool IsClipPlaying(const engine::AudioClip& clip) const;  // a source here still holds the clip
  void SwitchSound(bool on) { isOn = on; }
  void PlayClick() { CreateSoundEffect(clickSound); }

  // --- The saved setting (the settings toggle's side)
  static bool IsSoundEnabled(engine::World& world);
  static void SetSoundEnabled(engine::World& world, bool on);  // stores and applies at once
  void SetSoundEnabled(bool on) { SetSoundEnabled(world(), on); }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // registers, applies the saved setting
  void Start() override;  // listens to every button press

 private:
};

}  // namespace game
