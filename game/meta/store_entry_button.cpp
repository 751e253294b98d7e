/*
 * Redraws the button from the current store and session whenever either reports a change. The
 * events only trigger Refresh, which ignores their arguments and reads everything anew, so it can
 * be called at any time and repeated calls do no harm.
 */
#include "game/meta/store_entry_button.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/meta/store_controller.h"

namespace game {

void StoreEntryButton::Reflect(engine::Reflector& r) {
  r.Field("badge", badge);
  r.Field("icon", icon);
  r.Field("badgePulseScale", badgePulseScale);
  r.Field("badgePulseTime", badgePulseTime);
}

void StoreEntryButton::Start() {
  if (GameController* session = GameController::Instance(world()))
    Listen(session->OnMoneyChanged, [this](int) { Refresh(); });
  if (StoreController* store = StoreController::Instance(world())) {
    Listen(store->OnItemUnlocked, [this](StoreItemType, StoreItem*) { Refresh(); });
    Listen(store->OnItemSelected, [this](StoreItemType, StoreItem*) { Refresh(); });
  }
  // Matches _badgeShown, which starts false; otherwise Refresh would see no change and leave a
  // badge visible that content had switched on.
  if (badge) badge->SetActive(false);
  Refresh();
}

void StoreEntryButton::Refresh() {
  const StoreController* store = StoreController::Instance(world());
  const StoreItem* head = store ? store->GetActiveItemOfType(StoreItemType::Dogs) : nullptr;
  if (icon && head) icon->texture = head->StoreIcon();

  const bool show = store && store->CanAffordNewHead();
  // Leaves a running pulse alone while the answer stays the same, so money changes don't restart
  // it.
  if (!badge || show == _badgeShown) return;
  _badgeShown = show;
  badge->SetActive(show);
  _pulse.Kill();
  // Brings the badge back to normal size, so a new pulse swells from 1 and not from wherever the
  // last one stopped.
  badge->transform().SetLocalScale(glm::vec3(1.0f));
  if (show)
    _pulse = engine::TweenScale(badge->transform(), glm::vec3(badgePulseScale), badgePulseTime)
                 .SetEase(engine::EaseKind::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetRealTime();
}

}  // namespace game
