#pragma once
// PopWord: the way a word of the race comes and goes (the shift rating, the
// level banner): any running pop of the same word is cut off, the word is
// written at full strength, punches its scale and fades after a hold. A
// backdrop behind the word shows and fades with it, up to its own alpha.
#include <string_view>

#include "engine/core/transform.h"
#include "engine/data/color.h"
#include "engine/ui/text.h"

namespace engine {
class Image;
}

namespace game {

struct PopStyle {
  float punch = 0.35f;         // extra scale of the pop-in
  float punchSeconds = 0.35f;  // how long the punch rings
  float holdSeconds = 0.6f;    // at full strength
  float fadeSeconds = 0.3f;    // the fade out
};

// `text` on its own object (`t`), in `color`; `backdrop` (may be null) at most `backdropAlpha`.
void PopWord(engine::Text& text, engine::Transform& t, std::string_view word, const engine::Color& color,
             const PopStyle& style, engine::Image* backdrop = nullptr, float backdropAlpha = 1.0f);

}  // namespace game
