#pragma once
// RankProgressUI: the fill bar of one rank. Each deposit tweens the bar to the
// deposit's share of the next price; a level-up runs it full and, after
// `fillResetDelay` real seconds, back to what the new level holds (empty right
// after a level-up). At the last level the bar stays full.
//
// The rank events are shared by every rank of the scene, so the bar also
// hears other ranks' changes: it fires its scene events for them and then
// shows its own rank's state. A deposit of 0 (the reset that follows every
// level-up) is ignored, so it never cuts the full-then-empty run short.
//
// All tweens and the pause run on real time: the bar moves between runs and
// while the game is frozen alike.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/scene_event.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/progression/rank.h"

namespace game {

class RankController;

class RankProgressUI final : public engine::Component {
 public:
  // --- Configuration (scene data)
  std::string rankGUID;                   // the rank shown
  engine::Ref<engine::Image> _fillImage;  // the bar
  engine::SceneEvent onRankUnlocked;      // every level-up
  engine::SceneEvent onAllRanksUnlocked;  // a level-up that reached the last level
  engine::SceneEvent onMoneyDeposit;      // every deposit that is not 0
  float lerpDuration = 0.25f;             // real seconds of every fill tween
  float fillResetDelay = 0.5f;            // real seconds the bar stays full before it empties

  // --- Use
  // Stops the bar's tween where it stands and tweens to `progress` (limited to 0..1).
  void UpdateFillBar(float progress, std::function<void()> onComplete = {});
  void OnLevelChanged(int level);
  void OnDepositMoneyChanged(int money);
  Rank* rank() const;  // looked up on each call; nullptr when the guid names no rank

  // --- Lifecycle
  void Start() override;  // resolves the rank, subscribes and shows the current deposit
  void Reflect(engine::Reflector& r) override;

 private:
  float Progress() const;  // the rank's deposit over its next price; full at the last level

  engine::Ref<RankController> _ranks;  // found in Start
  engine::Tween _resetCall;
};

}  // namespace game
