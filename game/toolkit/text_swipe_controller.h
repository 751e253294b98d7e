#pragma once
// TextSwipeController: slides a UI element (usually a caption) in from a
// screen edge to where it was placed, or out from there to an edge. The
// direction names the way the element moves: swiping in to the Left enters
// from beyond the right edge. Swiping out ends `offset` canvas units beyond
// the edge, then hides the object and puts it back at its own place, ready
// for the next swipe in.
//
// Meant for elements anchored at the canvas's centre; edges are half the
// canvas's size (in whole units) away from it.
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/data/reflector.h"
#include "engine/ui/rect_transform.h"

namespace game {

enum class SwipeDirections { Left = 0, Right = 1, Up = 2, Down = 3 };

class TextSwipeController final : public engine::Component {
 public:
  // --- Content
  float swipeSpeed = 1.0f;  // swipes per second: one takes 1 / swipeSpeed seconds
  float offset = 10.0f;     // canvas units beyond the edge where it starts or ends
  bool swipeIn = true;      // in to its place, or out to an edge
  SwipeDirections swipdeDirection = SwipeDirections::Left;

  // --- Use
  void Swipe();
  void SetAnchorPosition(glm::vec2 pos);
  void ResetPosition();  // back to where it was placed

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // remembers where it was placed

 private:
  glm::vec2 HalfCanvas() const;                  // whole canvas units
  glm::vec2 Beyond(SwipeDirections edge) const;  // `offset` past that edge, level with its own place

  glm::vec3 _originalPosition{0.0f};
  engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace game

template <>
struct engine::EnumNames<game::SwipeDirections> {
  static constexpr std::array names{
      std::pair{game::SwipeDirections::Left, "Left"}, std::pair{game::SwipeDirections::Right, "Right"},
      std::pair{game::SwipeDirections::Up, "Up"}, std::pair{game::SwipeDirections::Down, "Down"}};
};
