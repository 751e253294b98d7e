#include "engine/audio/audio_clip.h"

#include "engine/audio/clip_library.h"
#include "engine/data/codecs.h"

namespace engine {
namespace {
const std::string kNoName;
}  // namespace

AudioClip AudioClip::Make(std::string name, int sampleRate, std::vector<float> samples) {
  return AudioClip(
      std::make_shared<const ClipData>(ClipData{std::move(name), sampleRate, std::move(samples)}));
}

const std::string& AudioClip::name() const {
  return _data ? _data->name : kNoName;
}

std::span<const float> AudioClip::samples() const {
  return _data ? std::span<const float>(_data->samples) : std::span<const float>();
}

float AudioClip::length() const {
  return _data && _data->sampleRate > 0
             ? static_cast<float>(_data->samples.size()) / static_cast<float>(_data->sampleRate)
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
