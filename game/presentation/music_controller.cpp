/*
 * Crossfades two looping music tracks, one for the menu and one for the race. Game events only
 * flip a flag; Update turns it into target volumes and moves both sources towards them. Playback
 * waits until the mixer can be heard and, outside the game clock, until both clips are ready.
 * After that both loops keep running, and a track faded to zero is silent but not stopped.
 */
#include "game/presentation/music_controller.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_library.h"
#include "engine/data/reflector.h"
#include "game/core/game_controller.h"

namespace game {
namespace {

// One step of a fade towards `target` at a full range per `seconds`.
void FadeTowards(engine::AudioSource& source, float target, float seconds, float dt) {
  // A 2 s fade with a 0.5 s frame moves the volume by 0.25, and min or max stops it at the target.
  // A duration of zero gives a step of 1, enough to cross the whole 0 to 1 range at once.
  const float step = seconds > 0.0f ? dt / seconds : 1.0f;
  source.volume = source.volume < target ? std::min(target, source.volume + step)
                                         : std::max(target, source.volume - step);
}

}  // namespace

void MusicController::Reflect(engine::Reflector& r) {
  r.Field("menuMusic", menuMusic);
  r.Field("raceMusic", raceMusic);
  r.Field("menuClip", menuClip);
  r.Field("raceClip", raceClip);
  r.Field("menuVolume", menuVolume);
  r.Field("raceVolume", raceVolume);
  r.Field("fadeSeconds", fadeSeconds);
}

void MusicController::Start() {
  if (GameController* session = GameController::Instance(world())) {
    Listen(session->OnGameStarted, [this] { _racing = true; });
    Listen(session->OnGameLost, [this] { _racing = false; });
    Listen(session->OnGameWin, [this] { _racing = false; });
    // Catches a game that had already started before the subscription, whose event would not be
    // heard here.
    _racing = session->IsGameStarted();
  }
}

void MusicController::Begin() {
  // Set before the clips are looked up, so a missing clip is logged once and not retried every
  // frame.
  _begun = true;
  const auto begin = [this](engine::AudioSource* source, const std::string& clip, float volume) {
    if (!source) return;
    source->clip = engine::FindClip(clip);
    if (!source->clip) LogError("AUDIO", "no music clip named \"" + clip + "\"");
    source->loop = true;
    source->bus = engine::AudioBus::Music;
    source->volume = volume;
    source->Play();
  };
  // The track that fits the current state starts at full level and the other at zero, so no fade
  // is heard at the beginning.
  begin(menuMusic.get(), menuClip, _racing ? 0.0f : menuVolume);
  begin(raceMusic.get(), raceClip, _racing ? raceVolume : 0.0f);
}

// Called every frame until it returns true. Clips are requested only after the mixer tests pass,
// so muted or silent music does not ask for them.
bool MusicController::ReadyToBegin() {
  if (world().frameCount() < 2) return false;
  const engine::AudioMixer& mixer = engine::AudioOf(world());
  if (!mixer.listened() || mixer.muted() || mixer.busVolume(engine::AudioBus::Music) <= 0.0f) return false;
  // A captured mix (the game clock) must not hang on a thread's timing: its loops are made on this frame.
  if (mixer.device()->clock() == engine::AudioClock::Game) return true;
  engine::PrepareClip(menuClip);
  engine::PrepareClip(raceClip);
  return engine::IsClipReady(menuClip) && engine::IsClipReady(raceClip);
}

void MusicController::Update() {
  if (!_begun) {
    if (ReadyToBegin()) Begin();
    return;
  }
  // Unscaled time keeps the fade at its set length when the game clock is slowed or frozen.
  const float dt = world().time.unscaledDeltaTime();
  if (menuMusic) FadeTowards(*menuMusic, _racing ? 0.0f : menuVolume, fadeSeconds, dt);
  if (raceMusic) FadeTowards(*raceMusic, _racing ? raceVolume : 0.0f, fadeSeconds, dt);
}

}  // namespace game
