/*
 * Shakes an object by adding a summed, fading offset to its local position in LateUpdate and
 * removing it in the next Update, so game code in between works from the unshaken position. Shakes
 * overlap freely, each on its own clock.
 */
#include "engine/fx/transform_shaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

void TransformShaker::Shake(float amplitude, float duration, bool realTime) {
  if (amplitude <= 0.0f || duration <= 0.0f) return;
  _shakes.push_back({amplitude, duration, Now(realTime), realTime});
}

void TransformShaker::Update() {
  TakeBack();
}

void TransformShaker::LateUpdate() {
  // Does nothing after an Update, which leaves the applied offset at zero; otherwise it keeps
  // offsets from piling up.
  TakeBack();
  glm::vec3 offset{0.0f};
  for (const Active& shake : _shakes) {
    const auto t = static_cast<float>(Now(shake.realTime) - shake.start);
    // Linear fade: amplitude 0.2 over 0.4 seconds peaks at 0.15 after 0.1 seconds.
    const float fade = std::max(0.0f, 1.0f - t / shake.duration);
    constexpr float kTwoPi = 6.2831853f;
    // Unrelated frequencies, so the path never settles into a visible loop.
    offset += shake.amplitude * fade *
              glm::vec3(std::sin(kTwoPi * 11.0f * t), std::sin(kTwoPi * 8.3f * t + 1.1f),
                        0.5f * std::sin(kTwoPi * 6.1f * t + 2.3f));
  }
  std::erase_if(_shakes, [this](const Active& s) { return Now(s.realTime) - s.start >= s.duration; });
  transform().SetLocalPosition(transform().localPosition() + offset);
  _applied = offset;
}

void TransformShaker::OnDisable() {
  TakeBack();
  _shakes.clear();
}

void TransformShaker::TakeBack() {
  // Subtracting, instead of restoring a saved position, preserves relative moves made meanwhile.
  transform().SetLocalPosition(transform().localPosition() - _applied);
  _applied = glm::vec3(0.0f);
}

double TransformShaker::Now(bool realTime) const {
  return realTime ? world().time.unscaledTimeExact() : world().time.timeExact();
}

TransformShaker& ShakerOf(GameObject& go) {
  if (auto* shaker = go.GetComponent<TransformShaker>()) return *shaker;
  return go.AddComponent<TransformShaker>();
}

}  // namespace engine
