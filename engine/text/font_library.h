#pragma once
// FontLibrary: the canvas's two faces (DejaVu Sans and DejaVu Sans Bold) and
// the one signed-distance glyph atlas they share (a World service).
//
// The game ships its glyphs pre-baked: kBakedAtlas (a PNG of the atlas and a
// JSON of every glyph's metrics and the kerning pairs) under the content
// folder holds BakedCharacters() of both faces, made by tools/font_atlas_baker
// from the DejaVu fonts. When the world's content has it, it is read on first
// use, nothing is baked at start and no font file is read; a character outside
// it shows as the font's missing-glyph box.
//
// Without it the font files are read on first use from `folder` (the system's
// DejaVu folder unless set before). Glyphs are baked on first use, one at a time,
// with stb_truetype's signed-distance rasteriser at kBakePixels and packed
// into rows of a kAtlasSize single-channel atlas, so a frame that shows only
// digits bakes only digits and nothing is baked twice. A distance of zero
// (the glyph's edge) is stored as kEdgeValue; each step of kPixelDistanceScale
// is one bake pixel, kPadding pixels out to either side, which lets text scale
// up several times and stay crisp.
//
// A font that is missing or unreadable logs one UI line and then has no
// glyphs: its text lays out as nothing. A full atlas logs one UI line and
// further new glyphs are left out.
//
// The pre-baked atlas is kept only as high as its glyphs reach (the GPU copy
// too): its glyphs' v coordinates are measured in that height.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ui_rect.h"
#include "engine/core/world.h"

namespace engine {

enum class FontStyle { Regular, Bold };

// One baked glyph. Lengths are in bake pixels (multiply by the text's scale).
struct Glyph {
  float advance = 0.0f;    // pen movement after the glyph
  glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's bottom-left corner, y up
  glm::vec2 size{0.0f};    // bitmap size; zero for blanks such as the space
  UiRect uv;               // where the bitmap lies in the atlas, 0..1
};

// The atlas's pixels as the GPU should see them (row 0 is v = 0).
struct GlyphAtlas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // one byte a texel; empty until the first text asks for a glyph
  int dirtyBegin = 0;                // rows [dirtyBegin, dirtyEnd) changed since the last upload
  int dirtyEnd = 0;
  void MarkClean() { dirtyBegin = dirtyEnd = 0; }
};

class FontLibrary {
 public:
  static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu/";
  static constexpr float kBakePixels = 40.0f;  // from the lowest descender to the highest ascender
  static constexpr int kPadding = 5;           // bake pixels of distance kept around each glyph
  static constexpr std::uint8_t kEdgeValue = 128;
  static constexpr float kPixelDistanceScale = 128.0f / kPadding;
  static constexpr int kAtlasSize = 1024;

  explicit FontLibrary(World& world);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // --- Where the fonts come from (takes effect for faces not yet read)
  std::filesystem::path folder = kDefaultFolder;

  // --- The pre-baked atlas
  static constexpr const char* kBakedAtlas =
      "fonts/dejavu_sdf";                   // + ".png" and ".json", in the content folder
  static std::u32string BakedCharacters();  // every character the game's text uses, and the missing glyph
  // Bakes BakedCharacters() of both faces from the font files and writes stem.png
  // and stem.json; false (with a UI line) when a face cannot be read or a file written.
  bool SaveBaked(const std::filesystem::path& stem);

  // --- Metrics of a face, in bake pixels (false when its font cannot be read)
  bool Available(FontStyle style);
  float ascent(FontStyle style);   // above the baseline
  float descent(FontStyle style);  // below the baseline, as a positive length
  float lineGap(FontStyle style);  // between one line's descent and the next line's ascent

  // --- Glyphs (baked on first use); nullptr when the face or the atlas cannot give it
  const Glyph* Find(FontStyle style, char32_t codepoint);
  float Kerning(FontStyle style, char32_t left, char32_t right);  // bake pixels, usually negative

  // --- The atlas (the GPU side uploads the dirty rows and marks it clean)
  GlyphAtlas& atlas() { return _atlas; }

 private:
  struct Face;
  Face& FaceOf(FontStyle style);                      // reads the pre-baked atlas or the font on first use
  bool LoadBaked(const std::filesystem::path& stem);  // false when there is none or it is broken
  void KeepFilledRows();                              // drops the rows above every glyph of a pre-baked atlas
  const Glyph* Bake(Face& face, char32_t codepoint);

  World& _world;
  std::array<std::unique_ptr<Face>, 2> _faces;
  GlyphAtlas _atlas;
  glm::ivec2 _pen{0};  // where the next glyph goes in the current row
  int _rowHeight = 0;  // tallest glyph of the current row
  bool _reportedFull = false;
  bool _bakedTried = false;
};

// The world's font library, made on first use.
FontLibrary& FontsOf(World& world);

}  // namespace engine
