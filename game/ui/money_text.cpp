/*
 * Writes one of three money amounts into a label: the level's, the banked one, or their sum. The
 * type chosen in content decides in Start which events are followed and which value is shown
 * first. The label also registers itself with the UIManager and can give its own place as a world
 * point.
 */
#include "game/ui/money_text.h"

#include <string>

#include "engine/render/camera.h"
#include "game/ui/ui_manager.h"

namespace game {

void MoneyText::OnEnable() {
  // Each label enabled takes this slot over, so the last one enabled is the active one.
  if (UIManager* manager = UIManager::Instance(world())) manager->activeMoneyText = this;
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
    // Either source may change the sum, so both are followed, and one that is absent counts as 0.
    case Types::TotalMoney:
      if (_gameManager) Listen(_gameManager->LevelMoneyChanged, [this](int money) { TotalMoneyIsChanged(money); });
      if (_gameController) Listen(_gameController->OnMoneyChanged, [this](int money) { TotalMoneyIsChanged(money); });
      // The argument is ignored; the call only fills the label before the first event.
      TotalMoneyIsChanged(0);
      break;
    case Types::GameMoney:
      if (!_gameController) return;
      Listen(_gameController->OnMoneyChanged, [this](int money) { MoneyIsChanged(money); });
      MoneyIsChanged(_gameController->Money());
      break;
  }
}

void MoneyText::MoneyIsChanged(int amount) { UpdateText(std::to_string(amount)); }

void MoneyText::TotalMoneyIsChanged(int) {
  // Added as long long, since two int amounts can together exceed an int. Level money 30 and 200
  // banked read "230".
  const long long level = _gameManager ? _gameManager->LevelMoney() : 0;
  const long long banked = _gameController ? _gameController->Money() : 0;
  UpdateText(std::to_string(level + banked));
}

glm::vec3 MoneyText::GetWorldPoint() const {
  const glm::vec3 screen = transform().position();  // a canvas places its elements in screen pixels
  engine::Camera* camera = engine::Camera::Main(world());
  // With no main camera the caller gets the raw screen position, in pixels rather than world
  // units.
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
