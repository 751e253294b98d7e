/*
 * Drives the alpha of a canvas group from the race stage. Start sets the alpha for the current
 * stage outright and then listens; each later change tweens it to the value AlphaIn gives, 0 for a
 * listed stage and 1 for the rest.
 */
#include "game/ui/stage_fader.h"

#include <algorithm>

#include "engine/data/reflector.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"

namespace game {

void StageFader::Start() {
  _group = gameObject().GetComponent<engine::CanvasGroup>();
  ENGINE_FAIL_IF(!_group, *this, "UI", "a StageFader needs a CanvasGroup; it stays as it is");
  GameManager* manager = GameManager::Instance(world());
  if (!manager) return;
  if (_group) _group->alpha = AlphaIn(manager->ActiveStage());
  Listen(manager->OnRaceStatusChanged, [this](RaceStage stage) { OnRaceStatusChanged(stage); });
}

float StageFader::AlphaIn(RaceStage stage) const {
  return std::find(hiddenIn.begin(), hiddenIn.end(), stage) != hiddenIn.end() ? 0.0f : 1.0f;
}

void StageFader::OnRaceStatusChanged(RaceStage stage) {
  engine::CanvasGroup* group = _group.get();
  if (!group) return;
  const float to = AlphaIn(stage);
  // A fade still running is stopped first, or two tweens would write the same alpha. The new one
  // starts from the current alpha, so a fade cut off at 0.4 goes on from there without a jump.
  engine::TweensOf(world()).KillTweensOf(group);
  engine::TweenValue<float>(
      world(), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, to, fadeDuration,
      group, group->id());
}

void StageFader::Reflect(engine::Reflector& r) {
  r.Field("hiddenIn", hiddenIn);
  r.Field("fadeDuration", fadeDuration);
}

}  // namespace game
