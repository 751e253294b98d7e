#pragma once
// AnimationClip: keyframed motion of the local transforms of an object's
// hierarchy, a data asset (`*.asset.json`, type "AnimationClip"):
//
//   {"type": "AnimationClip", "loop": true,
//    "tracks": [{"path": "Body/ArmL", "property": "rotation",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-150, 0, 0]}]}]}
//
// A track names an object by its path below the animated object ("" is the
// object itself) and one of its local position, rotation (Euler degrees, the
// engine's z, x, then y order) or scale. Values between keys are linear, each
// Euler angle on its own, so a designer's 0 -> 270 turns three quarters the
// long way round as written. Before the first key a track holds the first
// value, after the last key the last. The clip lasts until its latest key; a
// looping clip starts over there.
//
// Reading checks what sampling relies on: keys in increasing time, at least
// one key per track.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/asset.h"
#include "engine/data/enum_names.h"

namespace engine {

enum class AnimatedProperty { Position = 0, Rotation = 1, Scale = 2 };

template <>
struct EnumNames<AnimatedProperty> {
  static constexpr std::array names{std::pair{AnimatedProperty::Position, "position"},
                                    std::pair{AnimatedProperty::Rotation, "rotation"},
                                    std::pair{AnimatedProperty::Scale, "scale"}};
};

struct TrackKey {
  float time = 0.0f;      // seconds from the clip's start
  glm::vec3 value{0.0f};  // metres, Euler degrees or scale factors
  void Reflect(Reflector& r);
};

struct AnimationTrack {
  std::string path;  // below the animated object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::Rotation;
  std::vector<TrackKey> keys;  // increasing time
  void Reflect(Reflector& r);

  glm::vec3 Sample(float time) const;  // raw value at `time` (clamped to the keys)
};

class AnimationClip final : public Asset {
 public:
  // --- Content
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  // --- Reading the motion
  float length() const { return _length; }  // seconds: the latest key
  // Where `time` falls in the clip: wrapped for a looping clip, clamped otherwise.
  float ClipTime(float time) const;

  void Reflect(Reflector& r) override;  // also validates the keys and measures the length

 private:
  float _length = 0.0f;
};

// A rotation track's Euler degrees as a rotation, in the engine's z, x, then y order.
glm::quat RotationFromEuler(const glm::vec3& degrees);

}  // namespace engine
