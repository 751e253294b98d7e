#include "game/ui/ui_manager.h"

#include "engine/data/reflector.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/ui_element.h"

namespace game {

void UIManager::Start() {
  // The count is read again at every step: an element's Initialize may add or remove children.
  for (int i = 0; i < transform().childCount(); ++i)
    if (auto* element = transform().GetChild(i).gameObject().GetComponent<UIElement>()) element->Initialize();
  mainCanvas = GetComponent<engine::Canvas>();
  DisableRaycasters();
}

void UIManager::DisableRaycasters() {
  for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true))
    if (!graphic->GetComponent<engine::Button>()) graphic->raycastTarget = false;
}

void UIManager::Reflect(engine::Reflector& r) {
  r.Method("DisableRaycasters", &UIManager::DisableRaycasters);
}

}  // namespace game
