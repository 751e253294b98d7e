#pragma once
// DebugPanelController: the debug build's level tools. Its label holds a
// level index (counted from 0) that the arrow buttons step without storing
// anything; the jump button loads the level the label shows, and the reset
// button erases the whole save and goes back to level 0; the tutorial button
// forgets which tutorial steps were shown, so the next app start teaches them
// again (the rest of the save stays). Outside a debug
// build (--debug) the panel removes itself after its first frame.
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class GameController;

class DebugPanelController final : public engine::Component {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::Text> debugLevelLabel;  // the level index the jump button loads

  // --- Button handlers
  void ResetGameData();            // the whole save erased, level 0 stored, label "0"
  void ResetTutorial();            // the tutorial's flags deleted; it teaches again from the next start
  void IncreaseDebugLevelField();  // label + 1 when it holds a number
  void DecreaseDebugLevelField();  // label - 1 when it holds a number
  // Stores the label's level and, between runs, reloads it at once; during a run the level is stored and
  // loads at the next restart. A label that is not a level index (not a number, below 0) changes nothing.
  void GoDebugLevelField();

  // --- Lifecycle
  void Start() override;  // removed outside a debug build; takes the session, shows the stored level
  void Reflect(engine::Reflector& r) override;

 private:
  void StepLabel(int by);
  void ShowLevel(long long level);

  engine::Ref<GameController> _gameController;
};

}  // namespace game
