/*
 * Counts lost runs and, on those the pacing picks, waits a moment, then asks the store for an item
 * and opens the pop-up with it. The item stays in `_offered` until Hide, which accepting,
 * declining, a restart and a new level all go through. Hide also kills a pending delay, so quickly
 * restarting cannot bring an offer up over the next run.
 */
#include "game/meta/rewarded_offer.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/meta/store_controller.h"
#include "game/meta/store_purchase.h"

namespace game {

void RewardedOffer::Reflect(engine::Reflector& r) {
  r.Field("firstOfferRun", firstOfferRun);
  r.Field("offerEveryRuns", offerEveryRuns);
  r.Field("offerDelay", offerDelay);
  r.Field("panel", panel);
  r.Field("card", card);
  r.Field("icon", icon);
  r.Field("kindText", kindText);
  r.Method("Accept", &RewardedOffer::Accept);
  r.Method("Decline", &RewardedOffer::Decline);
}

void RewardedOffer::Start() {
  Hide();
  if (GameController* session = GameController::Instance(world())) {
    Listen(session->OnGameLost, [this] { RunEnded(); });
    Listen(session->OnGameRestarted, [this] { Hide(); });
    Listen(session->OnNewLevelLoaded, [this] { Hide(); });
  }
}

bool RewardedOffer::IsOfferRun(int run) const {
  if (run < firstOfferRun) return false;
  // With the defaults 2 and 3, runs 2, 5 and 8 qualify: for run 5, (5 - 2) % 3 is 0. An interval
  // of zero or less gives a single offer and keeps the modulo from dividing by zero.
  return offerEveryRuns <= 0 ? run == firstOfferRun : (run - firstOfferRun) % offerEveryRuns == 0;
}

void RewardedOffer::RunEnded() {
  ++_runs;
  if (!IsOfferRun(_runs)) return;
  _delay.Kill();
  _delay = engine::DelayedCall(
      world(), offerDelay, [this] { Offer(); }, id(), true);
}

void RewardedOffer::Offer() {
  const StoreController* store = StoreController::Instance(world());
  _offered = store ? store->GetNextLockedNonRejectedRewardedItem() : nullptr;
  if (!_offered || !panel) return;
  if (icon) icon->texture = _offered->StoreIcon();
  if (kindText)
    kindText->SetText(_offered->GetItemType() == StoreItemType::Dogs ? "A new head for your driver"
                                                                     : "A cat to ride on your car");
  panel->gameObject().SetActive(true);
  if (card) {
    card->transform().SetLocalScale(glm::vec3(0.6f));
    engine::TweenScale(card->transform(), glm::vec3(1.0f), 0.3f)
        .SetEase(engine::EaseKind::OutBack)
        .SetRealTime();
  }
}

void RewardedOffer::Accept() {
  // Copied first, because Hide clears `_offered`.
  const StoreItem* item = _offered;
  Hide();
  if (item) UnlockWithRewardedAdvert(*this, *item);
}

void RewardedOffer::Decline() {
  // Must come before Hide, which would drop the item whose key is needed.
  if (StoreController* store = StoreController::Instance(world()); store && _offered)
    store->MarkItemAsRejected(_offered->Key);
  Hide();
}

void RewardedOffer::Hide() {
  _delay.Kill();
  _offered = nullptr;
  if (panel) panel->gameObject().SetActive(false);
}

}  // namespace game
