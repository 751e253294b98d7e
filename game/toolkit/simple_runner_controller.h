#pragma once
// SimpleRunnerController: a runner game's character that moves forward by
// itself while the player steers it sideways by dragging. Each frame a finger
// moves across the screen, the character moves along `Right` by its movement
// in pixels x `sensitivity` x the frame time (so `sensitivity` is metres per
// pixel per second), kept on a strip `movementRange` wide about 0; with
// `Rotate` it also leans (turns about its own up axis) into the move, up to
// `maxRotationAngle`, and the lean eases back to 0 by itself.
//
// Forward is the world's +z (`World` space) or its own forward when created
// (`Self`). In `Transform` mode it is moved by its Transform every frame; in
// `Physic` mode through its rigid body, once per physics step. Either way it
// moves only while a level is being played (a scene without a game controller,
// such as a toolkit sample, always is). Pause stops the forward run; steering
// goes on.
#include <array>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/reflector.h"
#include "engine/input/finger.h"
#include "engine/physics/rigidbody.h"
#include "game/toolkit/dynamic_obstacle.h"

namespace game {

enum class UpdateMethods { Transform = 0, Physic = 1 };
enum class RotationMethods { Disabled = 0, Rotate = 1 };

class SimpleRunnerController final : public engine::Component {
 public:
  // --- Content: movement
  float movementRange = 2.0f;  // m, the strip's width about 0
  float sensitivity = 1.0f;    // m sideways per pixel of finger movement per second
  MotionSpace movementSpace = MotionSpace::World;
  UpdateMethods updateMethod = UpdateMethods::Transform;
  bool clampMaxInput = false;       // take at most maxInputDistance pixels a frame
  float movementSpeed = 2.0f;       // m/s forward
  float maxInputDistance = 100.0f;  // pixels

  // --- Content: leaning into turns
  RotationMethods rotationMethod = RotationMethods::Disabled;
  float maxRotationAngle = 70.0f;     // degrees, 0 .. 90
  float rotationSensitivity = 1.0f;   // degrees per metre of sideways movement per second
  float rotationDeceleration = 1.0f;  // degrees per second back towards 0
  float currentRotationAngle = 0.0f;  // degrees of lean now

  // --- Use
  void Pause() { _paused = true; }
  void Continue() { _paused = false; }
  bool paused() const { return _paused; }
  void ChangeRotation(float delta);              // adds to the lean, within the limit
  void MoveToPosition(const glm::vec3& aimPos);  // through the body in Physic mode

  // --- Derived
  glm::vec3 Forward() const;
  glm::vec3 Right() const;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // its forward direction and rotation
  void Start() override;  // listens to fingers; the body in Physic mode
  void Update() override;
  void FixedUpdate() override;

 private:
  void OnFingerUpdate(const engine::Finger& finger);
  void Step(float dt);  // forward run and lean
  float deltaTime() const;
  bool IsGameStarted() const;
  bool IsTransformRotation() const { return rotationMethod == RotationMethods::Rotate; }

  glm::vec3 _initialForward{0.0f, 0.0f, 1.0f};
  glm::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool _paused = false;
  engine::Rigidbody* _rigidbody = nullptr;
};

}  // namespace game

template <>
struct engine::EnumNames<game::UpdateMethods> {
  static constexpr std::array names{std::pair{game::UpdateMethods::Transform, "Transform"},
                                    std::pair{game::UpdateMethods::Physic, "Physic"}};
};
template <>
struct engine::EnumNames<game::RotationMethods> {
  static constexpr std::array names{std::pair{game::RotationMethods::Disabled, "Disabled"},
                                    std::pair{game::RotationMethods::Rotate, "Rotate"}};
};
