#pragma once
// MoneyText: a money label. It shows the player's banked money, the current
// run's level money or their sum, and follows their changes. The label
// enabled last registers itself with the UIManager as the place flying money
// heads for.
//
// Money is written as a whole number between the label's prefix and suffix.
// It follows GameController's OnMoneyChanged and GameManager's
// LevelMoneyChanged as its type asks; the subscriptions end with the label.
// With `countUpSeconds` a rise counts up to the new amount over that many
// real seconds (the money banked at a restart), so the player sees it arrive;
// a fall, a spend, is written at once.
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/data/enum_names.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/text_controller.h"

namespace game {

class MoneyText final : public TextController {
 public:
  enum class Types {
    GameMoney = 0,   // GameController's Money
    TotalMoney = 1,  // LevelMoney + Money
    LevelMoney = 2,  // GameManager's LevelMoney
  };
  static constexpr float kWorldPointDepth = 20.0f;  // metres in front of the main camera for GetWorldPoint

  // --- Configuration
  Types type = Types::GameMoney;  // "moneyType" in content, where "type" names the component
  float countUpSeconds = 0.0f;    // real seconds a rise takes to count up; 0 writes it at once

  // --- Writing
  void MoneyIsChanged(int amount);        // writes `amount` (counting up to it from the amount shown)
  void TotalMoneyIsChanged(int ignored);  // writes LevelMoney + Money
  long long shownAmount() const { return _shown; }  // the number on the label now

  // --- Where the label is in the 3D world: its screen point, kWorldPointDepth in front of the main camera
  glm::vec3 GetWorldPoint() const;

  // --- The label enabled last, or nullptr once it is gone
  static MoneyText* Active(engine::World& world);

  // --- Lifecycle
  void OnEnable() override;  // becomes the active money label
  void Start() override;     // subscribes by type and shows the current amount
  void Update() override;    // the count-up
  void Reflect(engine::Reflector& r) override;

 private:
  void Show(long long amount);
  void Write(long long amount);

  engine::Ref<GameController> _gameController;
  engine::Ref<GameManager> _gameManager;
  long long _shown = 0;
  long long _target = 0;
  double _counted = 0.0;         // the count-up's exact position, between _shown and _target
  double _countPerSecond = 0.0;  // its speed
  bool _written = false;         // a first amount is on the label (written at once)
};

}  // namespace game

template <>
struct engine::EnumNames<game::MoneyText::Types> {
  static constexpr std::array names{std::pair{game::MoneyText::Types::GameMoney, "GameMoney"},
                                    std::pair{game::MoneyText::Types::TotalMoney, "TotalMoney"},
                                    std::pair{game::MoneyText::Types::LevelMoney, "LevelMoney"}};
};
