#pragma once
// LevelEndLeaderBoard: puts the run on the leaderboard panel of the level-end
// card. It sits beside a LeaderBoardController and feeds it the player's
// shown feet: after a new best the panel opens with the player at the old best
// and, `climbDelay` seconds later, climbs to the new one; otherwise it shows
// the player's place for their best without moving. The first run is a new
// best from nothing, so it climbs from the bottom of the list.
//
// Listens to GameController: the best is read when a run starts (the drop
// sign may store the new one before or after the run is lost), the panel is
// shown when the game is lost and hidden on the restart.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "game/core/game_controller.h"
#include "game/meta/leader_board_controller.h"

namespace game {

class LevelEndLeaderBoard final : public engine::Component {
 public:
  // --- Settings (content fields)
  float climbDelay = 0.6f;  // seconds the old place shows before the climb

  // --- Handlers
  void ShowRun();  // sets the scores from the run just lost, shows the panel, climbs after a new best
  void Hide();

  // --- Lifecycle
  void Start() override;  // finds the panel and the session, subscribes
  void Reflect(engine::Reflector& r) override;

 private:
  void RememberBest();
  int ShownScore(float cumulativeMetres);

  engine::Ref<LeaderBoardController> _board;
  engine::Ref<GameController> _game;
  float _bestAtStart = -1.0f;  // cumulative metres stored as the best when the run started; -1: none
  engine::Tween _climb;
};

}  // namespace game
