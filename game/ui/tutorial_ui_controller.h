#pragma once
// TutorialUIController: the tutorial's pointing hand. The tutorial places it
// at an anchored position (where the fingertip points), gives it the step's
// caption and shows or hides it; a won game hides it. A direct child of the
// root canvas, so the UIManager initialises it.
//
// While shown, the hand taps: the `press` art dips and rises, and at every dip
// a ring spreads from the fingertip and fades. The tap runs on real time, so it
// goes on while the tutorial holds the game at time scale 0.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/tap_prompt.h"
#include "game/ui/ui_element.h"

namespace game {

class TutorialUIController final : public UIElement, public TapPrompt {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::RectTransform> TapTutorial;  // the hand; its pivot is the fingertip
  engine::Ref<engine::RectTransform>
      captionBox;  // the caption's plate: centred across, `captionOffset` above the fingertip
  engine::Ref<engine::Text> caption;         // the step's few words
  engine::Ref<engine::RectTransform> press;  // the hand's art, which dips at each tap
  engine::Ref<engine::Image> ripple;         // the ring that spreads from the fingertip
  float tapPeriod = 0.8f;                    // real seconds of one tap
  float pressedScale = 0.82f;                // the art's scale at the bottom of a tap
  float rippleScale = 1.7f;                  // the ring's scale when it has faded out
  float captionOffset = 420.0f;              // canvas units from the fingertip up to the caption's centre

  // --- Protocol
  void Initialize() override;              // hidden on OnGameWin
  void SetActive(bool activate) override;  // the hand's object first, then the element; taps while shown
  void SetActive(bool active, glm::vec2 position);  // the hand to `position` (anchored) and the caption above
                                                    // it, then shown or hidden
  void SetCaption(std::string_view text);           // what the next showing says

  // --- TapPrompt: the hand asks for a tap while it is shown
  bool IsPrompting() const override { return IsActive(); }

  // --- Lifecycle
  void OnDestroy() override;  // leaves OnGameWin
  void Reflect(engine::Reflector& r) override;

 private:
  void Tap(bool on);

  engine::ListenerId _onWin = 0;
  engine::Tween _press;
  engine::Tween _rippleGrow;
  engine::Tween _rippleFade;
};

}  // namespace game
