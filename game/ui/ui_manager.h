#pragma once
// UIManager: the scene singleton on the root canvas. Before its first frame it
// initialises the top-level elements (the canvas's direct children that carry
// a UIElement; deeper ones are reached through their parents' subUIElements or
// their own initOnStart) and makes every graphic under it that is not on a
// button object transparent to touches, so finger events reach the game
// unless a button is hit.
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "game/core/singleton.h"

namespace game {

class UIManager final : public Singleton<UIManager> {
 public:
  // --- State
  engine::Ref<engine::Canvas> mainCanvas;  // the canvas of this object, set before the first frame

  // --- Touch targets
  // Switches raycastTarget off on every graphic under this object (inactive ones
  // too) whose own object has no Button.
  void DisableRaycasters();

  // --- Lifecycle
  void Start() override;  // initialises the direct children's elements, finds the canvas, DisableRaycasters
  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
