/*
 * The base class guards the one-time pick-up with a flag, and the money version builds its effects
 * on that result.
 */
#include "game/toolkit/arcade_idle/collectable.h"

#include "game/toolkit/arcade_idle/money_stack.h"

namespace game {

bool Collectable::Collect() {
  if (_isCollected) return false;
  _isCollected = true;
  return true;
}

bool CollectableMoney::Collect() {
  if (!Collectable::Collect()) return false;
  // The stack comes first, so onCollected listeners run after the hand-over; without a stack the
  // event is still raised.
  if (MoneyStack* stack = MoneyStack::Instance(world())) stack->CollectMoney(gameObject());
  onCollected.Invoke();
  return true;
}

void CollectableMoney::Reflect(engine::Reflector& r) {
  r.Field("onCollected", onCollected);
}

}  // namespace game
