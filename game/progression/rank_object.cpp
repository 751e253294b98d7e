/*
 * Looks a rank up by guid once, subscribes to its level events and turns each level into a switch
 * of the game object on or off.
 */
#include "game/progression/rank_object.h"

#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/progression/rank_controller.h"

namespace game {

void RankObject::Start() {
  Initialize();
}

void RankObject::Initialize() {
  if (_initialized) return;
  // Set before the look-ups, so an early call that finds no controller or rank is not tried again
  // by Start.
  _initialized = true;
  RankController* controller = RankController::Instance(world());
  if (!controller) return;
  Rank* rank = controller->FindByGuid(guid);
  if (!rank) return;
  if (TarvoCallbackInt* levelEvent = rank->onLevelChanged())
    Listen(*levelEvent, [this](int level) { LevelChanged(level); });
  ActivateCar(rank->level() == objectLevel, false);
}

void RankObject::LevelChanged(int level) {
  // With objectLevel 2, an event carrying 2 shows the object after the delay, and one carrying 3
  // hides it at once.
  ActivateCar(level == objectLevel, true);
}

void RankObject::ActivateCar(bool activate, bool applyActivationDelay) {
  _pendingShow.Kill();
  if (activate && applyActivationDelay) {
    _pendingShow = engine::DelayedCall(
        world(), activationDelay, [this] { gameObject().SetActive(true); }, id(), true);
    return;
  }
  gameObject().SetActive(activate);
}

void RankObject::Reflect(engine::Reflector& r) {
  r.Field("guid", guid);
  r.Field("objectLevel", objectLevel);
  r.Field("activationDelay", activationDelay);
  r.Method("LevelChanged", &RankObject::LevelChanged);
}

}  // namespace game
