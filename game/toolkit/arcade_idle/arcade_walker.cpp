/*
 * Plays the level by simulating a finger, so the joystick and the mover run just as they do under
 * a real thumb. Each Update checks the unlock goal first, then whether money has moved lately, and
 * only then chooses between standing still and dragging towards a target. The finger stays down
 * from one frame to the next, so each way of standing still goes through Lift.
 */
#include "game/toolkit/arcade_idle/arcade_walker.h"

#include <limits>

#include "engine/core/app_settings.h"
#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "game/core/game_manager.h"
#include "game/toolkit/arcade_idle/arcade_character_mover.h"
#include "game/toolkit/arcade_idle/collectable.h"
#include "game/toolkit/arcade_idle/joystick_controller.h"
#include "game/toolkit/arcade_idle/money_stack.h"

namespace game {

bool StartArcadeWalker(engine::World& world, int maxUnlocks) {
  if (world.FindAll<ArcadeCharacterMover>(true).empty()) return false;
  world.CreateGameObject("ArcadeWalker").AddComponent<ArcadeWalker>().maxUnlocks = maxUnlocks;
  return true;
}

void ArcadeWalker::Start() {
  if (auto* mover = world().FindFirstActive<ArcadeCharacterMover>()) _character = mover->gameObject();
  if (!_character) {
    world().log.Error("GAME", "arcade walker: the scene has no character to walk");
    engine::AppSettingsOf(world()).Quit(1);
  }
}

int ArcadeWalker::unlockedCount() const {
  int count = 0;
  for (UnlockArea* area : world().FindAll<UnlockArea>(true))
    if (area->isUnlocked()) ++count;
  return count;
}

// Takes the first locked area in the order the world returns them, not the nearest one.
UnlockArea* ArcadeWalker::NextLockedArea() const {
  for (UnlockArea* area : world().FindAll<UnlockArea>())
    if (!area->isUnlocked()) return area;
  return nullptr;
}

// Money while it carries less than the next area still needs (and the stack has room), else the area.
bool ArcadeWalker::FindTarget(glm::vec3& target) const {
  UnlockArea* area = NextLockedArea();
  const GameManager* manager = GameManager::Request(world());
  const int carried = manager ? manager->LevelMoney() : 0;
  const MoneyStack* stack = MoneyStack::Request(world());
  // A limit of 0 or less counts as no limit. The filled count has to go past the limit: with a
  // limit of 20, 21 filled cells count as full.
  const bool full = stack && stack->Grid && stack->Grid->MaximumAvailablePosition > 0 &&
                    stack->Grid->totalNumberOfFilledCell > stack->Grid->MaximumAvailablePosition;
  // A price of 100 with 40 already paid leaves 60: carrying 60 sends the walker to the area,
  // carrying 59 keeps it collecting unless the stack is full.
  const int needed = area ? area->priceToUnlock - area->GetCurrentMoney() : std::numeric_limits<int>::max();
  // The last condition keeps it from walking to an area empty-handed, where it could pay nothing.
  if (area && (_paying || carried >= needed || full) && carried > 0) {
    target = area->transform().position();
    return true;
  }
  const glm::vec3 from = _character->transform().position();
  float nearest = std::numeric_limits<float>::max();
  for (CollectableMoney* money : world().FindAll<CollectableMoney>()) {
    if (money->isCollected()) continue;
    const glm::vec3 at = money->transform().position();
    // Height is left out, because the character only walks on the ground plane.
    const float distance = glm::distance(glm::vec2(at.x, at.z), glm::vec2(from.x, from.z));
    if (distance < nearest) {
      nearest = distance;
      target = at;
    }
  }
  // If no uncollected money was found, nearest still has its starting value and target was never
  // written, so the caller must not use it.
  return nearest < std::numeric_limits<float>::max();
}

void ArcadeWalker::Update() {
  if (!_character) return;
  if (maxUnlocks >= 0 && unlockedCount() >= maxUnlocks) {
    Lift();
    world().log.Info("GAME", "arcade walker: " + std::to_string(unlockedCount()) + " areas unlocked");
    engine::AppSettingsOf(world()).Quit(0);
    // Disabling the component keeps later frames from logging and asking to quit again.
    SetEnabled(false);
    return;
  }
  const GameManager* manager = GameManager::Request(world());
  const int carried = manager ? manager->LevelMoney() : 0;
  UnlockArea* area = NextLockedArea();
  // Paying goes on while the area takes money; it ends when the hands are empty or the area opens.
  _paying = area && area->isPlayerInside() && carried > 0;

  int paid = 0;
  for (UnlockArea* each : world().FindAll<UnlockArea>(true)) paid += each->GetCurrentMoney();
  // Any change counts, in either direction: a pick-up raises the carried sum and a payment lowers
  // it. The stored values start at -1, so a first frame with 0 carried and 0 paid counts as
  // progress too.
  const bool progressed = carried != _lastCarried || paid != _lastPaid;
  _stuckFor = progressed ? 0.0f : _stuckFor + world().time.deltaTime();
  _lastCarried = carried;
  _lastPaid = paid;
  if (_stuckFor > stuckLimit) {
    world().log.Error("GAME",
                      "arcade walker: no money collected or paid for " + std::to_string(stuckLimit) + " s");
    engine::AppSettingsOf(world()).Quit(1);
    SetEnabled(false);
    return;
  }

  glm::vec3 target;
  // The order matters: while paying, FindTarget is not called and the finger is lifted, so the
  // character stays inside the area. When FindTarget fails, target is unset and Drag must not run.
  if (_paying || !FindTarget(target)) {
    Lift();  // stand still: paying, or nothing to walk to yet (money regrowing)
    return;
  }
  Drag(target);
}

void ArcadeWalker::Drag(glm::vec3 toward) {
  const glm::vec3 from = _character->transform().position();
  // World x and z become screen x and y, matching how the movement controller maps the stick back
  // to the ground.
  glm::vec2 offset{toward.x - from.x, toward.z - from.z};
  const float distance = glm::length(offset);
  // Returning here also keeps the division by distance below away from zero, as long as
  // arriveRadius is positive.
  if (distance < arriveRadius) {
    Lift();
    return;
  }
  const JoystickController* joystick = JoystickController::Request(world());
  const float range = joystick ? joystick->RangePixels() : 0.0f;
  engine::TouchInput& touch = engine::TouchInputOf(world());
  if (!_fingerDown) {
    // On a 1000 by 2000 screen the thumb goes down at (500, 600). The joystick centres itself on
    // this point, so later moves are offsets from it.
    _thumbDown = 0.5f * engine::ScreenOf(world()).size() * glm::vec2(1.0f, 0.6f);
    touch.PressDown(kFinger, _thumbDown);
    _fingerDown = true;
  }
  // Slows down over the last metre so it stops on the target rather than past it.
  const float share = std::min(1.0f, distance);
  // With a range of 100 pixels, a target 3 m away puts the thumb 100 pixels out, and one 0.5 m
  // away 50 pixels, which is half speed. Without a usable range, 100 pixels is used.
  touch.Move(kFinger, _thumbDown + offset / distance * share * (range > 0.0f ? range : 100.0f));
}

void ArcadeWalker::Lift() {
  if (!_fingerDown) return;
  // Released where it went down, not where it was last dragged; the joystick looks only at the
  // finger's index on release.
  engine::TouchInputOf(world()).Release(kFinger, _thumbDown);
  _fingerDown = false;
}

}  // namespace game
