/*
 * Carries a tree of UI elements from first initialisation through showing and hiding. Initialize
 * and SetActive each deal with the nested elements first and then with this element's own
 * uiObjects. The isInitialized flag gates both: it lets the base steps through once and holds
 * SetActive back until they have run.
 */
#include "game/ui/ui_element.h"

#include "engine/data/reflector.h"
#include "game/core/game_controller.h"
#include "game/core/level_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

void UIElement::Start() {
  if (initOnStart) Initialize();
  // Shows nothing unless Initialize has already run, here or from outside, because SetActive
  // returns early without it.
  if (activateOnStart) SetActive(true);
}

void UIElement::Initialize() {
  if (isInitialized) return;
  // Set before the nested calls, so a list that leads back to this element ends at the check above
  // instead of recursing.
  isInitialized = true;
  _uiManager = UIManager::Request(world());
  GameController = game::GameController::Request(world());
  _levelManager = LevelManager::Request(world());
  // The element's own object stays active even when hidden; only the uiObjects are switched off.
  gameObject().SetActive(true);
  for (const engine::Ref<UIElement>& element : subUIElements)
    if (element) element->Initialize();
  for (const engine::Ref<engine::RectTransform>& object : uiObjects)
    if (object) object->gameObject().SetActive(false);
}

void UIElement::Activate() {
  SetActive(true);
}

void UIElement::Deactivate() {
  SetActive(false);
}

void UIElement::SetActive(bool activate) {
  if (!isInitialized) return;
  for (const engine::Ref<UIElement>& element : subUIElements) {
    if (!element) continue;
    // Hiding ignores activateWithParent, so a nested element that was opened separately still goes
    // down with its parent.
    if (!activate)
      element->SetActive(false);
    else if (element->activateWithParent)
      element->SetActive(true);
  }
  for (const engine::Ref<engine::RectTransform>& object : uiObjects)
    if (object) object->gameObject().SetActive(activate);
  isActive = activate;
}

// Leaves isInitialized and isActive alone, so a later Initialize still runs in full.
void UIElement::PrepareForBuild() {
  gameObject().SetActive(true);
  for (const engine::Ref<engine::RectTransform>& object : uiObjects)
    if (object) object->gameObject().SetActive(false);
  for (const engine::Ref<UIElement>& element : subUIElements)
    if (element) element->PrepareForBuild();
}

void UIElement::Reflect(engine::Reflector& r) {
  r.Field("uiObjects", uiObjects);
  r.Field("subUIElements", subUIElements);
  r.Field("initOnStart", initOnStart);
  r.Field("activateOnStart", activateOnStart);
  r.Field("activateWithParent", activateWithParent);
  r.Method("Activate", &UIElement::Activate);
  r.Method("Deactivate", &UIElement::Deactivate);
}

}  // namespace game
