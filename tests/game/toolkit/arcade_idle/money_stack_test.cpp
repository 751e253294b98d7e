// The money stack: what collecting does in each mode (where the money goes,
// when it counts), the pile's hand-out order, a full pile, and a collectable
// that is touched twice.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "game/toolkit/arcade_idle/collectable.h"
#include "game/toolkit/arcade_idle/money_stack.h"

namespace {

using game::MoneyStack;
// Collects bills into a MoneyStack and follows them until they count as level money, lie on the
// pile or are handed out again. Pile sets up a manager, a grid and a stack in the chosen mode, and
// the tests step time to let the moves finish. Collecting and handing out both start at once but
// complete later, so the checks made before and after Run differ on purpose. The grid's filled
// cells, the stack's own count and the manager's money are compared separately.
constexpr double kFrame = 1.0 / 60.0;

struct Pile {
  engine::World world;
  game::GameManager& manager = world.CreateGameObject("Game").AddComponent<game::GameManager>();
  MoneyStack* stack = nullptr;
  game::Grid3D* grid = nullptr;

  explicit Pile(MoneyStack::Mode mode, int capacity = 10) {
    engine::GameObject& camera = world.CreateGameObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    engine::GameObject& template_ = world.CreateGameObject("Money Template");
    template_.SetActive(false);
    // Mode, grid and template are all assigned before the batch ends, ahead of the first frame.
    world.BeginBatch();
    engine::GameObject& back = world.CreateGameObject("Back");
    grid = &back.AddComponent<game::Grid3D>();
    // This is the highest cell index, not a number of cells: a capacity of 1 leaves room for two
    // bills.
    grid->MaximumAvailablePosition = capacity;
    stack = &back.AddComponent<MoneyStack>();
    stack->_mode = mode;
    stack->Grid = grid;
    stack->moneyTemplate = template_;
    world.EndBatch();
    world.Frame(kFrame);
  }
  game::CollectableMoney& Money(const char* name) {
    engine::GameObject& go = world.CreateGameObject(name);
    // Away from the origin, where the pile stands, so a bill that never moved can be told by its
    // position.
    go.transform().SetPosition({3.0f, 0.0f, 3.0f});
    return go.AddComponent<game::CollectableMoney>();
  }
  void Run(float seconds) {
    // Rounding may add one frame here, which does no harm because the callers need the moves
    // finished, not an exact time.
    for (float t = 0.0f; t < seconds; t += static_cast<float>(kFrame)) world.Frame(kFrame);
  }
};

TEST(MoneyStack, EachCollectedMoneyCountsOnceItsMoveEndsInEveryMode) {
  struct Case {
    MoneyStack::Mode mode;
    bool staysOnThePile;
  };
  for (const Case c : {Case{MoneyStack::Mode::GridStack, true}, Case{MoneyStack::Mode::CollectDestroy, false},
                       Case{MoneyStack::Mode::CollectUI, false}}) {
    Pile p(c.mode);
    game::CollectableMoney& money = p.Money("Bill");
    // The id is taken first because two of the modes destroy the bill, and the reference must not
    // be used after that.
    const engine::ObjectId id = money.gameObject().id();
    EXPECT_TRUE(money.Collect());
    p.world.Frame(kFrame);
    EXPECT_EQ(p.manager.LevelMoney(), 0) << "not while it is on its way";
    // Long enough for the move to end and the money to be counted.
    p.Run(0.6f);
    EXPECT_EQ(p.manager.LevelMoney(), 1) << static_cast<int>(c.mode);
    EXPECT_EQ(p.world.IsAlive(id), c.staysOnThePile) << static_cast<int>(c.mode);
  }
}

TEST(MoneyStack, HandsOutFromTheTopAndLeavesTheFirstCollectedOnThePile) {
  Pile p(MoneyStack::Mode::GridStack);
  std::vector<engine::ObjectId> bills;
  for (const char* name : {"First", "Second", "Third"}) {
    game::CollectableMoney& money = p.Money(name);
    bills.push_back(money.gameObject().id());
    money.Collect();
  }
  p.Run(0.6f);
  int arrived = 0;
  const glm::vec3 area{10.0f, 0.0f, 0.0f};
  // The bill leaves its parent within the call itself; the callback waits until it has reached the
  // area.
  p.stack->RetrieveMoney(area, [&] { ++arrived; });
  EXPECT_EQ(p.world.Find("Third")->transform().parent(), nullptr) << "the top one leaves first";
  p.stack->RetrieveMoney(area, [&] { ++arrived; });
  EXPECT_EQ(p.world.Find("Second")->transform().parent(), nullptr);
  // Cells are freed at the hand-out, before the two bills have arrived: 3 filled less 2 leaves 1.
  EXPECT_EQ(p.grid->totalNumberOfFilledCell, 1);
  p.Run(0.6f);
  EXPECT_EQ(arrived, 2);
  EXPECT_FALSE(p.world.IsAlive(bills[1]));
  EXPECT_FALSE(p.world.IsAlive(bills[2]));
  EXPECT_TRUE(p.world.IsAlive(bills[0]));
  EXPECT_EQ(p.stack->stackedCount(), 1);
}

TEST(MoneyStack, AnEmptyPileHandsOutNothingAndAFullOneCountsNothingMore) {
  Pile p(MoneyStack::Mode::GridStack, 1);  // a cap of 1: cells 0 and 1
  int arrived = 0;
  // Asked before anything is collected, so the callback must not run, even later.
  p.stack->RetrieveMoney({}, [&] { ++arrived; });
  p.Money("Kept").Collect();
  p.Money("Also Kept").Collect();
  game::CollectableMoney& extra = p.Money("Extra");
  extra.Collect();
  p.Run(0.6f);
  EXPECT_EQ(arrived, 0) << "nothing to hand out, nothing called back";
  EXPECT_EQ(p.manager.LevelMoney(), 2) << "the money beyond the pile's cap counts for nothing";
  EXPECT_EQ(extra.transform().parent(), &p.stack->transform()) << "it stays attached where it was";
  EXPECT_EQ(extra.transform().position(), glm::vec3(3.0f, 0.0f, 3.0f));
  EXPECT_EQ(p.stack->stackedCount(), 2);
}

// Both calls come before any frame, so the second is refused while the first move has yet to
// begin, and the bill adds 1 to money and pile.
TEST(CollectableMoney, TouchedTwiceIsCollectedOnce) {
  Pile p(MoneyStack::Mode::GridStack);
  game::CollectableMoney& money = p.Money("Bill");
  EXPECT_TRUE(money.Collect());
  EXPECT_FALSE(money.Collect());
  p.Run(0.6f);
  EXPECT_EQ(p.manager.LevelMoney(), 1);
  EXPECT_EQ(p.stack->stackedCount(), 1);
}

}  // namespace
