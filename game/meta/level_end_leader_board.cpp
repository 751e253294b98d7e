/*
 * Follows a run through the session's events: the start stores the best so far, the loss compares
 * the run with it and opens the panel, and a restart or a new level closes it. The stored best
 * links the two halves, so RememberBest has to run before ShowRun for the comparison to mean
 * anything.
 */
#include "game/meta/level_end_leader_board.h"

#include <cmath>

#include "engine/core/rounding.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/driver/distance_labels.h"
#include "game/driver/driver_controller.h"
#include "game/driver/drop_sign_controller.h"

namespace game {

void LevelEndLeaderBoard::Reflect(engine::Reflector& r) {
  r.Field("climbDelay", climbDelay);
  r.Method("ShowRun", &LevelEndLeaderBoard::ShowRun);
  r.Method("Hide", &LevelEndLeaderBoard::Hide);
}

void LevelEndLeaderBoard::Start() {
  _board = gameObject().GetComponent<LeaderBoardController>();
  _game = GameController::Request(world());
  if (!_game) return;
  Listen(_game->OnGameStarted, [this] { RememberBest(); });
  Listen(_game->OnGameLost, [this] { ShowRun(); });
  Listen(_game->OnGameRestarted, [this] { Hide(); });
  Listen(_game->OnNewLevelLoaded, [this] { Hide(); });
}

// Without an active sign the best becomes -1, below a run of 0 metres, so even that run counts as
// a new best.
void LevelEndLeaderBoard::RememberBest() {
  const DropSignController* sign = world().FindFirstActive<DropSignController>();
  _bestAtStart = sign ? sign->CurrentDistance() : -1.0f;
}

// Negative feet become 0, and halves go to the even number: 12.5 shows 12, 13.5 shows 14.
int LevelEndLeaderBoard::ShownScore(float cumulativeMetres) {
  return static_cast<int>(engine::RoundHalfToEven(std::fmax(ShownFeet(world(), cumulativeMetres), 0.0f)));
}

void LevelEndLeaderBoard::ShowRun() {
  const DriverController* driver = DriverController::ActiveDriver(world());
  if (!_board || !driver) return;
  const float run = driver->GetCumulativeDistance();
  const bool newBest = run > _bestAtStart;
  const int best = _bestAtStart < 0.0f ? 0 : ShownScore(_bestAtStart);
  // Both scores are set before the panel is initialized or activated, so it opens on this run's
  // numbers.
  _board->playerCurrentScore = best;
  _board->playerNewScore = newBest ? ShownScore(run) : best;
  if (!_board->IsInitialized()) _board->Initialize();
  _board->Activate();
  // A climb still waiting from an earlier call must not fire on top of this one.
  _climb.Kill();
  if (newBest) {
    // The callback holds its own reference and checks it, since the panel may be gone when the
    // delay ends.
    engine::Ref<LeaderBoardController> board = _board;
    _climb = engine::DelayedCall(
        world(), climbDelay,
        [board] {
          if (board) board->MoveToNewScore();
        },
        id());
  }
}

void LevelEndLeaderBoard::Hide() {
  _climb.Kill();
  if (_board) _board->Deactivate();
}

}  // namespace game
