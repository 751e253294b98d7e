#pragma once
// QuollaTarvoController: reports the session's progression to the publisher
// SDK. Before its first frame it subscribes, in this order:
//   OnGameStarted   -> gameplay started, then level started with Level + 1
//   OnGameLost      -> level failed
//   PassedCheckpoint -> level completed, then level started with Level + 1
//                      (the level index has already been raised: the new level is reported)
//   OnParamterUpgrade -> design event "<parameter>_upgrade" with Level + 1, only when the
//                      SDK was initialised at that moment; otherwise upgrades go unreported
// Tutorial steps and wall crashes are reported where they happen.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_controller.h"

namespace game {

class QuollaTarvoController final : public engine::Component {
 public:
  // --- State
  bool ReportsUpgrades() const { return _reportsUpgrades; }  // the SDK was initialised at Start

  // --- Lifecycle
  void Start() override;  // subscribes (see above)
  void Reflect(engine::Reflector&) override {}

 private:
  void ReportLevelStarted();

  engine::Ref<GameController> _game;
  bool _reportsUpgrades = false;
};

}  // namespace game
