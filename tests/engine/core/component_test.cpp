// A component's diagnostics: the log line names its object, and the guard
// returns from the callback (with a value when one is given).
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

struct Guarded : engine::Component {
  bool ready = false;
  int reached = 0;
  int Step() {
    ENGINE_FAIL_IF(!ready, *this, "TEST", "not ready; nothing done", -1);
    return ++reached;
  }
  void Start() override {
    ENGINE_FAIL_IF(!ready, *this, "TEST", "no start");
    ++reached;
  }
};

TEST(Component, TheFailureGuardLogsAnErrorNamingTheObjectAndReturns) {
  engine::World world;
  world.log.SetEcho(false);
  auto& parent = world.CreateGameObject("Canvas");
  auto& guarded = world.CreateGameObject("Dial", &parent).AddComponent<Guarded>();
  world.Frame(0.016);
  EXPECT_EQ(guarded.Step(), -1);
  EXPECT_EQ(guarded.reached, 0);
  ASSERT_EQ(world.log.ErrorCount(), 2);
  EXPECT_EQ(world.log.Entries().back().message, "Canvas/Dial: not ready; nothing done");
  EXPECT_EQ(world.log.Entries().back().tag, "TEST");
  guarded.ready = true;
  EXPECT_EQ(guarded.Step(), 1);
  guarded.LogWarning("TEST", "odd");
  EXPECT_EQ(world.log.Entries().back().message, "Canvas/Dial: odd");
  EXPECT_EQ(world.log.ErrorCount(), 2);
}

}  // namespace
