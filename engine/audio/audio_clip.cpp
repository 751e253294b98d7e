/*
 * Holds a sound as floats or as 16-bit steps behind a shared, immutable handle, and hides from
 * most readers which of the two it is. Make fills one of the two sample vectors, and sample and
 * size choose by whether the float one is empty. The codec writes a clip to content as its name
 * and looks that name up in the clip library when reading.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/data/codecs.h"

namespace engine {
namespace {
const std::string kNoName;
}  // namespace

std::vector<std::int16_t> QuantizeSamples(std::span<const float> samples) {
  std::vector<std::int16_t> out(samples.size());
  // Rounds first and clamps after, because the 16-bit range is lopsided: 0.5 gives 16384 and -1.0
  // gives -32768, but 1.0 gives 32768, which does not fit and becomes 32767.
  std::transform(samples.begin(), samples.end(), out.begin(), [](float v) {
    return static_cast<std::int16_t>(std::clamp(std::lround(v * kClipFullScale), -32768L, 32767L));
  });
  return out;
}

AudioClip AudioClip::Make(std::string name, int sampleRate, std::vector<float> samples, bool pcm16) {
  ClipData data{std::move(name), sampleRate, {}, {}};
  if (pcm16)
    data.pcm16 = QuantizeSamples(samples);
  else
    data.samples = std::move(samples);
  return AudioClip(std::make_shared<const ClipData>(std::move(data)));
}

const std::string& AudioClip::name() const {
  return _data ? _data->name : kNoName;
}

// Checks nothing: the handle must hold a clip and index must be below sampleCount(). A 16-bit step
// of 16384 reads as 0.5.
float AudioClip::sample(std::size_t index) const {
  return _data->samples.empty() ? static_cast<float>(_data->pcm16[index]) / kClipFullScale
                                : _data->samples[index];
}

std::span<const float> AudioClip::samples() const {
  return _data ? std::span<const float>(_data->samples) : std::span<const float>();
}

std::span<const std::int16_t> AudioClip::pcm16() const {
  return _data ? std::span<const std::int16_t>(_data->pcm16) : std::span<const std::int16_t>();
}

float AudioClip::length() const {
  return _data && _data->sampleRate > 0
             ? static_cast<float>(_data->size()) / static_cast<float>(_data->sampleRate)
             : 0.0f;
}

void Codec<AudioClip>::Read(const Json& j, AudioClip& v, ReadContext& ctx) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    v = {};
    return;
  }
  if (!j.is_string()) {
    ctx.Error("expected a clip name, got " + codec_detail::TypeOf(j));
    return;
  }
  v = FindClip(j.get<std::string>());
  if (v) return;
  std::string known;
  for (std::string_view n : ClipNames()) (known += known.empty() ? "" : ", ") += n;
  ctx.Error("no clip named \"" + j.get<std::string>() + "\" (one of " + known + ")");
}

Json Codec<AudioClip>::Write(const AudioClip& v, WriteContext&) {
  return v ? Json(v.name()) : Json();
}

const FieldType& FieldTypeFor<AudioClip>::Get() {
  return CodecFieldType<AudioClip>();
}

}  // namespace engine
