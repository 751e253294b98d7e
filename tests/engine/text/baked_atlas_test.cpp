// The glyph atlas the game ships: it must hold every character the content
// shows (else a label shows boxes), give the glyphs baking from the fonts would
// give, and, when broken, cost a log line and fall back to the fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/content.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace {

namespace fs = std::filesystem;
using engine::FontLibrary;
using engine::FontStyle;
using engine::World;

// Every string of the content that a label shows.
void CollectTexts(const nlohmann::json& j, std::vector<std::string>& out) {
  // Walks the whole tree and takes strings only under these three keys. A string directly inside
  // an array has no key and is not collected.
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (value.is_string() && (key == "text" || key == "prefix" || key == "suffix"))
        out.push_back(value.get<std::string>());
      CollectTexts(value, out);
    }
  } else if (j.is_array()) {
    for (const auto& value : j) CollectTexts(value, out);
  }
}

// Lets tests that bake from the fonts skip on a machine without them instead of failing.
bool SystemFontsAvailable() {
  return fs::exists(fs::path(FontLibrary::kDefaultFolder) / "DejaVuSans.ttf");
}

TEST(BakedAtlas, HoldsEveryCharacterTheContentShows) {
  const std::u32string baked = FontLibrary::BakedCharacters();
  std::vector<std::string> texts;
  for (const auto& file : fs::recursive_directory_iterator(DRAGRACE_SOURCE_CONTENT_DIR))
    if (file.path().extension() == ".json") {
      std::ifstream in(file.path());
      // With exceptions off, a file that does not parse gives a discarded value, neither object
      // nor array, and so adds no text.
      CollectTexts(nlohmann::json::parse(in, nullptr, false), texts);
    }
  // Without this, a wrong folder would leave nothing to check and the test would pass.
  ASSERT_FALSE(texts.empty());
  std::vector<char32_t> characters;
  for (const std::string& text : texts) {
    characters.clear();
    engine::DecodeUtf8(text, characters);
    for (char32_t c : characters) {
      // A line break needs no glyph, so it is not expected in the atlas.
      if (c != U'\n') {
        EXPECT_NE(baked.find(c), std::u32string::npos)
            << "U+" << std::hex << static_cast<int>(c) << " of \"" << text << "\" is not baked";
      }
    }
  }
}

TEST(BakedAtlas, GivesTheGlyphsBakingFromTheFontsGives) {
  if (!SystemFontsAvailable()) GTEST_SKIP() << "no DejaVu fonts to compare with";
  World shipped, baking;
  shipped.log.SetEcho(false);
  baking.log.SetEcho(false);
  // The Content service is the only difference between the two worlds: it leads this one to the
  // shipped atlas, while the other reads the fonts.
  shipped.SetService(std::make_unique<engine::Content>(shipped, DRAGRACE_SOURCE_CONTENT_DIR));
  FontLibrary& fromAtlas = engine::FontsOf(shipped);
  FontLibrary& fromFonts = engine::FontsOf(baking);
  for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
    EXPECT_EQ(fromAtlas.ascent(style), fromFonts.ascent(style));
    EXPECT_EQ(fromAtlas.lineGap(style), fromFonts.lineGap(style));
    for (const char32_t c : {U'A', U'g', U'7', U'$', U'\u25B2'}) {
      const engine::Glyph* a = fromAtlas.Find(style, c);
      const engine::Glyph* f = fromFonts.Find(style, c);
      ASSERT_TRUE(a && f);
      EXPECT_EQ(a->advance, f->advance);
      EXPECT_EQ(a->offset, f->offset);
      EXPECT_EQ(a->size, f->size);
    }
    EXPECT_EQ(fromAtlas.Kerning(style, U'A', U'V'), fromFonts.Kerning(style, U'A', U'V'));
    // Rules out the comparison above passing merely because both sides are zero.
    EXPECT_NE(fromAtlas.Kerning(style, U'A', U'V'), 0.0f) << "a pair every face kerns";
    // A character outside the atlas shows as the font's missing-glyph box, as it does when baked.
    EXPECT_EQ(fromAtlas.Find(style, U'\u4E2D')->size, fromFonts.Find(style, U'\u4E2D')->size);
  }
  const engine::GlyphAtlas& atlas = fromAtlas.atlas();
  EXPECT_EQ(atlas.dirtyEnd, atlas.height) << "the whole atlas goes up once";
  EXPECT_LT(atlas.height, FontLibrary::kAtlasSize / 2) << "only the rows the glyphs fill are kept";
  EXPECT_EQ(atlas.pixels.size(), static_cast<std::size_t>(atlas.width) * atlas.height);
  // The highest glyph still ends inside it, on the texel row it was baked on.
  float top = 0.0f;
  // Finds the largest lower edge over both faces, as a fraction of the atlas height.
  for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold})
    for (const char32_t c : FontLibrary::BakedCharacters())
      top = std::max(top, fromAtlas.Find(style, c)->uv.max.y);
  EXPECT_LT(top, 1.0f);
  // The fraction times the height must be a whole row. With a height of 400, a glyph ending on row
  // 300 has 0.75, which gives 300 again. Had it stayed a fraction of 1024 rows, the product would
  // be about 117.2.
  EXPECT_NEAR(top * static_cast<float>(atlas.height), std::round(top * static_cast<float>(atlas.height)),
              1e-3f);
}

TEST(BakedAtlas, ABrokenOneIsReportedAndTheFontsAreReadInstead) {
  if (!SystemFontsAvailable()) GTEST_SKIP() << "no DejaVu fonts to fall back to";
  const fs::path content = fs::path(testing::TempDir()) / "broken_atlas_content";
  fs::create_directories(content / "fonts");
  // The JSON breaks off inside the "faces" array, so it cannot parse. The temporary stream closes
  // here, so the file is complete before the library looks for it.
  std::ofstream(content / "fonts" / "dejavu_sdf.json") << "{\"atlasSize\": 1024, \"faces\": [";
  World world;
  world.log.SetEcho(false);
  world.SetService(std::make_unique<engine::Content>(world, content));
  FontLibrary& fonts = engine::FontsOf(world);
  ASSERT_TRUE(fonts.Available(FontStyle::Regular));
  const engine::Glyph* a = fonts.Find(FontStyle::Regular, U'A');
  ASSERT_TRUE(a);
  // A glyph with a real size shows that the fonts were read, not just that a lookup returned
  // something.
  EXPECT_GT(a->size.x, 0.0f);
  EXPECT_TRUE(world.log.Contains("the glyph atlas is broken"));
  // A failed ASSERT above skips this. The next run copes, since it accepts an existing folder and
  // overwrites the file.
  fs::remove_all(content);
}

}  // namespace
