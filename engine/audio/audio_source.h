#pragma once
// AudioSource: a component that plays sounds — its own clip (with pitch,
// volume and loop, started by Play or on Awake) and any number of one-shots
// on top (PlayOneShot), all through the World's AudioMixer.
//
// Volume and pitch are plain fields: set them any time (or tween the pitch
// with TweenPitch) and the next frame's mix follows. One-shots share the
// source's volume and pitch and always play to their end; Stop and Pause act
// on the clip only. Disabling the source stops its clip; destroying it
// silences its one-shots too.
//
// Every source plays on one bus of the mixer (its volume on top of the
// source's): Effects, which holds still while the world is paused (the car
// stops humming behind the pause screen), Music, and Interface (clicks),
// which play on through a pause.
//
// In content:
//   {"type": "AudioSource", "clip": "engine", "loop": true, "volume": 0.8}
//   {"type": "AudioSource", "clip": "music_menu", "loop": true, "bus": "Music"}
#include <array>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mix_core.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {

enum class AudioBus { Effects = 0, Music = 1, Interface = 2 };
inline constexpr int kAudioBusCount = 3;

class AudioSource final : public Component {
 public:
  // --- Settings
  AudioClip clip;            // what Play plays
  float volume = 1.0f;       // linear gain, 0..1
  float pitch = 1.0f;        // playback-rate factor: 2 is an octave up; negative reads as 0
  bool loop = false;         // the clip wraps seamlessly until stopped
  bool playOnAwake = false;  // Play as soon as the source wakes
  AudioBus bus = AudioBus::Effects;

  // --- The clip
  void Play();     // from its start, also when already playing
  void Stop();     // silent at once; a stopped clip starts over on the next Play
  void Pause();    // holds its place
  void UnPause();  // on from where it was held
  bool isPlaying() const { return _voice != 0 && !_paused; }  // sounding: started, not paused, not run out
  float time();                                               // seconds into the clip, 0 when not started

  // --- One-shots
  void PlayOneShot(const AudioClip& shot, float volumeScale = 1.0f);  // an empty clip plays nothing
  bool isPlayingOneShot() const { return !_shots.empty(); }

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioMixer;
  void VoiceEnded(VoiceId id);
  bool isPaused() const { return _paused; }

  VoiceId _voice = 0;  // the clip's voice; 0 when stopped or run out
  bool _paused = false;
  std::vector<VoiceId> _shots;
};

// Tweens the source's pitch (its target and owner are the source).
Tween TweenPitch(AudioSource& source, float to, float duration);

}  // namespace engine

template <>
struct engine::EnumNames<engine::AudioBus> {
  static constexpr std::array names{std::pair{engine::AudioBus::Effects, "Effects"},
                                    std::pair{engine::AudioBus::Music, "Music"},
                                    std::pair{engine::AudioBus::Interface, "Interface"}};
};
