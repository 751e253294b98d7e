#pragma once
// WheelRotator: spins a wheel mesh by the distance it travelled, so the wheels
// turn with the car's speed without reading it.
//
// Every frame the wheel turns about its own x axis by distance / radius * 360
// degrees (one revolution per `radius` units, always forwards) and the position
// is remembered for the next frame. Put it on a pivot whose x axis is the axle,
// with the mesh as a child: a cylinder's own axis is its y.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class WheelRotator final : public engine::Component {
 public:
  // --- Content
  float radius = 0.35f;  // units travelled per revolution

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;   // remembers where the wheel stands
  void Update() override;  // turns it by the distance since

 private:
  glm::vec3 _previousPosition{0.0f};  // world position at the last frame
};

}  // namespace game
