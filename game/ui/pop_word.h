#pragma once
// PopWord: the way a word of the race comes and goes (the shift rating, the
// level banner): any running pop of the same word is cut off, the word is
// written at full strength, punches its scale and fades after a hold. A
// backdrop behind the word shows and fades with it, up to its own alpha.
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

struct PopStyle {
  float punch = 0.35f;         // extra scale of the pop-in
  float punchSeconds = 0.35f;  // how long the punch rings
  float holdSeconds = 0.6f;    // at full strength
  float fadeSeconds = 0.3f;    // the fade out
};

// The backdrop of a word: an Image on the word's object, listed before its Text
// (it keeps the word readable over the sky and the road alike).
struct PopBackdrop {
  engine::Ref<engine::Image> image;  // none when the object has no Image
  float alpha = 1.0f;                // its alpha while the word is fully shown

  void Take(engine::GameObject& object);  // finds it and hides it until a word shows
};

// `text` on its own object (`t`), in `color`, over `backdrop` when there is one.
void PopWord(engine::Text& text, engine::Transform& t, std::string_view word, const engine::Color& color,
             const PopStyle& style, const PopBackdrop* backdrop = nullptr);

}  // namespace game
