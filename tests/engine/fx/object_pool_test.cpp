// The object pool: copies of a template object or file, kept on despawn and handed out again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/fx/object_pool.h"

namespace {

// Spawns, despawns and respawns objects from a pool and tells reuse from copying by comparing
// pointers and two counters. createdCount goes up when a copy is made and stays there, while
// keptCount is the number of copies waiting to be handed out. Spawn takes a kept copy if there is
// one and makes a new one otherwise, and Despawn switches the object off and keeps it. The source
// is either a live object or a prefab file.
TEST(ObjectPool, ADespawnedObjectComesBackWithoutANewCopy) {
  engine::World world;
  world.log.SetEcho(false);
  engine::GameObject& original = world.CreateGameObject("Coin");
  original.SetActive(false);  // a template kept out of sight, as scenes keep them
  engine::GameObject& first = world.CreateGameObject("First");
  engine::GameObject& second = world.CreateGameObject("Second");
  engine::ObjectPool pool(world, original);

  engine::GameObject* coin = pool.Spawn(&first);
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(coin, &original) << "the template itself is never handed out";
  // The copy is active although its template is not, so Spawn has to switch it on itself.
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_EQ(coin->transform().parent(), &first.transform());

  pool.Despawn(*coin);
  EXPECT_FALSE(coin->activeSelf());
  pool.Despawn(*coin);  // twice is once
  // If the second Despawn had kept the coin again, two later Spawn calls could hand the same
  // object to two owners.
  EXPECT_EQ(pool.keptCount(), 1);

  EXPECT_EQ(pool.Spawn(&second), coin) << "the kept object is reused under its new parent";
  EXPECT_EQ(coin->transform().parent(), &second.transform());
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_EQ(pool.createdCount(), 1);
  EXPECT_NE(pool.Spawn(&second), coin) << "with none kept, a new copy is made";
  EXPECT_EQ(pool.createdCount(), 2);
}

TEST(ObjectPool, PrewarmsAndSkipsKeptObjectsThatWereFreed) {
  engine::World world;
  world.log.SetEcho(false);
  engine::GameObject& original = world.CreateGameObject("Coin");
  engine::GameObject& doomed = world.CreateGameObject("Doomed");
  engine::ObjectPool pool(world, original);
  // The copies are kept under doomed, so they share its fate when it is destroyed.
  pool.Prewarm(2, &doomed);
  EXPECT_EQ(pool.keptCount(), 2);
  EXPECT_EQ(pool.createdCount(), 2);

  world.Destroy(doomed);  // takes the kept copies with it
  // The count is read after a frame has run, once the destruction has taken effect.
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(pool.keptCount(), 0);
  engine::GameObject* coin = pool.Spawn();
  ASSERT_NE(coin, nullptr);
  // The two prewarmed copies are gone but still counted, so the fresh one makes 2 + 1 = 3.
  EXPECT_EQ(pool.createdCount(), 3) << "freed copies are never handed out";
}

TEST(ObjectPool, CopiesATemplateFileAndWarnsWithoutASource) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("dragrace-pool-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(root);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the pool reads the file.
  std::ofstream(root / "coin.prefab.json") << R"({"name": "Coin", "children": [{"name": "Face"}]})";
  engine::World world;
  world.log.SetEcho(false);
  engine::Content& content = world.SetService(std::make_unique<engine::Content>(world, root));
  engine::ObjectPool pool(world, content.Prefab("coin.prefab.json"));
  engine::GameObject* coin = pool.Spawn();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin");
  pool.Despawn(*coin);
  EXPECT_EQ(pool.Spawn(), coin);
  std::filesystem::remove_all(root);

  // An empty reference gives a pool that can still be built and asked. Callers have to check
  // IsValid or the null result of Spawn.
  engine::ObjectPool empty(world, engine::PrefabRef{});
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.Spawn(), nullptr);
}

}  // namespace
