#include "game/progression/money_text.h"

#include <string>

#include "engine/data/reflector.h"
#include "engine/render/camera.h"
#include "game/core/singleton.h"

namespace game {
namespace {

// The world slot of the active money label; a type of its own so that it shares no key with a singleton.
struct ActiveMoneyTextSlot {};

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
  UpdateText(std::to_string(amount));
}

void MoneyText::TotalMoneyIsChanged(int) {
  const long long level = _gameManager ? _gameManager->LevelMoney() : 0;
  const long long banked = _gameController ? _gameController->Money() : 0;
  UpdateText(std::to_string(level + banked));
}

glm::vec3 MoneyText::GetWorldPoint() const {
  const glm::vec3 screen = transform().position();  // a canvas places its elements in screen pixels
  engine::Camera* camera = engine::Camera::Main(world());
  if (!camera) return screen;
  return camera->ScreenToWorldPoint({screen.x, screen.y, kWorldPointDepth});
}

void MoneyText::Reflect(engine::Reflector& r) {
  TextController::Reflect(r);
  r.Field("moneyType", type);  // "type" names the component itself in content
  r.Method("MoneyIsChanged", &MoneyText::MoneyIsChanged);
  r.Method("TotalMoneyIsChanged", &MoneyText::TotalMoneyIsChanged);
}

}  // namespace game
