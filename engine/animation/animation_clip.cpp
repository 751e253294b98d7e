#include "engine/animation/animation_clip.h"

#include "engine/data/reflector.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TrackKey::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("value", value);
}

void AnimationTrack::Reflect(Reflector& r) {
  r.Field("path", path);
  r.Field("property", property);
  r.Field("keys", keys);
}

glm::vec3 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key later than `time`; the keys are few, a binary search keeps long tracks cheap too.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TrackKey& k) { return t < k.time; });
  const TrackKey& a = *(next - 1);
  const TrackKey& b = *next;
  const float u = (time - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * u;
}

float AnimationClip::ClipTime(float time) const {
  if (_length <= 0.0f) return 0.0f;
  if (!loop) return std::clamp(time, 0.0f, _length);
  const float wrapped = std::fmod(time, _length);
  return wrapped < 0.0f ? wrapped + _length : wrapped;
}

void AnimationClip::Reflect(Reflector& r) {
  r.Field("loop", loop);
  r.Field("tracks", tracks);
  if (r.mode() != Reflector::Mode::Read) return;
  _length = 0.0f;
  for (const AnimationTrack& track : tracks) {
    if (track.keys.empty()) r.Error("tracks: the track of \"" + track.path + "\" has no keys");
    for (std::size_t i = 1; i < track.keys.size(); ++i)
      if (!(track.keys[i].time > track.keys[i - 1].time))
        r.Error("tracks: the keys of \"" + track.path + "\" are not in increasing time");
    if (!track.keys.empty()) _length = std::max(_length, track.keys.back().time);
  }
}

// Written out rather than built from three axis turns: a turn about one axis then comes out exactly as
// that axis's quaternion, so an animated lean equals the same lean set in code, bit for bit.
glm::quat RotationFromEuler(const glm::vec3& degrees) {
  const glm::vec3 half = glm::radians(degrees) * 0.5f;
  const glm::vec3 c = glm::cos(half);
  const glm::vec3 s = glm::sin(half);
  return {c.x * c.y * c.z + s.x * s.y * s.z,   // w
          s.x * c.y * c.z + c.x * s.y * s.z,   // x
          c.x * s.y * c.z - s.x * c.y * s.z,   // y
          c.x * c.y * s.z - s.x * s.y * c.z};  // z
}

}  // namespace engine
