/*
 * Keeps a label's number in step with the money events its type selects. Start subscribes and
 * shows the current amount; both handlers end in Show, which either writes at once or sets a
 * target and speed for Update to advance frame by frame. _shown is what the label reads, _target
 * where it is heading, and the two are equal when no count-up is running. Separately, a slot in
 * the world holds the id of the label enabled last.
 */
#include "game/progression/money_text.h"

#include <algorithm>
#include <string>

#include "engine/data/reflector.h"
#include "engine/render/camera.h"
#include "game/core/singleton.h"

namespace game {
namespace {

// The world slot of the active money label; a type of its own so that it shares no key with a singleton.
struct ActiveMoneyTextSlot {};

// The slot holds an id instead of a pointer, so Active can look the label up afresh and give
// nullptr once it is gone.
engine::ObjectId& ActiveSlot(engine::World& world) {
  return world.SingletonSlot<ActiveMoneyTextSlot>();
}

}  // namespace

MoneyText* MoneyText::Active(engine::World& world) {
  return ResolveLive<MoneyText>(world, ActiveSlot(world));
}

void MoneyText::OnEnable() {
  ActiveSlot(world()) = id();
}

void MoneyText::Start() {
  _gameController = GameController::Request(world());
  _gameManager = GameManager::Request(world());
  switch (type) {
    case Types::LevelMoney:
      if (!_gameManager) return;
      Listen(_gameManager->LevelMoneyChanged, [this](int money) { MoneyIsChanged(money); });
      MoneyIsChanged(_gameManager->LevelMoney());
      break;
    case Types::TotalMoney:
      if (_gameManager)
        Listen(_gameManager->LevelMoneyChanged, [this](int money) { TotalMoneyIsChanged(money); });
      if (_gameController)
        Listen(_gameController->OnMoneyChanged, [this](int money) { TotalMoneyIsChanged(money); });
      TotalMoneyIsChanged(0);
      break;
    case Types::GameMoney:
      if (!_gameController) return;
      Listen(_gameController->OnMoneyChanged, [this](int money) { MoneyIsChanged(money); });
      MoneyIsChanged(_gameController->Money());
      break;
  }
}

void MoneyText::MoneyIsChanged(int amount) {
  Show(amount);
}

// An event brings just one half of the sum, so the argument is ignored and both halves are read
// again; a missing source counts as 0. The sum is a long long because two int amounts together can
// exceed int.
void MoneyText::TotalMoneyIsChanged(int) {
  const long long level = _gameManager ? _gameManager->LevelMoney() : 0;
  const long long banked = _gameController ? _gameController->Money() : 0;
  Show(level + banked);
}

void MoneyText::Show(long long amount) {
  _target = amount;
  if (!_written || countUpSeconds <= 0.0f || amount <= _shown) {
    Write(amount);
    return;
  }
  // From 100 to 400 with countUpSeconds at 2 the speed is 150 per second. A rise during a count-up
  // starts again from the number shown and takes the full time anew.
  _counted = static_cast<double>(_shown);
  _countPerSecond = static_cast<double>(amount - _shown) / countUpSeconds;
}

void MoneyText::Update() {
  if (_shown == _target) return;
  // _counted keeps the fraction that the label drops; at 0.3 per frame, counting from the whole
  // number shown would never move. The cap at _target stops a long frame from overshooting and
  // lets the count end exactly there.
  _counted =
      std::min(_counted + _countPerSecond * world().time.unscaledDeltaTime(), static_cast<double>(_target));
  const auto reached = static_cast<long long>(_counted);
  if (reached != _shown) Write(reached);
}

void MoneyText::Write(long long amount) {
  _shown = amount;
  _written = true;
  UpdateText(std::to_string(amount));
}

glm::vec3 MoneyText::GetWorldPoint() const {
  const glm::vec3 screen = transform().position();  // a canvas places its elements in screen pixels
  engine::Camera* camera = engine::Camera::Main(world());
  // Without a main camera the result is the unconverted screen position, so callers can't take it
  // for a world point in that case.
  if (!camera) return screen;
  return camera->ScreenToWorldPoint({screen.x, screen.y, kWorldPointDepth});
}

void MoneyText::Reflect(engine::Reflector& r) {
  TextController::Reflect(r);
  r.Field("moneyType", type);  // "type" names the component itself in content
  r.Field("countUpSeconds", countUpSeconds);
  r.Method("MoneyIsChanged", &MoneyText::MoneyIsChanged);
  r.Method("TotalMoneyIsChanged", &MoneyText::TotalMoneyIsChanged);
}

}  // namespace game
