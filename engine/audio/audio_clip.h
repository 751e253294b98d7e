#pragma once
// AudioClip: a sound to play — mono samples at their own rate — held by
// a cheap shared handle, so fields, sources and the mixer's voices can all
// keep the same clip without copying it. Two handles are equal when they hold
// the same clip.
//
// The game's clips are synthesized (clip_library.h) and named in content by
// their name: "engineSound": "engine". An empty text or null is no clip; an
// unknown name is a content error that lists the known ones.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/data/reflector.h"

namespace engine {

// The samples of one clip; immutable once made. The synthesized clips keep
// 16-bit PCM, as a sound file holds them, which halves their memory: each
// voice mixes within half a 16-bit step of its float source. Floats are for
// clips made in code (tests, tools) that want them exactly.
struct ClipData {
  std::string name;
  int sampleRate = 48000;           // samples per second
  std::vector<float> samples;       // mono, -1..1; empty when the clip is held as pcm16
  std::vector<std::int16_t> pcm16;  // mono, kClipFullScale is 1.0
  std::size_t size() const { return samples.empty() ? pcm16.size() : samples.size(); }
};

inline constexpr float kClipFullScale = 32768.0f;
// Float samples (-1..1, clamped beyond) to the nearest 16-bit steps.
std::vector<std::int16_t> QuantizeSamples(std::span<const float> samples);

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const ClipData> data) : _data(std::move(data)) {}
  // A clip of the given samples (tests, tools); `pcm16` keeps them as 16-bit steps.
  static AudioClip Make(std::string name, int sampleRate, std::vector<float> samples, bool pcm16 = false);

  // --- Reading
  explicit operator bool() const { return sampleCount() > 0; }
  const std::string& name() const;
  int sampleRate() const { return _data ? _data->sampleRate : 0; }
  std::size_t sampleCount() const { return _data ? _data->size() : 0; }
  float sample(std::size_t index) const;        // -1..1, whichever way the clip is held
  std::span<const float> samples() const;       // empty for a 16-bit clip
  std::span<const std::int16_t> pcm16() const;  // empty for a float clip
  float length() const;                         // seconds at pitch 1
  const std::shared_ptr<const ClipData>& data() const { return _data; }

  bool operator==(const AudioClip& other) const { return _data == other._data; }

 private:
  std::shared_ptr<const ClipData> _data;
};

template <>
struct Codec<AudioClip> {
  static void Read(const Json& j, AudioClip& v, ReadContext& ctx);
  static Json Write(const AudioClip& v, WriteContext&);
};
template <>
struct FieldTypeFor<AudioClip> {
  static const FieldType& Get();
};

}  // namespace engine
