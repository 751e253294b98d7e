#pragma once
// IncrementalParamButton: the upgrade button of one incremental parameter (the
// level start screen holds three: gear, extraction, income). It shows the
// level (counted from 1), the next price or the maxed mark at the last level,
// the parameter's value and, for the gear, the progress towards the next gear;
// it is pressable exactly when the player can pay, and its press buys. While
// the player cannot pay, the price reads "Need $N" (N what is missing) and a
// tap on the button shakes it.
//
// Before its first frame it finds its parameter by `paramGuid` in the
// registry, sets the value label's prefix to the parameter's name and ": ",
// shows everything and follows the parameter's level and the player's money
// from then on. A purchase therefore refreshes it twice: once for the money
// spent (still at the old level), once for the new level.
//
// The scene connects the button's onClick to BuyNextLevel.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/text_controller.h"
#include "game/progression/incremental_parameter.h"

namespace game {

class IncrementalParamButton final : public engine::Component {
 public:
  static constexpr float kFillDuration = 0.5f;    // real seconds the progress fill takes to a new value
  static constexpr float kShakeDuration = 0.35f;  // real seconds a refused tap shakes the button
  static constexpr float kShakeDistance = 18.0f;  // canvas pixels of the shake's widest swing

  // The price label's text: "$ 120" when `money` pays `price`, else "Need $N" with N what is missing.
  static std::string CostText(int price, int money);

  // --- Configuration (scene data)
  std::string paramGuid;                   // the parameter this button upgrades
  engine::Ref<engine::Image> fillImage;    // progress fill; hidden while the progress is 0
  engine::Ref<TextController> levelField;  // the level, counted from 1
  engine::Ref<TextController> costField;   // the next price
  engine::Ref<TextController> valueField;  // the value, written only while its own object is switched on
  engine::Ref<engine::GameObject> MaxedIndicator;  // shown instead of the price at the last level
  engine::Ref<engine::Button> _button;             // pressable only when the next level is affordable

  // --- Use
  IncrementalParameter<float>* parameter() const { return _parameter; }  // nullptr until resolved
  void UpdateFields();                                                   // refreshes everything shown
  void UpdateFields(int ignored);                                        // the same, as an event handler
  void BuyNextLevel();                                                   // buys when affordable, else nothing

  // --- Lifecycle
  void Start() override;  // resolves the parameter, sets the prefix, shows and subscribes
  void Reflect(engine::Reflector& r) override;

 private:
  void ShowFill(float progress);
  void Shake();

  // The registry lives as long as the scene, like this button.
  IncrementalParameter<float>* _parameter = nullptr;
};

}  // namespace game
