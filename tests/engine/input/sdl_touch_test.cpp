// The window's SDL events fed into the touch layer and on to the canvas:
// mouse and fingers in drawable pixels with y up, SDL's copies of one kind
// into the other dropped, and what a tap does on a button and elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/sdl_touch.h"
#include "engine/input/touch_input.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::Finger;
using engine::TouchInput;
using engine::World;

// Feeds SDL mouse and finger events into a world's touch layer and follows them to a button on a
// canvas. FeedTouch turns each event into a press, move or release in drawable pixels, and the
// next world frame turns these into fingers, finger events and button clicks. The tests therefore
// feed first, run a frame and then look. Equal drawable and window sizes make one window point one
// pixel, except in the cases that bring their own sizes.
constexpr glm::ivec2 kDrawable{540, 960};
constexpr glm::ivec2 kWindow{540, 960};

// Motion and button events use different members of the SDL_Event union, so only the one that fits
// the type is filled in. For motion, the button argument decides the held-button mask: the left
// button gives SDL_BUTTON_LMASK, and another one gives 0, a pointer moving with nothing pressed.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

// Coordinates are fractions of the window from 0 to 1 with y down, as SDL reports fingers. The
// device can be set so that a test can pass SDL_MOUSE_TOUCHID and pose as a touch made from the
// mouse.
SDL_Event Touch(Uint32 type, float x, float y, SDL_FingerID finger = 5, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = finger;
  e.tfinger.touchId = device;
  return e;
}

// A window point (y down) of a canvas point (units from the centre) on the default screen.
glm::ivec2 WindowPoint(glm::vec2 canvasUnits) {
  // Pixels has y up and SDL's window has y down, hence the flip. The canvas point (0, 400) is
  // pixel (270, 720), which gives the window point (270, 240).
  const glm::vec2 p = ui_test::Pixels(canvasUnits);
  return {static_cast<int>(p.x), static_cast<int>(static_cast<float>(kWindow.y) - p.y)};
}

// The world has to stay the first member: the references below are initialised from it in
// declaration order, the canvas before the widgets placed on it. The listeners hold this, so a
// Scene must stay where it was built.
struct Scene {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  engine::Button& button = ui_test::MakeButton(world, canvas, {0, 400}, {400, 160});
  engine::Image& backdrop = ui_test::MakeImage(world, canvas, {0, -400}, {600, 400}, "Backdrop");
  TouchInput& touch = engine::TouchInputOf(world);
  int clicks = 0;
  // Fingers are stored as copies taken at the event, so they can still be checked after the touch
  // layer has dropped the finger from its list.
  std::vector<Finger> downs, taps;
  Scene() {
    button.OnClicked.Add([this] { ++clicks; });
    touch.OnFingerDown.Add([this](const Finger& f) { downs.push_back(f); });
    touch.OnFingerTap.Add([this](const Finger& f) { taps.push_back(f); });
  }
  void Feed(const SDL_Event& e) { engine::FeedTouch(touch, e, kDrawable, kWindow); }
  void Frame() { world.Frame(1.0 / 60.0); }
};

TEST(SdlTouch, WalkthroughOfAMouseClickOnAButton) {
  Scene s;
  const glm::ivec2 at = WindowPoint({0, 400});

  // The left button goes down over the button: finger 0, reported over UI, the button held.
  s.Feed(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y));
  s.Frame();
  ASSERT_EQ(s.downs.size(), 1u);
  EXPECT_EQ(s.downs[0].index, 0);
  // Tells game code that the touch began on something that takes touches, here the button.
  EXPECT_TRUE(s.downs[0].startedOverTouchTarget);
  EXPECT_TRUE(s.button.isPressed());

  // Up again in place: the button clicks. The touch layer also reports its tap,
  // marked over UI, so the game knows to leave it alone.
  s.Feed(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y));
  s.Frame();
  EXPECT_EQ(s.clicks, 1);
  ASSERT_EQ(s.taps.size(), 1u);
  EXPECT_TRUE(s.taps[0].startedOverTouchTarget);
}

TEST(SdlTouch, ATapOnADecorativeImageIsNotOverTheUi) {
  Scene s;
  const glm::ivec2 at = WindowPoint({0, -400});
  s.Feed(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y));
  // Press and release are fed before the same frame, which still yields a complete tap.
  s.Feed(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y));
  s.Frame();
  ASSERT_EQ(s.taps.size(), 1u);
  // The point lies inside the backdrop, so it is the kind of widget that decides here: an image
  // that is only drawn does not claim the touch.
  EXPECT_FALSE(s.taps[0].startedOverTouchTarget);
  EXPECT_FALSE(s.taps[0].overTouchTarget);
  EXPECT_EQ(s.clicks, 0);
}

TEST(SdlTouch, AFingerThatMovesFarIsNoTapAndClicksNothing) {
  Scene s;
  // A finger from the touch screen, in SDL's normalised window coordinates (y down).
  s.Feed(Touch(SDL_FINGERDOWN, 0.5f, 0.25f));  // the button's centre: (270, 720) pixels
  s.Frame();
  EXPECT_TRUE(s.button.isPressed());
  // From 0.25 to 0.6 of a 960 pixel height is a move of 336 pixels, which takes the finger well
  // off the button.
  s.Feed(Touch(SDL_FINGERMOTION, 0.5f, 0.6f));
  s.Frame();
  EXPECT_FALSE(s.button.isPressed()) << "moving far lets the button go";
  s.Feed(Touch(SDL_FINGERUP, 0.5f, 0.6f));
  s.Frame();
  // The finger went up at its last position, far from where it started, so the release counts
  // neither as a tap nor as a click.
  EXPECT_TRUE(s.taps.empty());
  EXPECT_EQ(s.clicks, 0);
}

TEST(SdlTouch, PositionsArePixelsOfTheDrawableWithYUp) {
  struct Case {
    const char* what;
    SDL_Event event;
    glm::ivec2 drawable, window;
    glm::vec2 expected;
  };
  // A mouse point is taken at its middle, so (0, 0) becomes (0.5, 959.5). A finger's fraction is
  // scaled directly with no half point added: 0.25 * 540 = 135, and 960 - 0.1 * 960 = 864.
  const Case cases[] = {
      {"the mouse at the top-left point",
       Mouse(SDL_MOUSEBUTTONDOWN, 0, 0),
       {540, 960},
       {540, 960},
       {0.5f, 959.5f}},
      {"the mouse at the bottom-right point",
       Mouse(SDL_MOUSEBUTTONDOWN, 539, 959),
       {540, 960},
       {540, 960},
       {539.5f, 0.5f}},
      {"the mouse on a screen of twice the density",
       Mouse(SDL_MOUSEBUTTONDOWN, 100, 200),
       {1080, 1920},
       {540, 960},
       {201.0f, 1519.0f}},
      {"a finger at the window's centre",
       Touch(SDL_FINGERDOWN, 0.5f, 0.5f),
       {1080, 1920},
       {540, 960},
       {540, 960}},
      {"a finger near the top", Touch(SDL_FINGERDOWN, 0.25f, 0.1f), {540, 960}, {540, 960}, {135, 864}},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the list down to one finger, so index 0 is the one just fed.
    World world;
    TouchInput& touch = engine::TouchInputOf(world);
    engine::FeedTouch(touch, c.event, c.drawable, c.window);
    world.Frame(1.0 / 60.0);
    ASSERT_EQ(touch.fingers().size(), 1u) << c.what;
    EXPECT_NEAR(touch.fingers()[0].screenPosition.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(touch.fingers()[0].screenPosition.y, c.expected.y, 1e-3f) << c.what;
  }
}

TEST(SdlTouch, CopiesOtherButtonsAndUnrelatedEventsAreIgnored) {
  SDL_Event mouseFromTouch = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  mouseFromTouch.button.which = SDL_TOUCH_MOUSEID;
  // Passing the right button makes the helper leave the mask at 0, so this is a pointer merely
  // passing over the window.
  SDL_Event motionWithoutButton = Mouse(SDL_MOUSEMOTION, 10, 10, SDL_BUTTON_RIGHT);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // SDL can copy touches into mouse events and the mouse into touches. Each copy is dropped by its
  // marker id, or one press would turn up as two fingers.
  const SDL_Event ignored[] = {mouseFromTouch, Touch(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
                               Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), motionWithoutButton,
                               key};
  for (const SDL_Event& e : ignored) {
    World world;
    TouchInput& touch = engine::TouchInputOf(world);
    engine::FeedTouch(touch, e, kDrawable, kWindow);
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(touch.fingers().empty()) << "event type " << e.type;
  }
}

TEST(SdlTouch, TheMouseAndTwoFingersAreThreeFingers) {
  World world;
  TouchInput& touch = engine::TouchInputOf(world);
  // The first touch has SDL id 0, the same number as the mouse's finger index. The touch layer has
  // to give it another index, or the two would be taken for one finger.
  for (const SDL_Event& e : {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Touch(SDL_FINGERDOWN, 0.2f, 0.2f, 0),
                             Touch(SDL_FINGERDOWN, 0.8f, 0.8f, 1)})
    engine::FeedTouch(touch, e, kDrawable, kWindow);
  world.Frame(1.0 / 60.0);
  ASSERT_EQ(touch.fingers().size(), 3u);
  EXPECT_EQ(touch.fingers()[0].index, 0) << "the mouse is finger 0";
  EXPECT_NE(touch.fingers()[1].index, touch.fingers()[2].index);
  EXPECT_NE(touch.fingers()[1].index, 0);

  // The helper's default button sets the left mask, so this counts as a drag. The middle of point
  // (200, 300) is x 200.5 and y 960 - 300.5 = 659.5.
  engine::FeedTouch(touch, Mouse(SDL_MOUSEMOTION, 200, 300), kDrawable, kWindow);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(touch.FindFinger(0)->screenPosition, glm::vec2(200.5f, 659.5f))
      << "motion with the button held moves it";
}

}  // namespace
