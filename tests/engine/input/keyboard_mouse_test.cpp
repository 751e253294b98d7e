// Keys and mouse buttons for editor aids: what a frame reads after SDL's
// events are fed, with edges that last exactly one frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/sdl_devices.h"

namespace {

using engine::Key;
using engine::MouseButton;
using engine::World;

// Builds SDL events by hand, feeds them to a world's keyboard and mouse, and reads the result
// after the world has run a frame. Fed input does not show at once: the next frame takes it in,
// and that frame alone reports the down or up edge, while the held state stays until a release.
// The tests therefore go in the order feed, frame, read, and a further frame with no input shows
// that an edge has gone. Mouse events also need the drawable and window sizes, from which the
// position is worked out.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode symbol, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = symbol;
  e.key.repeat = repeat;
  return e;
}

SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// The length of the step does not matter to these tests. What counts is that each call is one
// frame, and so one chance for an edge to be seen.
void Frame(World& world) {
  world.Frame(1.0 / 60.0);
}

TEST(Keyboard, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  World world;
  engine::Keyboard& keys = engine::KeyboardOf(world);
  engine::FeedKeyboard(keys, KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
  EXPECT_FALSE(keys.GetKey(Key::Space)) << "nothing changes before the next frame";

  Frame(world);
  EXPECT_TRUE(keys.GetKeyDown(Key::Space));
  EXPECT_TRUE(keys.GetKey(Key::Space));
  EXPECT_FALSE(keys.GetKeyUp(Key::Space));

  engine::FeedKeyboard(keys, KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1));  // the key repeating is no new press
  Frame(world);
  EXPECT_FALSE(keys.GetKeyDown(Key::Space));
  EXPECT_TRUE(keys.GetKey(Key::Space));

  // The repeat fed above must not have counted as a second press, or this single release would not
  // be enough to let the key go.
  engine::FeedKeyboard(keys, KeyEvent(SDL_KEYUP, SDLK_SPACE));
  Frame(world);
  EXPECT_TRUE(keys.GetKeyUp(Key::Space));
  EXPECT_FALSE(keys.GetKey(Key::Space));

  // A frame with nothing fed clears the up edge and must not bring back the down edge.
  Frame(world);
  EXPECT_FALSE(keys.GetKeyUp(Key::Space));
  EXPECT_FALSE(keys.GetKeyDown(Key::Space));
}

TEST(Keyboard, APressAndReleaseWithinOneFrameReadsAsBothEdges) {
  World world;
  engine::Keyboard& keys = engine::KeyboardOf(world);
  keys.Press(Key::F1);
  // Both changes are waiting when the frame begins. The final state is up, so GetKey is false, yet
  // neither edge is lost and a very quick tap can still be noticed.
  keys.Release(Key::F1);
  Frame(world);
  EXPECT_TRUE(keys.GetKeyDown(Key::F1));
  EXPECT_TRUE(keys.GetKeyUp(Key::F1));
  EXPECT_FALSE(keys.GetKey(Key::F1));
}

TEST(Keyboard, ReleaseAllLetsGoOfEveryHeldKeyAtTheNextFrame) {
  World world;
  engine::Keyboard& keys = engine::KeyboardOf(world);
  keys.Press(Key::A);
  keys.Press(Key::LeftShift);
  Frame(world);
  // Press and Release name one key, while this covers whatever is held, and each such key still
  // gets its normal up edge.
  keys.ReleaseAll();
  Frame(world);
  for (const Key k : {Key::A, Key::LeftShift}) {
    EXPECT_FALSE(keys.GetKey(k));
    EXPECT_TRUE(keys.GetKeyUp(k));
  }
  EXPECT_FALSE(keys.GetKeyUp(Key::B)) << "a key that was not held does not come up";
}

TEST(Keyboard, SymbolsMapToKeysAndTheRestAreIgnored) {
  struct Case {
    SDL_Keycode symbol;
    Key key;
  };
  // The letters, digits and function keys are tested at both ends of their ranges, with F13 as the
  // first one outside. The keypad's Enter counts as Return, but its digits are not taken for the
  // digit row.
  const Case cases[] = {{SDLK_a, Key::A},
                        {SDLK_z, Key::Z},
                        {SDLK_0, Key::Digit0},
                        {SDLK_9, Key::Digit9},
                        {SDLK_F1, Key::F1},
                        {SDLK_F12, Key::F12},
                        {SDLK_ESCAPE, Key::Escape},
                        {SDLK_RETURN, Key::Return},
                        {SDLK_KP_ENTER, Key::Return},
                        {SDLK_LEFT, Key::LeftArrow},
                        {SDLK_DOWN, Key::DownArrow},
                        {SDLK_RCTRL, Key::RightControl},
                        {SDLK_F13, Key::None},
                        {SDLK_CAPSLOCK, Key::None},
                        {SDLK_KP_1, Key::None}};
  for (const Case& c : cases) EXPECT_EQ(engine::KeyOf(c.symbol), c.key) << SDL_GetKeyName(c.symbol);

  World world;
  engine::Keyboard& keys = engine::KeyboardOf(world);
  // Caps Lock maps to Key::None. If that press were stored like another key's, None would read as
  // held.
  engine::FeedKeyboard(keys, KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK));
  Frame(world);
  EXPECT_FALSE(keys.GetKey(Key::None)) << "an unknown key never reads as held";
}

TEST(Mouse, PositionIsInDrawablePixelsWithYUpAndButtonsHaveOneFrameEdges) {
  World world;
  engine::Mouse& mouse = engine::MouseOf(world);
  const glm::ivec2 drawable{1080, 1920}, window{540, 960};  // a screen of twice the density
  engine::FeedMouse(mouse, MouseMotion(100, 200), drawable, window);
  Frame(world);
  // The pointer is taken at the middle of its window point and then scaled by 1080 / 540 = 2. So x
  // is 100.5 * 2 = 201, and y, counted from the bottom, is 1920 - 200.5 * 2 = 1519.
  EXPECT_EQ(mouse.position(), glm::vec2(201.0f, 1519.0f));
  EXPECT_FALSE(mouse.GetButton(MouseButton::Left)) << "motion alone presses nothing";

  // The bottom-left window point. Its middle, (0.5, 959.5), doubles to (1, 1919), which is (1, 1)
  // with y up.
  engine::FeedMouse(mouse, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 959), drawable, window);
  Frame(world);
  EXPECT_TRUE(mouse.GetButtonDown(MouseButton::Right));
  EXPECT_TRUE(mouse.GetButton(MouseButton::Right));
  EXPECT_FALSE(mouse.GetButton(MouseButton::Left));
  EXPECT_EQ(mouse.position(), glm::vec2(1.0f, 1.0f)) << "a click moves the pointer to where it happened";

  // Nothing is fed for this frame, so the down edge ends although the button is still held.
  Frame(world);
  EXPECT_FALSE(mouse.GetButtonDown(MouseButton::Right));
  engine::FeedMouse(mouse, MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 959), drawable, window);
  Frame(world);
  EXPECT_TRUE(mouse.GetButtonUp(MouseButton::Right));
  EXPECT_FALSE(mouse.GetButton(MouseButton::Right));
}

TEST(Mouse, CopiesOfTouchesAndOtherButtonsAreIgnored) {
  World world;
  engine::Mouse& mouse = engine::MouseOf(world);
  SDL_Event fromTouch = MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  // SDL gives this id to mouse events it makes up from touches. Taking them would let a finger act
  // as the mouse as well.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event motionFromTouch = MouseMotion(10, 10);
  motionFromTouch.motion.which = SDL_TOUCH_MOUSEID;
  for (const SDL_Event& e :
       {fromTouch, motionFromTouch, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10)})
    engine::FeedMouse(mouse, e, {540, 960}, {540, 960});
  Frame(world);
  // Point (10, 10) would have read as (10.5, 949.5), so a position still at zero shows that none
  // of the three events moved the pointer, not even the press of an extra button.
  EXPECT_EQ(mouse.position(), glm::vec2(0.0f));
  for (const MouseButton b : {MouseButton::Left, MouseButton::Middle, MouseButton::Right})
    EXPECT_FALSE(mouse.GetButton(b));
}

}  // namespace
