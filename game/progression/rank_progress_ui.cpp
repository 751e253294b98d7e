/*
 * Turns a rank's level and deposit events into tweens of one image's fill amount. Start resolves
 * the rank and subscribes; the handlers then look the rank up afresh and pass Progress() to
 * UpdateFillBar, which replaces the running tween. A level-up also schedules a second update
 * through _resetCall.
 */
#include "game/progression/rank_progress_ui.h"

#include <utility>

#include "engine/data/reflector.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "game/progression/rank_controller.h"

namespace game {

void RankProgressUI::Start() {
  RankController* controller = RankController::Instance(world());
  ENGINE_FAIL_IF(!controller, *this, "RANKS", "the rank bar found no RankController");
  Rank* rank = controller->FindByGuid(rankGUID);
  if (!rank) return;
  // Stored only once the guid has resolved; while it is unset, rank() gives nullptr and both
  // handlers return early.
  _ranks = controller;
  if (TarvoCallbackInt* levelEvent = rank->onLevelChanged())
    Listen(*levelEvent, [this](int level) { OnLevelChanged(level); });
  if (TarvoCallbackInt* depositEvent = rank->onDepositMoneyChanged())
    Listen(*depositEvent, [this](int money) { OnDepositMoneyChanged(money); });
  UpdateFillBar(Progress());
}

Rank* RankProgressUI::rank() const {
  return _ranks ? _ranks->FindByGuid(rankGUID) : nullptr;
}

float RankProgressUI::Progress() const {
  const Rank* rank = this->rank();
  if (!rank) return 0.0f;
  const float price = rank->GetNextLevelPrice();
  if (rank->IsMaxLevel() || price <= 0.0f) return 1.0f;  // a free level is as good as full
  // A deposit of 50 towards a price of 200 gives 0.25.
  return static_cast<float>(rank->currentDepositMoney()) / price;
}

void RankProgressUI::UpdateFillBar(float progress, std::function<void()> onComplete) {
  engine::Image* fill = _fillImage.get();
  if (!fill) return;
  engine::TweensOf(world()).KillTweensOf(fill);
  engine::Tween tween = engine::TweenFillAmount(*fill, progress, lerpDuration).SetRealTime();
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void RankProgressUI::OnLevelChanged(int) {
  const Rank* rank = this->rank();
  if (!rank) return;
  onRankUnlocked.Invoke();
  // A second level-up within the pause starts the pause anew; the earlier call would otherwise cut
  // the new full run short.
  _resetCall.Kill();
  UpdateFillBar(1.0f);
  if (rank->IsMaxLevel()) {
    onAllRanksUnlocked.Invoke();
    return;
  }
  // Back to what the new level holds rather than a fixed 0, so a deposit made
  // during the pause is not wiped from the bar.
  _resetCall = engine::DelayedCall(
      world(), fillResetDelay, [this] { UpdateFillBar(Progress()); }, id(), true);
}

void RankProgressUI::OnDepositMoneyChanged(int money) {
  const Rank* rank = this->rank();
  if (!rank || money == 0) return;
  onMoneyDeposit.Invoke();
  // The scene event has fired by now, but the fill needs no update: Progress() gives 1 at the last
  // level whatever the deposit.
  if (rank->IsMaxLevel()) return;
  UpdateFillBar(Progress());
}

void RankProgressUI::Reflect(engine::Reflector& r) {
  r.Field("rankGUID", rankGUID);
  r.Field("_fillImage", _fillImage);
  r.Field("onRankUnlocked", onRankUnlocked);
  r.Field("onAllRanksUnlocked", onAllRanksUnlocked);
  r.Field("onMoneyDeposit", onMoneyDeposit);
  r.Field("lerpDuration", lerpDuration);
  r.Field("fillResetDelay", fillResetDelay);
}

}  // namespace game
