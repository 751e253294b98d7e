/*
 * Animates money into and out of the player's pile and books collected money only when it lands.
 * CollectMoney starts the flight that `_mode` asks for, and Arrived, run at its end, adds to the
 * level money; RetrieveMoney plays the way out and changes no balance, which is left to the
 * caller. In GridStack mode `_collectedMoneys` and the grid's filled count describe one pile, but
 * a hand-out frees its cell at take-off and shortens the list only on landing, so the list can be
 * the longer of the two for a while.
 */
#include "game/toolkit/arcade_idle/money_stack.h"

#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/progression/money_text.h"
#include "game/toolkit/arcade_idle/jump.h"

namespace game {
namespace {

constexpr float kCollectJumpHeight = 1.0f;  // m
constexpr float kHandOutJumpHeight = 3.0f;  // m

// With no active label the world origin is used, so the flights still have an end point.
glm::vec3 MoneyLabelPoint(engine::World& world) {
  const MoneyText* label = MoneyText::Active(world);
  return label ? label->GetWorldPoint() : glm::vec3(0.0f);
}

}  // namespace

void MoneyStack::Reflect(engine::Reflector& r) {
  r.Field("_mode", _mode);
  r.Field("scaleDownFactor", scaleDownFactor);
  r.Field("jumpMoneyDuration", jumpMoneyDuration);
  r.Field("Grid", Grid);
  r.Field("moneyTemplate", moneyTemplate);
}

void MoneyStack::Awake() {
  // This override replaces the Awake of Singleton, so the base's part has to be called explicitly.
  Singleton::Awake();
  if (moneyTemplate) _pool = engine::ObjectPool(world(), *moneyTemplate);
}

void MoneyStack::Start() {
  if (GameController* controller = GameController::Instance(world()))
    Listen(controller->OnNewLevelLoaded, [this] { ClearStack(); });
  _gameManager = GameManager::Instance(world());
}

void MoneyStack::CollectMoney(engine::GameObject& money) {
  engine::Transform& moved = money.transform();
  const float duration = jumpMoneyDuration;
  engine::Ref<engine::GameObject> ref = money;
  // Builds the completion handler for either outcome. It holds a Ref and tests it on landing,
  // because the object can be destroyed in mid-flight, for instance by ClearStack.
  const auto arrive = [this, ref](bool remove) {
    return [this, ref, remove] {
      if (ref) Arrived(*ref, remove);
    };
  };
  switch (_mode) {
    case Mode::CollectUI: {
      engine::Camera* camera = engine::Camera::Main(world());
      if (!camera) return;
      engine::Transform& cameraTransform = camera->transform();
      // Flying in the camera's space keeps the money on course for the label while the camera
      // moves; the label's world point is converted once, at take-off.
      moved.SetParent(&cameraTransform, true);
      engine::TweenLocalPosition(moved, cameraTransform.InverseTransformPoint(MoneyLabelPoint(world())),
                                 duration)
          .OnComplete(arrive(true));
      break;
    }
    case Mode::CollectDestroy:
      moved.SetParent(&transform(), true);
      TweenJumpLocal(moved, glm::vec3(0.0f), kCollectJumpHeight, duration).OnComplete(arrive(true));
      break;
    case Mode::GridStack: {
      moved.SetParent(&transform(), true);
      const std::optional<glm::vec3> cell = Grid ? Grid->RequestNextPosition() : std::nullopt;
      if (!cell) return;  // a full pile: the money stays put, attached, counting for nothing
      // The grid gives the cell as a world point, but the jump runs in the stack's space, so that
      // the money follows the character while it is in the air.
      TweenJumpLocal(moved, transform().InverseTransformPoint(*cell), kCollectJumpHeight, duration)
          .OnComplete(arrive(false));
      // Listed at take-off, right after its cell is reserved, because RetrieveMoney uses the
      // grid's filled count as an index into this list.
      _collectedMoneys.push_back(ref);
      break;
    }
  }
  // Shared by the three modes, and reached only when a move has started: the early returns above
  // leave the money's scale and rotation alone.
  engine::TweenScale(moved, moved.localScale() * scaleDownFactor, duration);
  engine::TweenLocalRotation(moved, glm::vec3(0.0f), duration);
}

void MoneyStack::Arrived(engine::GameObject& money, bool remove) {
  if (remove) world().Destroy(money);
  if (_gameManager) _gameManager->SetLevelMoney(_gameManager->LevelMoney() + 1);
}

void MoneyStack::RetrieveMoney(glm::vec3 movePosition, std::function<void()> movementComplete) {
  const float duration = jumpMoneyDuration;
  const auto handedOut = [this, movementComplete](engine::Ref<engine::GameObject> copy) {
    return [this, copy, movementComplete] {
      if (copy) _pool.Despawn(*copy);
      if (movementComplete) movementComplete();
    };
  };
  switch (_mode) {
    case Mode::CollectUI:
      if (engine::GameObject* copy = SpawnHandOut(MoneyLabelPoint(world())))
        engine::TweenPosition(copy->transform(), movePosition, duration).OnComplete(handedOut(copy));
      return;
    case Mode::CollectDestroy:
      if (engine::GameObject* copy = SpawnHandOut(transform().position()))
        TweenJump(copy->transform(), movePosition, kHandOutJumpHeight, duration).OnComplete(handedOut(copy));
      return;
    case Mode::GridStack:
      break;
  }
  if (_collectedMoneys.empty() || !Grid) return;
  // The filled count finds the top, not the list's size, since objects being handed out are still
  // listed. With 5 stacked and 2 of them already in flight, the count is 3 and top is 2, the third
  // object.
  const int top = Grid->totalNumberOfFilledCell - 1;
  if (top < 0 || top >= stackedCount()) return;
  engine::GameObject* money = _collectedMoneys[static_cast<std::size_t>(top)].get();
  Grid->ClearLastPosition();
  if (!money) return;
  // Money collected a moment ago may still be jumping, shrinking or turning; those tweens would
  // fight the hand-out over the same transform.
  engine::TweensOf(world()).KillTweensOf(&money->transform());
  money->transform().SetParent(nullptr, true);
  TweenJump(money->transform(), movePosition, kHandOutJumpHeight, duration)
      .OnComplete([this, movementComplete] {
        // The oldest hand-out still in flight is the list's last entry.
        if (!_collectedMoneys.empty()) {
          world().Destroy(_collectedMoneys.back().get());
          _collectedMoneys.pop_back();
        }
        if (movementComplete) movementComplete();
      });
}

engine::GameObject* MoneyStack::SpawnHandOut(glm::vec3 at) {
  engine::GameObject* copy = _pool.Spawn();
  if (copy) copy->transform().SetPosition(at);
  return copy;
}

void MoneyStack::ClearStack() {
  // The objects and the cells have to be cleared together, or the filled count would no longer
  // point at the right entry of the list.
  for (engine::Ref<engine::GameObject>& money : _collectedMoneys) world().Destroy(money.get());
  _collectedMoneys.clear();
  if (Grid) Grid->ClearFilledPositions();
}

}  // namespace game
