#pragma once
// MusicController: the music — one loop on the start screen, a quieter one
// during a run — crossfading as the session starts and ends. Both sources are
// on the mixer's Music bus, so the player's music volume governs them and a
// pause leaves them playing (the pause screen is not silent). Fades run on
// the real clock.
//   {"type": "MusicController", "menuMusic": "Music/Menu", "raceMusic": "Music/Race"}
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace game {

class MusicController final : public Singleton<MusicController> {
 public:
  // --- Content
  engine::Ref<engine::AudioSource> menuMusic;  // looped, on the Music bus
  engine::Ref<engine::AudioSource> raceMusic;  // looped, on the Music bus
  float menuVolume = 0.8f;
  float raceVolume = 0.45f;
  float fadeSeconds = 1.2f;  // a full fade from silence

  // --- State
  bool racing() const { return _racing; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;   // starts both loops, the menu one audible
  void Update() override;  // the crossfade
  bool RunsWhilePaused() const override { return true; }

 private:
  bool _racing = false;
};

}  // namespace game
