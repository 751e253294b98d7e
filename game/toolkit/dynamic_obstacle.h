#pragma once
// DynamicObstacle: keeps an object moving as a level's hazard.
//   Movement  back and forth along `movementAxis` over `movementDistance`
//             metres around where it started, a sine of game time at
//             `movementSpeed` radians per second (`movementRatio` 0..1 says where)
//   Rotation  around a centre `orbitDistance` metres away along
//             `orbitDirection`, in the plane across the world's forward axis:
//             spinning at `rotateSpeed` degrees per second (the other way when
//             `reversed`), or with `pingPong` swinging through `rotateAngle`
//             degrees at `rotateSpeed` radians per second, starting at `angle`
// With `lookAtOrbit` the object's up direction points at the centre.
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/data/enum_names.h"

namespace game {

enum class ObstacleMotion { Movement = 0, Rotation = 1 };
enum class MotionSpace { World = 0, Self = 1 };

class DynamicObstacle final : public engine::Component {
 public:
  // --- Content
  ObstacleMotion movementType = ObstacleMotion::Movement;
  bool reversed = false;
  float movementDistance = 10.0f;  // m, the whole path
  float movementSpeed = 3.0f;      // rad/s of the back-and-forth sine
  glm::vec3 movementAxis{1.0f, 0.0f, 0.0f};
  MotionSpace movementSpace = MotionSpace::World;
  float movementRatio = 0.0f;  // output: 0 at one end of the path, 1 at the other
  bool pingPong = false;
  glm::vec3 orbitDirection{0.0f, 1.0f, 0.0f};  // from the object to its centre
  float rotateAngle = 30.0f;                   // degrees of the whole swing
  float orbitDistance = 5.0f;                  // m
  float rotateSpeed = 1.0f;                    // deg/s spinning, rad/s swinging
  bool lookAtOrbit = false;
  float angle = 0.0f;  // degrees now (a swing's starting angle)

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;
  void Update() override;

 private:
  glm::vec3 _initialPosition{0.0f};
  glm::vec3 _orbitCenter{0.0f};
  float _timeOffset = 0.0f;
};

}  // namespace game

template <>
struct engine::EnumNames<game::ObstacleMotion> {
  static constexpr std::array names{std::pair{game::ObstacleMotion::Movement, "Movement"},
                                    std::pair{game::ObstacleMotion::Rotation, "Rotation"}};
};
template <>
struct engine::EnumNames<game::MotionSpace> {
  static constexpr std::array names{std::pair{game::MotionSpace::World, "World"},
                                    std::pair{game::MotionSpace::Self, "Self"}};
};
