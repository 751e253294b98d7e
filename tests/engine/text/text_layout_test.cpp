// Text on the canvas: glyphs baked once into the shared atlas, lines broken
// where they must be, the block placed by its alignment, UTF-8 read safely,
// and a missing font costing one log line and no text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::FontLibrary;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextStyle;
using engine::UiRect;
using engine::World;

// The box is centred on the origin, so a centred block must have its centre near 0 on both axes. Y
// points up here: the alignment test compares top rows with max.y, which is 100, and bottom rows
// with min.y, which is -100.
const UiRect kBox{{-300.0f, -100.0f}, {300.0f, 100.0f}};  // 600 x 200 units about the pivot

TextStyle Style(TextAlignment alignment, bool wrap = true, float size = 50.0f) {
  TextStyle s;
  s.fontSize = size;
  s.alignment = alignment;
  s.wrap = wrap;
  return s;
}

// The box around every glyph of a layout.
UiRect Extent(const TextLayout& layout) {
  // Starts inside out, with min huge and max hugely negative, so the first quad replaces both
  // corners. A layout without quads returns this inverted box unchanged, so callers must pass text
  // with at least one visible glyph.
  UiRect e{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const engine::GlyphQuad& q : layout.quads) {
    e.min = glm::min(e.min, q.rect.min);
    e.max = glm::max(e.max, q.rect.max);
  }
  return e;
}

TEST(TextLayout, WalkthroughOfALabelOnTheCanvas) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  engine::Text& label =
      ui_test::MakeRect(world, canvas, {0, 0}, {600, 200}).gameObject().AddComponent<engine::Text>();
  label.SetText("Hi there");
  label.fontSize = 50.0f;
  FontLibrary& fonts = engine::FontsOf(world);

  // Laying out bakes the glyphs it meets into the atlas: one quad per visible character.
  engine::CanvasSystemOf(world).Layout(engine::ScreenOf(world).size());
  EXPECT_EQ(label.Layout(fonts).quads.size(), 7u) << "the space has no quad";
  EXPECT_EQ(label.Layout(fonts).lines.size(), 1u);
  EXPECT_GT(fonts.atlas().dirtyEnd, 0) << "new glyphs wait for the GPU";

  // Once uploaded, the same text again bakes nothing.
  fonts.atlas().MarkClean();
  // The same letters in another order: the text differs, so it has to be laid out again, yet each
  // glyph it needs is already in the atlas. After MarkClean, a dirtyEnd that stays 0 therefore
  // means that nothing was baked a second time.
  label.SetText("there Hi");
  engine::CanvasSystemOf(world).Layout(engine::ScreenOf(world).size());
  EXPECT_EQ(fonts.atlas().dirtyEnd, 0);
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

TEST(TextLayout, LinesBreakAtNewlinesAndBeforeWordsThatWouldCrossTheEdge) {
  struct Case {
    const char* text;
    bool wrap;
    std::vector<std::string> lines;  // each line's characters, trailing blanks included
  };
  // The wrapped cases cover each kind of break at 450 units. Words move whole to the next line
  // while they fit, and a trailing newline still opens an empty last line. A single word wider
  // than the box has no blank to break at, so it is split between characters: 22 of the 34 letters
  // stay on the first line and 12 go to the second.
  const Case cases[] = {
      {"short", true, {"short"}},
      {"one\ntwo", true, {"one", "two"}},
      {"ends with a newline\n", false, {"ends with a newline", ""}},
      {"the quick brown fox jumps over the lazy dog",
       true,
       {"the quick brown fox", "jumps over the lazy", "dog"}},
      {"the quick brown fox jumps over the lazy dog", false, {"the quick brown fox jumps over the lazy dog"}},
      {"Supercalifragilisticexpialidocious", true, {"Supercalifragilisticex", "pialidocious"}},
  };
  World world;
  FontLibrary& fonts = engine::FontsOf(world);
  const UiRect narrow{{0.0f, 0.0f}, {450.0f, 100.0f}};
  for (const Case& c : cases) {
    TextLayout layout;
    engine::LayoutText(fonts, c.text, Style(TextAlignment::TopLeft, c.wrap), narrow, layout);
    // A line is a half-open range of indices into layout.codepoints, not a string of its own.
    // Copying that range into a std::string narrows each code point to a char, which keeps its
    // value only because these cases are plain ASCII.
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines)
      lines.emplace_back(layout.codepoints.begin() + line.begin, layout.codepoints.begin() + line.end);
    EXPECT_EQ(lines, c.lines) << c.text;
    // Without wrapping a line may run past the edge, as the long unwrapped sentence does, so the
    // width limit holds for wrapped cases alone.
    if (!c.wrap) continue;
    // Line widths are kept in pixels at the bake size. Multiplying by the font size of 50 and
    // dividing by kBakePixels turns them into canvas units, which is what the 450 limit is
    // measured in.
    for (const TextLayout::Line& line : layout.lines)
      EXPECT_LE(line.width * 50.0f / FontLibrary::kBakePixels, 450.0f) << c.text;
  }
}

TEST(TextLayout, TheAlignmentPlacesTheBlockInItsRectangle) {
  struct Case {
    TextAlignment alignment;
    int column;  // -1 left edge, 0 centred, 1 right edge
    int row;     // 1 top edge, 0 centred, -1 bottom edge
  };
  const Case cases[] = {{TextAlignment::TopLeft, -1, 1},     {TextAlignment::Top, 0, 1},
                        {TextAlignment::TopRight, 1, 1},     {TextAlignment::Left, -1, 0},
                        {TextAlignment::Center, 0, 0},       {TextAlignment::Right, 1, 0},
                        {TextAlignment::BottomLeft, -1, -1}, {TextAlignment::Bottom, 0, -1},
                        {TextAlignment::BottomRight, 1, -1}};
  World world;
  FontLibrary& fonts = engine::FontsOf(world);
  for (const Case& c : cases) {
    TextLayout layout;
    // Two lines of unequal length make the block differ from a single line: the extent spans both,
    // so the horizontal checks are decided by the longer line and the vertical ones by the pair
    // together.
    engine::LayoutText(fonts, "Gear 4\nMax", Style(c.alignment), kBox, layout);
    const UiRect e = Extent(layout);
    const float slack = 12.0f;  // glyph padding and side bearings, in units
    const glm::vec2 centre = e.center();
    // Each column checks only the edge or centre that its alignment fixes. The opposite edge
    // depends on the width of the text, so it has no fixed expected value.
    switch (c.column) {
      case -1:
        EXPECT_NEAR(e.min.x, kBox.min.x, slack) << static_cast<int>(c.alignment);
        break;
      case 0:
        EXPECT_NEAR(centre.x, 0.0f, slack) << static_cast<int>(c.alignment);
        break;
      case 1:
        EXPECT_NEAR(e.max.x, kBox.max.x, slack) << static_cast<int>(c.alignment);
        break;
    }
    switch (c.row) {
      case 1:
        EXPECT_NEAR(e.max.y, kBox.max.y, slack) << static_cast<int>(c.alignment);
        break;
      case 0:
        EXPECT_NEAR(centre.y, 0.0f, slack) << static_cast<int>(c.alignment);
        break;
      case -1:
        EXPECT_NEAR(e.min.y, kBox.min.y, slack) << static_cast<int>(c.alignment);
        break;
    }
  }
}

TEST(TextLayout, SizeAndBoldScaleTheGlyphs) {
  World world;
  FontLibrary& fonts = engine::FontsOf(world);
  TextLayout small, large, bold;
  // Wrapping is off in all three layouts, so the box cannot break the word and the measured size
  // depends only on font size and face.
  engine::LayoutText(fonts, "Race", Style(TextAlignment::TopLeft, false, 40.0f), kBox, small);
  engine::LayoutText(fonts, "Race", Style(TextAlignment::TopLeft, false, 80.0f), kBox, large);
  TextStyle boldStyle = Style(TextAlignment::TopLeft, false, 40.0f);
  boldStyle.font = engine::FontStyle::Bold;
  engine::LayoutText(fonts, "Race", boldStyle, kBox, bold);
  EXPECT_NEAR(large.size.x, 2.0f * small.size.x, 1e-3f);
  EXPECT_NEAR(large.size.y, 2.0f * small.size.y, 1e-3f);
  EXPECT_NEAR(small.size.y, 40.0f, 1e-3f) << "one line is fontSize tall";
  EXPECT_GT(bold.size.x, small.size.x);
  // Quad 0 is the letter R in both layouts. Different atlas coordinates show that the bold one is
  // a separate glyph and not the regular one stretched.
  EXPECT_NE(bold.quads[0].uv, small.quads[0].uv) << "each face has its own glyphs";
}

TEST(TextLayout, Utf8IsDecodedAndBrokenBytesBecomeReplacementCharacters) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
  };
  // Valid sequences join the payload bits of their bytes: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  // In the sequence cut short, E2 and 82 each yield their own U+FFFD, so one bad byte costs one
  // replacement and decoding resumes at the next byte. The literal after \x80 is split because a
  // hex escape takes in every hex digit that follows, and b is one.
  const Case cases[] = {
      {"plain ASCII", "Go!", U"Go!"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x81", U"\u00E9\u20AC\U0001F3C1"},
      {"a stray continuation byte",
       "a\x80"
       "b",
       U"a\uFFFDb"},
      {"a sequence cut short", "x\xE2\x82", U"x\uFFFD\uFFFD"},
      {"a lead byte no sequence starts with",
       "\xFF"
       "z",
       U"\uFFFDz"},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> out;
    engine::DecodeUtf8(c.bytes, out);
    EXPECT_EQ(std::u32string(out.begin(), out.end()), c.expected) << c.what;
  }
}

TEST(TextLayout, AMissingFontLogsOneLineAndDrawsNoTextButEverythingElse) {
  World world;
  world.log.SetEcho(false);
  // The folder is changed before the first layout, so the font is first asked for when it already
  // points at a directory this test does not create.
  engine::FontsOf(world).folder = std::filesystem::path(testing::TempDir()) / "no fonts here";
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  ui_test::MakeImage(world, canvas, {0, 300}, {200, 100});
  for (const char* words : {"first", "second"})
    ui_test::MakeRect(world, canvas, {0, 0}, {600, 100})
        .gameObject()
        .AddComponent<engine::Text>()
        .SetText(words);
  // Two labels over three layouts give six occasions to need the missing font. An error count of 1
  // requires the failure to be remembered, not reported again for each label or frame.
  for (int frame = 0; frame < 3; ++frame)
    engine::CanvasSystemOf(world).Layout(engine::ScreenOf(world).size());
  EXPECT_EQ(engine::CanvasSystemOf(world).mesh().quadCount(), 1) << "the image alone";
  EXPECT_EQ(world.log.ErrorCount(), 1);
  EXPECT_TRUE(world.log.Contains("DejaVuSans.ttf"));
}

}  // namespace
