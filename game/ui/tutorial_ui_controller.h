#pragma once
// TutorialUIController: the tutorial's pointing hand. The tutorial places it
// at an anchored position and shows or hides it; a won game hides it. A
// direct child of the root canvas, so the UIManager initialises it.
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_element.h"

namespace game {

class TutorialUIController final : public UIElement {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::RectTransform> TapTutorial;  // the hand

  // --- Protocol
  void Initialize() override;                            // hidden on OnGameWin
  void SetActive(bool activate) override;                // the hand's object first, then the element
  void SetActive(bool active, glm::vec2 position);       // the hand to `position` (anchored), then shown or hidden

  // --- Lifecycle
  void OnDestroy() override;  // leaves OnGameWin
  void Reflect(engine::Reflector& r) override;

 private:
  engine::ListenerId _onWin = 0;
};

}  // namespace game
