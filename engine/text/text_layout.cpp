/*
 * Decodes UTF-8, breaks the codepoints into lines, measures the block and then places one textured
 * quad per visible glyph. Breaking and measuring work in the font's bake pixels; the scale to box
 * units is applied only to the final size and the quads. The y axis points up, so lines step down
 * from the block's top by subtraction.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The enumerators run row by row, three to a row, so remainder and quotient by 3 give the place:
// Right is 5, hence column 2 and row 1. Reordering TextAlignment breaks both functions.
int Column(TextAlignment a) {
  return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) {
  return static_cast<int>(a) / 3;
}  // 0 top, 1 middle, 2 bottom

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      length = 1, cp = lead;
    } else if ((lead >> 5) == 0x6) {
      length = 2, cp = lead & 0x1Fu;
    } else if ((lead >> 4) == 0xE) {
      length = 3, cp = lead & 0x0Fu;
    } else if ((lead >> 3) == 0x1E) {
      length = 4, cp = lead & 0x07u;
    }
    // A stray continuation byte leaves length at 0, and a sequence cut off by the end of the text
    // fails here, before a byte past the end is read.
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= n;
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = (next & 0xC0u) == 0x80u;
      // Each continuation byte adds six bits: C3 A9 starts from 3 and gives (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (next & 0x3Fu);
    }
    out.push_back(ok && cp <= 0x10FFFF ? cp : kReplacement);
    i +=
        ok ? static_cast<std::size_t>(length) : 1;  // a broken sequence costs one byte, then decoding resumes
  }
}

void LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, const UiRect& box,
                TextLayout& out) {
  out.quads.clear();
  out.lines.clear();
  out.size = glm::vec2(0.0f);
  DecodeUtf8(text, out.codepoints);
  if (out.codepoints.empty() || style.fontSize <= 0.0f || !fonts.Available(style.font)) return;

  const std::vector<char32_t>& cps = out.codepoints;
  const FontStyle font = style.font;
  const float unit = style.fontSize / FontLibrary::kBakePixels;  // box units per bake pixel
  const float maxWidth = box.size().x / unit;
  auto advance = [&](int i, int lineBegin) {
    const Glyph* g = fonts.Find(font, cps[static_cast<std::size_t>(i)]);
    float a = g ? g->advance : 0.0f;
    if (i > lineBegin)
      a += fonts.Kerning(font, cps[static_cast<std::size_t>(i) - 1], cps[static_cast<std::size_t>(i)]);
    return a;
  };
  auto addLine = [&](int begin, int end) {
    // Trailing spaces stay in [begin, end) but not in the width, so they don't shift centred or
    // right-aligned lines.
    int last = end;
    while (last > begin && cps[static_cast<std::size_t>(last) - 1] == U' ') --last;
    float width = 0.0f;
    for (int i = begin; i < last; ++i) width += advance(i, begin);
    out.lines.push_back({begin, end, width});
  };

  // Breaking: a line that overflows ends at its last space, or before the overflowing character.
  const int n = static_cast<int>(cps.size());
  int begin = 0, lastSpace = -1;
  float pen = 0.0f;
  for (int i = 0; i <= n; ++i) {
    if (i == n || cps[static_cast<std::size_t>(i)] == U'\n') {
      addLine(begin, i);
      begin = i + 1, pen = 0.0f, lastSpace = -1;
      continue;
    }
    const char32_t c = cps[static_cast<std::size_t>(i)];
    const float a = advance(i, begin);
    // Spaces may hang past the edge. Requiring i > begin leaves at least one character on a line;
    // without it a box narrower than a glyph would loop forever.
    if (style.wrap && c != U' ' && i > begin && pen + a > maxWidth) {
      // With advances of 10, no kerning and a limit of 35, "ab cd" overflows at c (30 + 10): the
      // line is [0, 2), the space at 2 is skipped and the next line begins at 3.
      const int breakAt = lastSpace >= 0 ? lastSpace : i;
      addLine(begin, breakAt);
      begin = lastSpace >= 0 ? lastSpace + 1 : i;
      i = begin - 1;  // lay the rest out again from the new line's start
      pen = 0.0f, lastSpace = -1;
      continue;
    }
    if (c == U' ') lastSpace = i;
    pen += a;
  }

  const float ascent = fonts.ascent(font), descent = fonts.descent(font);
  const float lineHeight = (ascent + descent + fonts.lineGap(font)) * style.lineSpacing;
  // The breaking loop adds a line at i == n even after a final '\n', so lines is not empty here
  // and size() - 1 cannot wrap round.
  const float blockHeight = static_cast<float>(out.lines.size() - 1) * lineHeight + ascent + descent;
  float widest = 0.0f;
  for (const TextLayout::Line& line : out.lines) widest = std::max(widest, line.width);
  out.size = glm::vec2(widest, blockHeight) * unit;

  const int row = Row(style.alignment), column = Column(style.alignment);
  const float top = row == 0   ? box.max.y
                    : row == 1 ? box.center().y + 0.5f * out.size.y
                               : box.min.y + out.size.y;
  for (std::size_t l = 0; l < out.lines.size(); ++l) {
    const TextLayout::Line& line = out.lines[l];
    const float baseline = top - (ascent + static_cast<float>(l) * lineHeight) * unit;
    const float left = column == 0   ? box.min.x
                       : column == 1 ? box.center().x - 0.5f * line.width * unit
                                     : box.max.x - line.width * unit;
    float x = 0.0f;
    for (int i = line.begin; i < line.end; ++i) {
      // Kerning and advance must add up as in advance() above, a missing glyph included, or the
      // quads would not fill the measured width.
      x += i > line.begin
               ? fonts.Kerning(font, cps[static_cast<std::size_t>(i) - 1], cps[static_cast<std::size_t>(i)])
               : 0.0f;
      const Glyph* g = fonts.Find(font, cps[static_cast<std::size_t>(i)]);
      if (!g) continue;
      if (g->size.x > 0.0f) {
        const glm::vec2 min{left + (x + g->offset.x) * unit, baseline + g->offset.y * unit};
        out.quads.push_back({{min, min + g->size * unit}, g->uv});
      }
      x += g->advance;
    }
  }
}

}  // namespace engine
