#include "engine/text/font_library.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace engine {

struct FontLibrary::Face {
  struct Entry {
    Glyph glyph;
    int index = 0;  // the font's glyph index, for kerning
  };
  const char* file = "";
  bool read = false;  // reading was tried
  bool ok = false;
  std::vector<unsigned char> data;  // stb keeps pointers into it
  stbtt_fontinfo info{};
  float scale = 0.0f;                                   // bake pixels per font unit
  float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // bake pixels
  std::unordered_map<char32_t, Entry> glyphs;
};

FontLibrary::FontLibrary(World& world) : _world(world) {
  _faces[0] = std::make_unique<Face>();
  _faces[0]->file = "DejaVuSans.ttf";
  _faces[1] = std::make_unique<Face>();
  _faces[1]->file = "DejaVuSans-Bold.ttf";
  _atlas.width = _atlas.height = kAtlasSize;
  _atlas.pixels.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
}

FontLibrary::~FontLibrary() = default;

FontLibrary::Face& FontLibrary::FaceOf(FontStyle style) {
  Face& face = *_faces[style == FontStyle::Bold ? 1 : 0];
  if (face.read) return face;
  face.read = true;
  const std::filesystem::path path = folder / face.file;
  std::ifstream in(path, std::ios::binary);
  face.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  face.ok = !face.data.empty() && stbtt_InitFont(&face.info, face.data.data(),
                                                 stbtt_GetFontOffsetForIndex(face.data.data(), 0)) != 0;
  if (!face.ok) {
    _world.log.Error("UI", "cannot read the font " + path.string() + "; its text is not drawn");
    face.data.clear();
    return face;
  }
  face.scale = stbtt_ScaleForPixelHeight(&face.info, kBakePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  face.ascent = static_cast<float>(ascent) * face.scale;
  face.descent = static_cast<float>(-descent) * face.scale;
  face.lineGap = static_cast<float>(gap) * face.scale;
  return face;
}

bool FontLibrary::Available(FontStyle style) {
  return FaceOf(style).ok;
}
float FontLibrary::ascent(FontStyle style) {
  return FaceOf(style).ascent;
}
float FontLibrary::descent(FontStyle style) {
  return FaceOf(style).descent;
}
float FontLibrary::lineGap(FontStyle style) {
  return FaceOf(style).lineGap;
}

const Glyph* FontLibrary::Find(FontStyle style, char32_t codepoint) {
  Face& face = FaceOf(style);
  if (!face.ok) return nullptr;
  if (auto it = face.glyphs.find(codepoint); it != face.glyphs.end()) return &it->second.glyph;
  return Bake(face, codepoint);
}

float FontLibrary::Kerning(FontStyle style, char32_t left, char32_t right) {
  Face& face = FaceOf(style);
  if (!face.ok) return 0.0f;
  auto index = [&face](char32_t c) {
    auto it = face.glyphs.find(c);
    return it != face.glyphs.end() ? it->second.index : stbtt_FindGlyphIndex(&face.info, static_cast<int>(c));
  };
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face.info, index(left), index(right))) * face.scale;
}

const Glyph* FontLibrary::Bake(Face& face, char32_t codepoint) {
  Face::Entry entry;
  // Index 0 is the font's "missing glyph" box: shown for characters the font lacks.
  entry.index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face.info, entry.index, &advance, &bearing);
  entry.glyph.advance = static_cast<float>(advance) * face.scale;

  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* bitmap = stbtt_GetGlyphSDF(&face.info, face.scale, entry.index, kPadding, kEdgeValue,
                                            kPixelDistanceScale, &w, &h, &xoff, &yoff);
  if (bitmap) {
    if (_pen.x + w > _atlas.width) {  // next row, one texel apart so bilinear reads never bleed
      _pen = {0, _pen.y + _rowHeight + 1};
      _rowHeight = 0;
    }
    if (_pen.y + h <= _atlas.height && w <= _atlas.width) {
      // stb writes rows from the top; the atlas keeps v = 0 at the bottom like every texture.
      for (int row = 0; row < h; ++row)
        std::copy_n(bitmap + static_cast<std::ptrdiff_t>(row) * w, w,
                    _atlas.pixels.begin() + static_cast<std::ptrdiff_t>(_pen.y + h - 1 - row) * _atlas.width +
                        _pen.x);
      const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));
      const glm::vec2 texels(static_cast<float>(_atlas.width), static_cast<float>(_atlas.height));
      entry.glyph.size = size;
      entry.glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
      entry.glyph.uv = {glm::vec2(_pen) / texels, (glm::vec2(_pen) + size) / texels};
      _atlas.dirtyBegin = _atlas.dirtyEnd == 0 ? _pen.y : std::min(_atlas.dirtyBegin, _pen.y);
      _atlas.dirtyEnd = std::max(_atlas.dirtyEnd, _pen.y + h);
      _pen.x += w + 1;
      _rowHeight = std::max(_rowHeight, h);
    } else if (!_reportedFull) {
      _world.log.Error("UI", "the glyph atlas is full; new characters are left out");
      _reportedFull = true;
    }
    stbtt_FreeSDF(bitmap, nullptr);
  }
  return &face.glyphs.emplace(codepoint, entry).first->second.glyph;
}

FontLibrary& FontsOf(World& world) {
  if (auto* fonts = world.FindService<FontLibrary>()) return *fonts;
  return world.SetService(std::make_unique<FontLibrary>(world));
}

}  // namespace engine
