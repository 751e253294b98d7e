/*
 * Turns each rise of the player's money into a floating text. OnMoneyChanged compares the new
 * balance with the last one seen and passes a positive difference to Show, which takes a text from
 * the pool, resets it to the template's look and starts its fade, spin and rise. The end of the
 * fade hands the text back to the pool.
 */
#include "game/progression/money_earn_tween_trigger.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"

namespace game {

void MoneyEarnTweenTrigger::Awake() {
  if (effectTemplate) _pool = engine::ObjectPool(world(), *effectTemplate);
}

void MoneyEarnTweenTrigger::Start() {
  auto* session = GameController::Instance(world());
  if (!session) return;
  previousMoney = session->Money();
  Listen(session->OnMoneyChanged, [this](int money) { OnMoneyChanged(money); });
}

void MoneyEarnTweenTrigger::OnMoneyChanged(int money) {
  // The difference of two ints can overflow an int: 2000000000 after -2000000000 is a gain of
  // 4000000000, which is then capped at INT32_MAX.
  const long long gain = static_cast<long long>(money) - previousMoney;
  if (gain > 0) Show(static_cast<int>(std::min<long long>(gain, INT32_MAX)));
  // Updated after a spend too: 500, 450, 480 shows "+30$" at the last step.
  previousMoney = money;
}

void MoneyEarnTweenTrigger::Show(int gain) {
  engine::GameObject* source = effectTemplate.get();
  if (!source) return;
  engine::GameObject* effect = _pool.Spawn(&gameObject());
  if (!effect) return;
  auto* label = effect->GetComponent<engine::WorldText>();
  const auto* sourceLabel = source->GetComponent<engine::WorldText>();
  if (!label || !sourceLabel) {
    world().log.Warning("MONEY", "earn text template \"" + source->Path() + "\" has no WorldText");
    _pool.Despawn(*effect);
    return;
  }
  // A reused text starts again where and as the template is.
  engine::Transform& t = effect->transform();
  // Earlier tweens left a reused text raised, turned and transparent, so position, rotation and
  // colour are all restored before new tweens start from them.
  t.SetLocalPosition(source->transform().localPosition());
  t.SetLocalRotation(source->transform().localRotation());
  label->color = sourceLabel->color;
  label->SetText(GainText(gain));

  engine::Color clear = label->color;
  clear.a = 0.0f;
  engine::TweenColor(
      world(), [label] { return label->color.vec(); },
      [label](glm::vec4 c) {
        label->color = {c.r, c.g, c.b, c.a};
      },
      clear.vec(), kFadeDuration, label, effect->id())
      .SetEase(engine::EaseKind::OutQuad)
      .OnComplete([this, effect] { _pool.Despawn(*effect); });
  // Incremental makes the second loop go on from -270 degrees instead of repeating the first.
  engine::TweenLocalRotateBy(t, kSpin, kSpinDuration)
      .SetLoops(2, engine::LoopType::Incremental)
      .SetEase(engine::EaseKind::Linear);
  engine::TweenPositionY(t, riseHeight, kRiseDuration).SetEase(engine::EaseKind::OutQuad);
}

void MoneyEarnTweenTrigger::Reflect(engine::Reflector& r) {
  r.Field("effectTemplate", effectTemplate);
  r.Field("riseHeight", riseHeight);
  r.Method("OnMoneyChanged", &MoneyEarnTweenTrigger::OnMoneyChanged);
}

}  // namespace game
