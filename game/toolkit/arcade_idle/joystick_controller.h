#pragma once
// JoystickController: the on-screen stick of the arcade kit. It appears where
// a finger goes down, anywhere on the screen, follows the finger with its
// knob (never farther from the centre than `maximumRange` widths of the
// centre) and hides when the finger lifts. Movers listen to its events.
//
// The first finger down owns the stick: a second finger neither moves nor
// hides it, and freezes the knob until only one finger remains. Positions
// are screen pixels (bottom-left origin, y up); the centre and knob are
// canvas rectangles anchored at the canvas's bottom-left corner.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "engine/input/finger.h"
#include "engine/ui/rect_transform.h"
#include "game/core/singleton.h"

namespace game {

class JoystickController final : public Singleton<JoystickController> {
 public:
  // --- Content
  float maximumRange = 1.0f;                  // knob travel, in widths of `center`
  engine::Ref<engine::RectTransform> center;  // the stick's base
  engine::Ref<engine::RectTransform> knob;    // the part that follows the finger

  // --- State
  glm::vec2 joystickVector{0.0f};  // knob minus centre, screen pixels

  // --- Events
  engine::Event<glm::vec2> OnJoystickUpdate;  // joystickVector, on every drag update
  engine::Event<> OnJoystickStart;            // a finger went down
  engine::Event<> OnJoystickEnd;              // the finger lifted

  // --- Reading
  float Magnitude() const { return glm::length(joystickVector); }
  glm::vec3 Direction() const;  // (x, y, 0) of joystickVector, unit length; zero when it is (almost) zero
  float RangePixels() const;    // the farthest the knob goes from the centre

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // subscribes to the fingers and hides the stick

 private:
  void FingerDown(const engine::Finger& finger);
  void FingerUpdate(const engine::Finger& finger);
  void FingerUp(const engine::Finger& finger);
  void Show(bool shown);
  void Place(engine::RectTransform& rect, glm::vec2 screen);  // at a screen point

  glm::vec2 _centerScreen{0.0f};  // where the centre sits, pixels
  std::optional<int> _finger;     // the finger that owns the stick while it is shown
};

}  // namespace game
