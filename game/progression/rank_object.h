#pragma once
// RankObject: a scene object shown only while a rank stands at one level. A
// set of them under the car swaps the car's look as its rank rises: on a
// level-up the looks of other levels go at once and the look of the new level
// appears `activationDelay` real seconds later, after the rank bar's flourish.
//
// Initialize resolves the rank and shows or hides the object at once; it runs
// before the first frame, or earlier from an ObjectInitializer above, which
// also reaches looks that start inactive. Hidden, the
// object still hears level-ups (the rank events are shared by all ranks and
// carry the new level) and shows itself when its level comes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "game/core/object_init.h"
#include "game/progression/rank.h"

namespace game {

class RankObject final : public engine::Component, public IObjectInit {
 public:
  // --- Configuration (scene data)
  std::string guid;              // the rank followed
  int objectLevel = 0;           // the rank level at which this object is shown
  float activationDelay = 0.5f;  // real seconds between a level-up and showing this object

  // --- Use
  void Initialize() override;  // once; nothing without a RankController or a rank of that guid
  void LevelChanged(int level);
  // Shows or hides at once, or, when both are true, shows after the delay and changes nothing before.
  // A newer call always replaces a show still waiting, so a quick second level-up never shows a stale look.
  void ActivateCar(bool activate, bool applyActivationDelay);

  // --- Lifecycle
  void Start() override;  // Initialize
  void Reflect(engine::Reflector& r) override;

 private:
  bool _initialized = false;
  engine::Tween _pendingShow;
};

}  // namespace game
