#pragma once
// HandedLayout: mirrors a thumb-side control to the other side of the screen
// for left-handed players (PlayerSettings::leftHanded), and back. The element's
// own placement in content is the right-handed one; the mirror flips its
// anchors, pivot and offset across the parent's vertical centre line, at
// start and whenever the setting changes.
//   {"type": "HandedLayout"}   on an object with a RectTransform
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

class HandedLayout final : public engine::Component {
 public:
  // The right-handed placement, mirrored when `leftHanded`.
  struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
  };
  static Placement Mirrored(const Placement& p);

  void Apply(bool leftHanded);

  void Start() override;  // remembers the content's placement, applies the setting, follows it
  bool RunsWhilePaused() const override { return true; }

 private:
  Placement _rightHanded;
};

}  // namespace game
