/*
 * Keeps one upgrade button in step with its parameter and the player's money. Start resolves the
 * parameter from the registry and subscribes; from then on a money or level event leads to the
 * same full refresh, which reads the current state again and ignores the event's argument.
 * BuyNextLevel touches no label itself: the events raised by the purchase bring the refresh.
 */
#include "game/progression/incremental_param_button.h"

#include <array>
#include <charconv>

#include "engine/data/reflector.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {

namespace {

// The shortest decimal text that reads back as `value` ("1.1", "90").
std::string DecimalText(float value) {
  std::array<char, 32> text{};
  // This overload of to_chars picks the shortest round-trip form and writes no terminating zero,
  // so the string is built from the written range only.
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

}  // namespace

void IncrementalParamButton::Start() {
  auto* registry = IncrementalParameterController::Request(world());
  if (!registry) return;
  const auto& parameters = registry->parameters();
  auto it = parameters.find(paramGuid);
  ENGINE_FAIL_IF(it == parameters.end(), *this, "UPGRADES",
                 "the button names no parameter \"" + paramGuid + "\"");
  _parameter = it->second;
  if (!_parameter) return;
  if (valueField) valueField->prefix = _parameter->name + ": ";
  UpdateFields();
  Listen(_parameter->OnLevelChanged, [this](int level) { UpdateFields(level); });
  if (auto* session = GameController::Instance(world()))
    Listen(session->OnMoneyChanged, [this](int money) { UpdateFields(money); });
  if (_button) Listen(_button->OnRefused, [this] { Shake(); });
}

std::string IncrementalParamButton::CostText(int price, int money) {
  // With a price of 120, holding 120 gives "$ 120" and holding 80 gives "Need $40".
  if (money >= price) return "$ " + std::to_string(price);
  return "Need $" + std::to_string(price - money);
}

void IncrementalParamButton::UpdateFields(int) {
  UpdateFields();
}

void IncrementalParamButton::UpdateFields() {
  if (!_parameter) return;
  if (levelField) levelField->UpdateText(std::to_string(_parameter->Level() + 1));

  const bool maxed = _parameter->IsMaxLevel();
  if (MaxedIndicator) MaxedIndicator->SetActive(maxed);
  if (costField) {
    // At the last level the next price is -1, so the label is hidden and left unwritten. Without a
    // session money counts as 0, and a price of 120 reads "Need $120".
    costField->gameObject().SetActive(!maxed);
    const GameController* session = GameController::Instance(world());
    if (!maxed)
      costField->UpdateText(CostText(_parameter->GetNextLevelPrice(), session ? session->Money() : 0));
  }

  ShowFill(_parameter->GetProgress());

  if (valueField && valueField->gameObject().activeSelf())
    valueField->UpdateText(DecimalText(_parameter->LevelValue()));
  if (_button) _button->interactable = _parameter->CanAffordNextLevel();
}

void IncrementalParamButton::ShowFill(float progress) {
  engine::Image* fill = fillImage.get();
  if (!fill) return;
  if (progress == 0.0f) {
    fill->gameObject().SetActive(false);
    return;
  }
  fill->gameObject().SetActive(true);
  // A purchase refreshes twice, so the earlier tween is ended first; otherwise two would drive the
  // same fill amount.
  engine::TweensOf(world()).CompleteTweensOf(fill, false);
  engine::TweenFillAmount(*fill, progress, kFillDuration).SetRealTime();
}

void IncrementalParamButton::Shake() {
  engine::Transform& transform = gameObject().transform();
  // The new shake is relative to the position it finds, so a running one is finished first;
  // repeated taps could otherwise shift the button from its place.
  engine::TweensOf(world()).CompleteTweensOf(&transform, false);
  engine::TweenLocalPosition(transform, glm::vec3(kShakeDistance, 0.0f, 0.0f), kShakeDuration)
      .SetRelative()
      .SetEase(engine::EaseKind::Linear)
      .SetShape([](float t) { return engine::PunchWave(t, 8, 1.0f); })
      .SetRealTime();
}

void IncrementalParamButton::BuyNextLevel() {
  // The parameter's own BuyNextLevel throws on a negative price and does not check the money; this
  // test rules out both.
  if (_parameter && _parameter->CanAffordNextLevel()) _parameter->BuyNextLevel();
}

void IncrementalParamButton::Reflect(engine::Reflector& r) {
  r.Field("paramGuid", paramGuid);
  r.Field("fillImage", fillImage);
  r.Field("levelField", levelField);
  r.Field("costField", costField);
  r.Field("valueField", valueField);
  r.Field("MaxedIndicator", MaxedIndicator);
  r.Field("_button", _button);
  r.Method("UpdateFields",
           static_cast<void (IncrementalParamButton::*)()>(&IncrementalParamButton::UpdateFields));
  r.Method("BuyNextLevel", &IncrementalParamButton::BuyNextLevel);
}

}  // namespace game
