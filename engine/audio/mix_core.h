#pragma once
// MixCore: the sample-level mixer — the voices that are sounding and the sum
// of them into interleaved stereo floats. It knows nothing of Worlds, sources
// or threads: AudioMixer owns one and guards it (the device's audio thread
// renders while the game thread changes voices between renders).
//
// A voice plays one clip from its start, `pitch` times its own rate (linear
// interpolation between samples; 2 is an octave up, 0 holds it), at `volume`.
// A looping voice wraps from its last sample back to its first with no gap;
// any other voice ends after its last sample and is reported by TakeEnded.
// Volume changes (the voice's and the master's) ramp over one render, so
// neither a mute nor a fade clicks. Render never allocates.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0 is no voice

struct VoiceSettings {
  float volume = 1.0f;  // linear gain, 0..1 (higher is allowed and louder)
  float pitch = 1.0f;   // playback-rate factor; negative reads as 0
  bool loop = false;
  bool paused = false;  // holds its place, silent
};

class MixCore {
 public:
  explicit MixCore(int outputRate = 48000);

  // --- Output
  int outputRate() const { return _outputRate; }
  void SetOutputRate(int rate);  // voices keep their places (in clip samples)
  float masterVolume = 1.0f;     // linear gain on the sum
  bool muted = false;            // silence without stopping anything

  // --- Voices (ids are chosen by the caller and must be unique among live voices)
  void Start(VoiceId id, const AudioClip& clip, const VoiceSettings& settings);
  void Set(VoiceId id, const VoiceSettings& settings);  // no effect on an unknown id
  void Stop(VoiceId id);                                // ends it at once, silently; not reported
  bool IsActive(VoiceId id) const;                      // started, not stopped, not ended
  double Position(VoiceId id) const;                    // seconds into its clip; 0 for an unknown id
  std::size_t voiceCount() const { return _voices.size(); }

  // --- Rendering
  // Writes `frames` stereo frames (2 * frames floats, overwritten, clamped to -1..1)
  // and moves every voice on; with `out` null the voices only move on (nobody listens).
  void Render(float* out, int frames);
  // The voices that ran out since the last call, removed from the mix; the list is reused.
  const std::vector<VoiceId>& TakeEnded();

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClip clip;
    VoiceSettings settings;
    double position = 0.0;  // in clip samples
    float gain = 0.0f;      // applied at the end of the last render; ramps towards settings.volume
    bool started = false;   // has rendered once: the first render starts at full gain
    bool ended = false;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void Mix(Voice& voice, float* out, int frames);
  // Adds one voice's frames read from float or 16-bit samples (times `scale`).
  template <typename Sample>
  static void MixSamples(Voice& voice, std::span<const Sample> s, float scale, double step, float gain,
                         float gainStep, float* out, int frames);
  void Advance(Voice& voice, int frames);

  int _outputRate = 48000;
  float _masterGain = 1.0f;  // applied at the end of the last render
  std::vector<Voice> _voices;
  std::vector<VoiceId> _ended;
};

}  // namespace engine
