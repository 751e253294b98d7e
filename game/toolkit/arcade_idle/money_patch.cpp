/*
 * Keeps a fixed list of spots supplied with pooled money. Awake makes the pool, Start lays out the
 * spots and fills them at full size, and Update polls each spot, counting down and calling Grow
 * again once its money is collected. All positions are local to the patch, so the grid moves and
 * turns with its object.
 */
#include "game/toolkit/arcade_idle/money_patch.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace game {

void MoneyPatch::Reflect(engine::Reflector& r) {
  r.Field("moneyTemplate", moneyTemplate);
  r.Field("columns", columns);
  r.Field("rows", rows);
  r.Field("spacing", spacing);
  r.Field("regrowDelay", regrowDelay);
  r.Field("popDuration", popDuration);
}

void MoneyPatch::Awake() {
  if (moneyTemplate) _pool = engine::ObjectPool(world(), *moneyTemplate);
}

void MoneyPatch::Start() {
  // A row of n spots spans n - 1 gaps, and half of that span is the offset to the corner. With 3
  // columns, 2 rows and a spacing of 1.2 the corner is (-1.2, -0.6), giving x at -1.2, 0 and 1.2
  // and z at -0.6 and 0.6.
  const glm::vec2 corner = -0.5f * spacing * glm::vec2(columns - 1, rows - 1);
  for (int x = 0; x < columns; ++x)
    for (int z = 0; z < rows; ++z) {
      Spot& spot = _spots.emplace_back();
      spot.localPosition = {corner.x + spacing * static_cast<float>(x), 0.0f,
                            corner.y + spacing * static_cast<float>(z)};
      Grow(spot, false);
    }
}

void MoneyPatch::Update() {
  const float dt = world().time.deltaTime();
  for (Spot& spot : _spots) {
    const CollectableMoney* money = spot.money.get();
    if (money && !money->isCollected()) continue;
    if (money) {  // just picked up: the stack owns it now
      // Dropping the reference makes this branch run once per pick-up; from the next frame on the
      // spot counts as empty and only its countdown runs.
      spot.money = nullptr;
      spot.regrowIn = regrowDelay;
    }
    spot.regrowIn -= dt;
    if (spot.regrowIn <= 0.0f) Grow(spot, true);
  }
}

void MoneyPatch::Grow(Spot& spot, bool pop) {
  engine::GameObject* copy = _pool.Spawn(&gameObject());
  // The spot stays empty with its countdown already over, so Update tries again on the next frame.
  if (!copy) return;
  engine::Transform& t = copy->transform();
  // The template's own local position is kept as an offset from the spot, for example a height
  // above the ground.
  t.SetLocalPosition(spot.localPosition + moneyTemplate->transform().localPosition());
  t.SetLocalRotation(moneyTemplate->transform().localRotation());
  const glm::vec3 size = moneyTemplate->transform().localScale();
  t.SetLocalScale(pop ? glm::vec3(0.0f) : size);
  // OutBack overshoots the final size a little before settling on it, which makes the pop.
  if (pop) engine::TweenScale(t, size, popDuration).SetEase(engine::EaseKind::OutBack);
  spot.money = copy->GetComponent<CollectableMoney>();
}

int MoneyPatch::lyingCount() const {
  int count = 0;
  for (const Spot& spot : _spots)
    if (spot.money && !spot.money->isCollected()) ++count;
  return count;
}

}  // namespace game
