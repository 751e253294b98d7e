// The window in the background: the world holds still, keys let go, the
// change is announced, and the first frame back does not jump.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/app/window.h"
#include "engine/core/app_events.h"
#include "engine/input/keyboard.h"

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

TEST(WindowFocus, AwayTheWorldHoldsStillAndComesBackWithoutAJump) {
  struct Case {
    const char* what;
    SDL_WindowEventID away, back;
  };
  for (const Case c : {Case{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                       Case{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
    engine::World world;
    world.log.SetEcho(false);
    std::unique_ptr<engine::Window> window = engine::Window::Open(world, "focus", 64, 64);
    if (!window) GTEST_SKIP() << "no window (run with SDL_VIDEODRIVER=offscreen)";
    std::vector<bool> changes;
    engine::AppEventsOf(world).OnFocusChanged.Add([&](bool active) { changes.push_back(active); });
    engine::Keyboard& keys = engine::KeyboardOf(world);
    keys.Press(engine::Key::A);
    window->Run(1);
    ASSERT_TRUE(keys.GetKey(engine::Key::A)) << c.what;

    SDL_Event away = WindowEvent(c.away);
    SDL_PushEvent(&away);
    // Back after a pause far longer than a frame; the loop must not count it as frame time.
    std::thread comeBack([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      SDL_Event back = WindowEvent(c.back);
      SDL_PushEvent(&back);
    });
    window->Run(1);
    comeBack.join();

    EXPECT_EQ(changes, (std::vector<bool>{false, true})) << c.what;
    EXPECT_EQ(world.frameCount(), 2) << c.what << ": no frame ran while away";
    EXPECT_LT(world.time.unscaledDeltaTime(), 0.1f) << c.what << ": the first frame back jumped";
    EXPECT_FALSE(keys.GetKey(engine::Key::A)) << c.what << ": a key held while leaving is let go";
    EXPECT_TRUE(keys.GetKeyUp(engine::Key::A)) << c.what;
  }
}

}  // namespace
