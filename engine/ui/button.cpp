/*
 * Decides whether a button may be clicked, runs the click and picks the tint. Click notifies in a
 * fixed order: content calls, then code listeners, then the canvas system's event for any button.
 */
#include "engine/ui/button.h"

#include "engine/data/reflector.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the button's own transform, so a group on the same object counts too. One enabled
  // group that refuses is enough; disabled groups have no say.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

void Button::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
  OnClicked.Invoke();
  CanvasSystemOf(world()).OnAnyButtonClicked.Invoke(*this);
}

Graphic* Button::TargetGraphic() const {
  return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

glm::vec4 Button::Tint(bool interactableNow) const {
  // Disabled wins over pressed, so a held button that stops being interactable shows
  // disabledColor.
  if (!interactableNow) return disabledColor.vec();
  return (_pressed ? pressedColor : normalColor).vec();
}

void Button::Reflect(Reflector& r) {
  r.Field("interactable", interactable);
  r.Field("normalColor", normalColor);
  r.Field("pressedColor", pressedColor);
  r.Field("disabledColor", disabledColor);
  r.Field("targetGraphic", targetGraphic);
  r.Field("onClick", onClick);
  r.Method("Click", &Button::Click);
}

void Button::Awake() {
  EnsureRectTransform(gameObject());
}

void Button::OnDisable() {
  _pressed = false;
}

}  // namespace engine
