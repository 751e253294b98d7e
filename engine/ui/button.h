#pragma once
// Button: the canvas element that takes touches.
//
// A finger that goes down inside the button's rectangle (its RectTransform)
// presses it, unless something drawn above takes the touch first; lifting the
// finger inside the rectangle again clicks it: `onClick` (calls set in
// content) runs, then `OnClicked` (for code). A finger that moves the touch
// layer's swipe distance away from where it went down, or is lifted outside,
// lets the button go without a click. A button that is not interactable
// (itself or through a CanvasGroup above it) still takes touches, so they do
// not reach the game, but never presses: a finger going down on it raises
// `OnRefused` instead, so the game can say why nothing happens.
//
// The target graphic (the first graphic on the object unless set) is drawn
// tinted: normalColor, pressedColor while held, disabledColor while not
// interactable. The tint multiplies the graphic's own colour when drawn and
// never changes it.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/data/scene_event.h"
#include "engine/ui/graphic.h"

namespace engine {

class Button final : public Component {
 public:
  // --- Settings (content fields)
  bool interactable = true;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Graphic> targetGraphic;  // empty: the first graphic on this object

  // --- Click
  SceneEvent onClick;  // content-configured calls
  Event<> OnClicked;   // after onClick
  Event<> OnRefused;   // a finger went down on the button while it was not interactable
  void Click();        // what a tap does: both run, when the button is interactable

  // --- State
  bool IsInteractable() const;  // interactable, enabled, active, and every CanvasGroup above allows it
  bool isPressed() const { return _pressed; }
  Graphic* TargetGraphic() const;
  glm::vec4 Tint(bool interactableNow) const;  // the colour the target graphic is multiplied by

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void Awake() override;      // adds a RectTransform when the object has none
  void OnDisable() override;  // a press in progress ends without a click

 private:
  friend class CanvasSystem;
  bool _pressed = false;
};

}  // namespace engine
