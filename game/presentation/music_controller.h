#pragma once
// MusicController: the music — one loop on the start screen, a quieter one
// during a run — crossfading as the session starts and ends. Both sources are
// on the mixer's Music bus, so the player's music volume governs them and a
// pause leaves them playing (the pause screen is not silent). Fades run on
// the real clock.
//
// The loops are made only for someone to hear: from the second frame on, once
// the mix goes to a device other than the dummy driver, with the sound and the
// music volume on (so a headless run, the simulator or a muted game never
// makes them). On the sound card's clock a worker thread makes them and the
// music begins on the frame they are ready, so making them (some 20 ms) holds
// back no frame; a captured mix makes them on that frame, to stay the same from
// run to run. The sources are named in content without clips.
//   {"type": "MusicController", "menuMusic": "Music/Menu", "raceMusic": "Music/Race"}
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace game {

class MusicController final : public Singleton<MusicController> {
 public:
  // --- Content
  engine::Ref<engine::AudioSource> menuMusic;  // looped, on the Music bus
  engine::Ref<engine::AudioSource> raceMusic;  // looped, on the Music bus
  std::string menuClip = "music_menu";         // clip names (clip_library.h)
  std::string raceClip = "music_race";
  float menuVolume = 0.8f;
  float raceVolume = 0.45f;
  float fadeSeconds = 1.2f;  // a full fade from silence

  // --- State
  bool racing() const { return _racing; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;   // follows the session
  void Update() override;  // begins both loops once heard (the menu one audible); the crossfade
  bool RunsWhilePaused() const override { return true; }

 private:
  bool ReadyToBegin();  // someone would hear the loops, and they are made or can be made on this frame
  void Begin();

  bool _racing = false;
  bool _begun = false;
};

}  // namespace game
