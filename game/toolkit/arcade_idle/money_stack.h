#pragma once
// MoneyStack: where the player's collected money goes, and where paid money
// leaves from. One per scene, on the character's back.
//
// By `_mode`, a collected money object
//   GridStack       jumps into the next free cell of `Grid` and stays there;
//                   with the grid full it stays where it was, attached, and
//                   counts for nothing;
//   CollectDestroy  jumps onto the stack's origin and is removed;
//   CollectUI       flies to the active money label on screen and is removed.
// Each also shrinks to `scaleDownFactor` of its scale and turns upright, and
// adds 1 to the level money when its move ends.
//
// Paying out (RetrieveMoney) sends one object to a world position: in
// GridStack mode the top of the pile (hand-outs in quick succession take the
// next one down; each arrival removes the oldest one still in flight); in the
// other modes a copy of `moneyTemplate` from the pool, from the stack or from
// the money label. The pile lives for the current level only: a new level
// clears it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "engine/fx/object_pool.h"
#include "game/core/game_manager.h"
#include "game/core/singleton.h"
#include "game/toolkit/arcade_idle/wallet.h"
#include "game/toolkit/grid3d.h"

namespace game {

class MoneyStack final : public Singleton<MoneyStack>, public IWallet {
 public:
  enum class Mode { GridStack = 0, CollectDestroy = 1, CollectUI = 2 };

  // --- Content
  Mode _mode = Mode::GridStack;
  float scaleDownFactor = 0.5f;                   // collected money shrinks to this share of its scale
  float jumpMoneyDuration = 0.5f;                 // seconds of every collect and hand-out move
  engine::Ref<Grid3D> Grid;                       // the pile's cells (GridStack)
  engine::Ref<engine::GameObject> moneyTemplate;  // copied for hand-outs (CollectDestroy, CollectUI)

  // --- Use
  void CollectMoney(engine::GameObject& money);
  void RetrieveMoney(glm::vec3 movePosition, std::function<void()> movementComplete) override;
  void ClearStack();  // frees the whole pile
  int stackedCount() const {
    return static_cast<int>(_collectedMoneys.size());
  }  // GridStack, in flight included

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  void Start() override;  // clears the pile whenever a new level loads

 private:
  void Arrived(engine::GameObject& money, bool remove);
  engine::GameObject* SpawnHandOut(glm::vec3 at);

  std::vector<engine::Ref<engine::GameObject>> _collectedMoneys;  // in collection order (GridStack)
  engine::Ref<GameManager> _gameManager;
  engine::ObjectPool _pool;
};

}  // namespace game

template <>
struct engine::EnumNames<game::MoneyStack::Mode> {
  static constexpr std::array names{std::pair{game::MoneyStack::Mode::GridStack, "GridStack"},
                                    std::pair{game::MoneyStack::Mode::CollectDestroy, "CollectDestroy"},
                                    std::pair{game::MoneyStack::Mode::CollectUI, "CollectUI"}};
};
