#pragma once
// FeedTouch: the window's mouse and finger events into the touch layer.
//
// The window's event loop hands every SDL event here with its drawable size
// (pixels) and window size (SDL's window coordinates, which differ on
// high-density screens); whatever is not a touch is ignored. Positions become
// drawable pixels from the bottom-left corner, y up, as TouchInput expects.
//   mouse   the left button is finger 0: down, motion while held, up
//   touch   SDL_FINGERDOWN / MOTION / UP (normalised to the window); each
//           contact gets finger index 1 + SDL's finger id, so touch and mouse
//           never share an index
// SDL copies touches into mouse events and, if asked, the mouse into touches;
// those copies are dropped so one contact is never two fingers.
// Each event goes with its age by SDL's own timestamp (milliseconds on SDL's
// tick clock, read against the clock now), so the touch layer knows when the
// finger really landed; an event without a timestamp is taken as just now.
#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class TouchInput;

void FeedTouch(TouchInput& touch, const SDL_Event& event, glm::ivec2 drawableSize, glm::ivec2 windowSize);

// The pixel (y up) under a window-coordinate point (y down) of the mouse.
glm::vec2 WindowToScreenPixels(glm::vec2 window, glm::ivec2 drawableSize, glm::ivec2 windowSize);

}  // namespace engine
