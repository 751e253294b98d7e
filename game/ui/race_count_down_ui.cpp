/*
 * Two inputs drive the label: stage events arm or end the countdown, and Update, once a frame,
 * shows it when the game has started and copies GameManager's text into it. _waitingSinceFrame
 * links the two sides, holding the frame of the Launch event until Update uses it up. At the
 * signal the element hides at once or through a delayed call that a new Launch cancels.
 */
#include "game/ui/race_count_down_ui.h"

#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"

namespace game {

void RaceCountDownUI::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("_timeText", _timeText);
  r.Field("startHoldDuration", startHoldDuration);
  r.Field("numberPunch", numberPunch);
}

void RaceCountDownUI::Initialize() {
  UIElement::Initialize();
  _gameManager = GameManager::Request(world());
  if (!_gameManager) return;
  Listen(_gameManager->OnRaceStatusChanged, [this](RaceStage stage) { OnRaceStatusChanged(stage); });
  // Initialised after the stage became Launch (the HUD switched on with the game start): wait as if just
  // told.
  if (_gameManager->ActiveStage() == RaceStage::Launch) _waitingSinceFrame = world().frameCount();
}

void RaceCountDownUI::OnRaceStatusChanged(RaceStage status) {
  if (status == RaceStage::Launch) {
    _hideCall.Kill();  // a restart during "Start" must not hide the next countdown
    _waitingSinceFrame = world().frameCount();
    return;
  }
  if (status != RaceStage::Car) return;
  // Drops a wait that Update has not used yet, so the countdown cannot appear after the signal.
  _waitingSinceFrame = -1;
  if (!isActive || startHoldDuration <= 0.0f) {
    Deactivate();
    return;
  }
  _hideCall = engine::DelayedCall(
      world(), startHoldDuration, [this] { Deactivate(); }, id());
}

void RaceCountDownUI::Update() {
  // The strict comparison puts the first show at least one frame after Launch: armed in frame 100,
  // it can come in frame 101 at the earliest.
  if (_waitingSinceFrame >= 0 && world().frameCount() > _waitingSinceFrame && GameController &&
      GameController->IsGameStarted()) {
    _waitingSinceFrame = -1;
    if (_gameManager && !_gameManager->disableCountdown) Activate();
  }
  if (!isActive || !_gameManager || !_timeText) return;
  const std::string text = _gameManager->GetCountDown();
  // Unchanged text ends the frame here, so each new number punches once instead of restarting its
  // punch every frame.
  if (text == _timeText->text()) return;
  _timeText->SetText(text);
  if (numberPunch <= 0.0f) return;
  engine::Transform& label = _timeText->transform();
  // A punch still ringing is finished first, so the new one does not take a half-swung scale as
  // its rest scale.
  engine::TweensOf(world()).CompleteTweensOf(&label, false);
  engine::PunchScale(label, glm::vec3(numberPunch), 0.4f, 6, 0.5f);
}

}  // namespace game
