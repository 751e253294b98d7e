#pragma once
// AudioClip: a sound to play — mono float samples at their own rate — held by
// a cheap shared handle, so fields, sources and the mixer's voices can all
// keep the same clip without copying it. Two handles are equal when they hold
// the same clip.
//
// The game's clips are synthesized (clip_library.h) and named in content by
// their name: "engineSound": "engine". An empty text or null is no clip; an
// unknown name is a content error that lists the known ones.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/data/reflector.h"

namespace engine {

// The samples of one clip; immutable once made.
struct ClipData {
  std::string name;
  int sampleRate = 48000;      // samples per second
  std::vector<float> samples;  // mono, -1..1
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const ClipData> data) : _data(std::move(data)) {}
  // A clip of the given samples (tests, tools).
  static AudioClip Make(std::string name, int sampleRate, std::vector<float> samples);

  // --- Reading
  explicit operator bool() const { return _data && !_data->samples.empty(); }
  const std::string& name() const;
  int sampleRate() const { return _data ? _data->sampleRate : 0; }
  std::span<const float> samples() const;
  float length() const;  // seconds at pitch 1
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
