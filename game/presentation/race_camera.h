#pragma once
// RaceCamera: a simple chase camera for the main camera. It rides behind and
// above the car during the race and, once the driver is thrown, swings out to
// the side so the flight reads as distance along the strip. Motion is damped
// on game time, so it freezes with the game.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class RaceCamera final : public engine::Component {
 public:
  glm::vec3 carOffset{0.0f, 3.2f, -7.5f};     // metres from the car: behind and above
  glm::vec3 carLookAhead{0.0f, 1.0f, 8.0f};   // where it looks, from the car
  glm::vec3 driverOffset{10.0f, 2.5f, -7.0f};  // metres from the flying driver: to the side and behind
  glm::vec3 driverLookAhead{0.0f, 0.0f, 4.0f};
  float damping = 6.0f;  // per second: how quickly it catches up (higher is stiffer)

  void Reflect(engine::Reflector& r) override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool Target(glm::vec3& position, glm::vec3& lookAt) const;  // false when there is nothing to film
  glm::vec3 _lookAt{0.0f};
};

}  // namespace game
