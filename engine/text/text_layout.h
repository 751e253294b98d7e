#pragma once
// Text layout: turns a UTF-8 string into glyph quads inside a rectangle.
//
// Lines break at '\n' and, with `wrap`, before a word that would cross the
// rectangle's right edge (a word wider than the whole line breaks between
// characters). Without `wrap` lines run past the edges. The block of lines is
// placed by `alignment`; text taller than the rectangle overflows it.
// Lengths are in the rectangle's units; `fontSize` is the height from the
// lowest descender to the highest ascender, and lines lie that far apart plus
// the font's line gap, times `lineSpacing`.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ui_rect.h"
#include "engine/text/font_library.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
  float fontSize = 48.0f;
  FontStyle font = FontStyle::Regular;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
  UiRect rect;  // in the rectangle's units
  UiRect uv;    // in the glyph atlas
};

struct TextLayout {
  struct Line {
    int begin = 0, end = 0;  // codepoints [begin, end)
    float width = 0.0f;      // bake pixels, trailing blanks left out
  };
  std::vector<GlyphQuad> quads;
  std::vector<Line> lines;
  glm::vec2 size{0.0f};              // the widest line and the block's height
  std::vector<char32_t> codepoints;  // the decoded text (kept to reuse its memory)
};

// Lays `text` out in `box`; an unreadable font gives an empty layout.
void LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, const UiRect& box,
                TextLayout& out);

// UTF-8 to codepoints; malformed bytes become U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
