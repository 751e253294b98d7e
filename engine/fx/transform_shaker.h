#pragma once
// TransformShaker: a decaying tremble of an object's local position, laid on
// top of whatever moves the object (a chase camera, a tween, nothing).
//
// Each frame it takes back in Update the offset it laid on in the previous
// LateUpdate, and lays this frame's on in its own LateUpdate. ShakerOf adds it
// to an object on first use, so it runs after the components already there
// (a camera's follow code) and its offset is the last word of the frame.
// Overlapping shakes add up; each fades linearly to nothing over its duration.
// The tremble is a fixed mix of sine waves, so runs stay deterministic.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class TransformShaker final : public Component {
 public:
  // --- Actions
  void Shake(float amplitude, float duration, bool realTime = false);  // units, seconds
  bool isShaking() const { return !_shakes.empty(); }

  // --- Lifecycle
  void Update() override;      // takes back the last offset
  void LateUpdate() override;  // lays on this frame's
  void OnDisable() override;   // leaves the object where it belongs

 private:
  struct Active {
    float amplitude = 0.0f;  // units at the start
    float duration = 0.0f;   // seconds
    double start = 0.0;      // on its own clock
    bool realTime = false;
  };
  void TakeBack();
  double Now(bool realTime) const;

  std::vector<Active> _shakes;
  glm::vec3 _applied{0.0f};  // offset laid on in the last LateUpdate
};

// The object's shaker, added when it has none.
TransformShaker& ShakerOf(GameObject& go);

}  // namespace engine
