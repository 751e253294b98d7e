#pragma once
// SpeedDebugger: measures how fast its object moves (world units per second)
// and shows the number on the debug overlay at the object's place on screen:
// two decimals, white, 20 pixels, in a 100 x 100 box hanging below and right
// of that point. Being on an object brings the overlay up, --debug or not.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class SpeedDebugger final : public engine::Component {
 public:
  static constexpr float kLabelSize = 100.0f;     // overlay units, both sides of the box
  static constexpr float kLabelFontSize = 20.0f;  // pixels

  float speed() const { return _speed; }
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  glm::vec3 _previousPosition{0.0f};
  float _speed = 0.0f;  // world units per second over the last frame
};

// TimeGod: holds the game's time scale at `timeScale` (it undoes a freeze within a frame).
class TimeGod final : public engine::Component {
 public:
  float timeScale = 1.0f;     // 0…1
  float tolerance = 0.0001f;  // differences this small are left alone
  void Reflect(engine::Reflector& r) override;
  void Update() override;
};

}  // namespace game
