/*
 * Plays effects on short-lived audio sources and keeps the saved sound switch, the mixer's mute
 * and isOn in step. Awake applies the stored choice; button presses and scene bindings then reach
 * CreateSoundEffect, which adds a source and schedules its removal.
 */
#include "game/presentation/sound_controller.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/data/reflector.h"
#include "engine/storage/world_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_system.h"
#include "game/core/player_settings.h"

namespace game {

void SoundController::Reflect(engine::Reflector& r) {
  r.Field("enableDuplicateClips", enableDuplicateClips);
  r.Field("isOn", isOn);
  r.Field("clickSound", clickSound);
  r.Method("CreateSoundEffect", &SoundController::CreateSoundEffect);
  r.Method("SwitchSound", &SoundController::SwitchSound);
  r.Method("PlayClick", &SoundController::PlayClick);
  // The cast picks the one-argument overload; the static one takes a world as well.
  r.Method("SetSoundEnabled",
           static_cast<void (SoundController::*)(bool)>(&SoundController::SetSoundEnabled));
}

void SoundController::Awake() {
  Singleton::Awake();
  const bool on = IsSoundEnabled(world());
  isOn = on;
  engine::AudioOf(world()).SetMuted(!on);
  PlayerSettingsOf(world());  // the volumes and the rest of the player's settings, applied from the save
}

void SoundController::Start() {
  // Tested once: a click sound assigned after Start to a controller that had none stays unheard.
  if (clickSound)
    Listen(engine::CanvasSystemOf(world()).OnAnyButtonClicked, [this](engine::Button&) { PlayClick(); });
}

void SoundController::CreateSoundEffect(const engine::AudioClip& clip) {
  if (!isOn || !clip) return;
  if (!enableDuplicateClips && IsClipPlaying(clip)) return;
  auto& source = gameObject().AddComponent<engine::AudioSource>();
  source.clip = clip;
  // Clicks are the screens' own sound: they play on through a pause, which holds the race's effects.
  source.bus = clip == clickSound ? engine::AudioBus::Interface : engine::AudioBus::Effects;
  source.Play();
  engine::Ref<engine::AudioSource> ref = &source;
  // A 0.4 s clip keeps its source for 1.4 s, and with duplicates off the same clip is refused for
  // all that time.
  engine::DelayedCall(
      world(), clip.length() + 1.0f,
      [ref] {
        if (ref) ref->world().Destroy(*ref);
      },
      source.id());
}

bool SoundController::IsClipPlaying(const engine::AudioClip& clip) const {
  // A source already being destroyed no longer blocks its clip.
  for (const engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>())
    if (!source->IsDestroying() && source->clip == clip) return true;
  return false;
}

bool SoundController::IsSoundEnabled(engine::World& world) {
  return engine::PrefsOf(world).GetInt(kSoundEnabledKey, 1) != 0;
}

// Works without a controller in the world too: the choice is stored and the mixer set, and a
// controller waking later reads it.
void SoundController::SetSoundEnabled(engine::World& world, bool on) {
  engine::PrefsOf(world).SetInt(kSoundEnabledKey, on ? 1 : 0);
  engine::AudioOf(world).SetMuted(!on);
  if (SoundController* controller = Instance(world)) controller->SwitchSound(on);
}

}  // namespace game
