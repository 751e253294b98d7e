// Ref keeps the target it last found until some object is freed: the kept answer must never outlive
// its target, in the Ref itself, in its copies, or across Worlds.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;

TEST(Ref, KeepsAnsweringWithItsTargetUntilThatTargetIsFreedInItselfAndInEveryCopy) {
  World world;
  GameObject& target = world.CreateGameObject("target");
  GameObject& bystander = world.CreateGameObject("bystander");
  Ref<GameObject> ref = &target;
  ASSERT_EQ(ref.get(), &target);
  ASSERT_EQ(ref.get(), &target);  // the kept answer
  const Ref<GameObject> copiedWhileLive = ref;

  world.Destroy(bystander);
  world.Frame(0.016);  // another object freed: each Ref looks again, and finds its target still there
  EXPECT_EQ(ref.get(), &target);
  EXPECT_EQ(copiedWhileLive.get(), &target);

  world.Destroy(target);
  world.Frame(0.016);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copiedWhileLive);
  GameObject& tenant = world.CreateGameObject("tenant");  // takes the freed slot
  ASSERT_EQ(tenant.id().index, ref.id().index);
  EXPECT_EQ(ref.get(), nullptr);
  ref = &tenant;
  EXPECT_EQ(ref.get(), &tenant);
}

TEST(Ref, IntoAWorldThatEndsReadsEmptyWhileRefsIntoAnotherWorldKeepTheirTargets) {
  World staying;
  GameObject& kept = staying.CreateGameObject("kept");
  const Ref<GameObject> intoStaying = &kept;
  std::optional<World> ending(std::in_place);
  const Ref<GameObject> intoEnding = &ending->CreateGameObject("gone");
  ASSERT_TRUE(intoStaying);
  ASSERT_TRUE(intoEnding);
  ending.reset();
  EXPECT_FALSE(intoEnding);
  EXPECT_EQ(intoStaying.get(), &kept);
}

}  // namespace
