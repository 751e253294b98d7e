#pragma once
// FeedKeyboard and FeedMouse: the window's key and mouse events into the
// Keyboard and Mouse of its World (the touch layer has its own, FeedTouch).
//
// The window hands every SDL event to both; what is not theirs is ignored.
//   keys   SDL_KEYDOWN / SDL_KEYUP by the key's symbol (the character it
//          types on the user's layout), repeats dropped; symbols outside the
//          Key set are ignored
//   mouse  motion moves the position (drawable pixels, y up, as the touch
//          layer's); the left, middle and right buttons press and release;
//          copies SDL makes of touches are dropped, as for touches
// KeyOf is the mapping itself, for callers that hold a symbol.
#include <glm/glm.hpp>

#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"

union SDL_Event;

namespace engine {

void FeedKeyboard(Keyboard& keyboard, const SDL_Event& event);
void FeedMouse(Mouse& mouse, const SDL_Event& event, glm::ivec2 drawableSize, glm::ivec2 windowSize);

Key KeyOf(int sdlKeycode);  // Key::None for symbols outside the set

}  // namespace engine
