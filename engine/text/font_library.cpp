/*
 * Supplies signed-distance glyphs, line metrics and kerning for two faces that share one atlas.
 * The first question about a face goes through `FaceOf`, which tries the pre-baked atlas once for
 * both faces and otherwise reads that face's font file. `Find` then answers from the face's glyph
 * table, and on a miss either bakes the glyph into the shared atlas or, for a pre-baked face,
 * hands out the missing-glyph box. `SaveBaked` writes what `LoadBaked` reads back, so their JSON
 * fields and pixel row order must change together. Packing runs on one pen and one row height,
 * whichever face asks.
 */
#include "engine/text/font_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
#include <nlohmann/json.hpp>

#include "engine/data/content.h"

namespace engine {
namespace {

// Where the missing-glyph box is kept in the pre-baked atlas: a code point no font maps.
constexpr char32_t kMissingGlyph = 0x10FFFD;

// The left character takes the upper 32 bits, so order counts: 'A' then 'V' gives
// 0x0000004100000056, while 'V' then 'A' gives 0x0000005600000041.
std::uint64_t PairKey(char32_t left, char32_t right) {
  return (static_cast<std::uint64_t>(left) << 32) | right;
}

// These names are written to the JSON and matched when it is loaded, so renaming one makes
// existing atlas files fail to load.
const char* StyleName(FontStyle style) {
  return style == FontStyle::Bold ? "Bold" : "Regular";
}

}  // namespace

// A face is filled in one of two ways. From a font file it holds `data`, `info` and `scale`, and
// its glyphs arrive one by one; from the pre-baked atlas it holds finished metrics, glyphs and
// kerning, and `info` is never set up, so no stb call may be made on it.
struct FontLibrary::Face {
  struct Entry {
    Glyph glyph;
    int index = 0;  // the font's glyph index, for kerning
  };
  const char* file = "";
  // `read` with `ok` still false marks a font that failed; it is not tried again.
  bool read = false;  // reading was tried
  bool ok = false;
  std::vector<unsigned char> data;  // stb keeps pointers into it
  stbtt_fontinfo info{};
  float scale = 0.0f;                                   // bake pixels per font unit
  float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // bake pixels
  std::unordered_map<char32_t, Entry> glyphs;
  bool baked = false;  // from the pre-baked atlas: no font file, nothing to bake
  std::unordered_map<std::uint64_t, float> kerning;  // of a baked face, by PairKey; missing pairs are 0
};

FontLibrary::FontLibrary(World& world) : _world(world) {
  _faces[0] = std::make_unique<Face>();
  _faces[0]->file = "DejaVuSans.ttf";
  _faces[1] = std::make_unique<Face>();
  _faces[1]->file = "DejaVuSans-Bold.ttf";
  _atlas.width = _atlas.height = kAtlasSize;
}

// Defined here because destroying a `unique_ptr<Face>` needs the complete `Face`, which the header
// only declares.
FontLibrary::~FontLibrary() = default;

// Slot 0 is Regular and slot 1 Bold, the same order the constructor and `LoadBaked` use.
FontLibrary::Face& FontLibrary::FaceOf(FontStyle style) {
  if (!_bakedTried) {
    _bakedTried = true;
    // Made with the first text: a world that shows none (a replay following the session) holds no atlas.
    _atlas.pixels.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    // The pixels must already have their full size here, since `LoadBaked` copies into them. On
    // failure it leaves the faces unread, and the code below goes on to the font file.
    if (const Content* content = _world.FindService<Content>()) LoadBaked(content->root() / kBakedAtlas);
  }
  Face& face = *_faces[style == FontStyle::Bold ? 1 : 0];
  if (face.read) return face;
  // Set before the file is opened, so a missing font costs one attempt and one log line, not one
  // per glyph.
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
  // The scale makes ascent plus descent equal `kBakePixels`: with an ascent of 1500 units and a
  // descent of -500 it is 40 / 2000 = 0.02, giving 30 and 10 bake pixels.
  face.scale = stbtt_ScaleForPixelHeight(&face.info, kBakePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  face.ascent = static_cast<float>(ascent) * face.scale;
  // stb reports the descent as negative, below the baseline; it is kept here as a positive length.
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

// The pointer stays good while more glyphs are added, because an `unordered_map` does not move its
// elements when it grows.
const Glyph* FontLibrary::Find(FontStyle style, char32_t codepoint) {
  Face& face = FaceOf(style);
  if (!face.ok) return nullptr;
  if (auto it = face.glyphs.find(codepoint); it != face.glyphs.end()) return &it->second.glyph;
  if (!face.baked) return Bake(face, codepoint);
  // The box is stored again under the character asked for, so the next request for it ends at the
  // first lookup. Both entries point at the same atlas area.
  const auto missing = face.glyphs.find(kMissingGlyph);
  if (missing == face.glyphs.end()) return nullptr;
  const Face::Entry box = missing->second;
  return &face.glyphs.emplace(codepoint, box).first->second.glyph;
}

float FontLibrary::Kerning(FontStyle style, char32_t left, char32_t right) {
  Face& face = FaceOf(style);
  if (!face.ok) return 0.0f;
  if (face.baked) {
    const auto it = face.kerning.find(PairKey(left, right));
    return it == face.kerning.end() ? 0.0f : it->second;
  }
  // Takes the index from a glyph already baked and otherwise asks the font, so measuring a pair
  // never bakes anything.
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
  // A blank such as the space has no bitmap: it keeps its advance, has zero size and takes no
  // atlas room.
  if (bitmap) {
    if (_pen.x + w > _atlas.width) {  // next row, one texel apart so bilinear reads never bleed
      // With a row starting at y = 0 whose tallest glyph is 48, the next row starts at y = 49.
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
      // stb's `yoff` runs downward from the baseline to the bitmap's top. With yoff = -30 and h =
      // 38 the bottom lies 8 below the baseline, so the upward offset is -8.
      entry.glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
      entry.glyph.uv = {glm::vec2(_pen) / texels, (glm::vec2(_pen) + size) / texels};
      // `dirtyEnd` of 0 means a clean atlas, whose `dirtyBegin` of 0 is no real row; taking the
      // minimum with it would stretch the upload down to row 0.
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

// --- The pre-baked atlas ---------------------------------------------------------

std::u32string FontLibrary::BakedCharacters() {
  std::u32string characters;
  for (char32_t c = 0x20; c < 0x7F; ++c) characters += c;                         // printable ASCII
  characters += U"\u00B0\u00B1\u00B2\u00B7\u00D7\u2014\u2026\u2212\u25B2\u25BC";  // ° ± ² · × — … − ▲ ▼
  // No font maps this code point, so `Find` bakes glyph index 0, the box, and files it under this
  // key for `LoadBaked` to bring back.
  characters += kMissingGlyph;
  return characters;
}

// Works through `Find`, which bakes into the shared atlas as it goes, so the PNG can be written
// only after both faces are done.
bool FontLibrary::SaveBaked(const std::filesystem::path& stem) {
  using Json = nlohmann::json;
  const std::u32string characters = BakedCharacters();
  Json faces = Json::array();
  for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
    if (!Available(style)) return false;  // FaceOf said why
    Json glyphs = Json::array(), kerning = Json::array();
    for (const char32_t c : characters) {
      const Glyph* g = Find(style, c);
      if (!g) return false;  // the atlas is full: FontLibrary said so
      glyphs.push_back({{"c", static_cast<std::uint32_t>(c)},
                        {"advance", g->advance},
                        {"offset", {g->offset.x, g->offset.y}},
                        {"size", {g->size.x, g->size.y}},
                        {"uv", {g->uv.min.x, g->uv.min.y, g->uv.max.x, g->uv.max.y}}});
    }
    // Tries every ordered pair, 106 x 106 = 11236 for each face, and keeps those that are not
    // zero; a pair missing from the table reads back as 0.
    for (const char32_t left : characters)
      for (const char32_t right : characters)
        if (const float k = Kerning(style, left, right); k != 0.0f)
          kerning.push_back({static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(right), k});
    faces.push_back({{"style", StyleName(style)},
                     {"ascent", ascent(style)},
                     {"descent", descent(style)},
                     {"lineGap", lineGap(style)},
                     {"glyphs", std::move(glyphs)},
                     {"kerning", std::move(kerning)}});
  }
  std::filesystem::path json = stem, png = stem;
  json += ".json";
  png += ".png";
  std::ofstream out(json);
  out << Json{{"atlasSize", kAtlasSize}, {"faces", std::move(faces)}}.dump() << "\n";
  // Rows go out in atlas order, v = 0 first, and `LoadBaked` copies them back in that order, so
  // neither end turns them over.
  const bool wrote = static_cast<bool>(out) && stbi_write_png(png.c_str(), _atlas.width, _atlas.height, 1,
                                                              _atlas.pixels.data(), _atlas.width);
  if (!wrote) _world.log.Error("UI", "cannot write the glyph atlas " + stem.string());
  return wrote;
}

// Fills both faces and the atlas directly, and marks the faces as read only once everything has
// loaded. A failure after the JSON has opened undoes the glyphs, kerning and pixels.
bool FontLibrary::LoadBaked(const std::filesystem::path& stem) {
  using Json = nlohmann::json;
  std::filesystem::path jsonFile = stem, pngFile = stem;
  jsonFile += ".json";
  pngFile += ".png";
  std::ifstream in(jsonFile);
  if (!in) return false;  // none shipped: the fonts are read instead
  // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
  const Json json = Json::parse(in, nullptr, false);
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(pngFile.c_str(), &w, &h, &channels, 1);
  const bool sized = pixels && w == kAtlasSize && h == kAtlasSize;
  // Copied only at the exact size, because the atlas buffer holds just kAtlasSize x kAtlasSize
  // bytes.
  if (sized) std::copy_n(pixels, static_cast<std::size_t>(w) * h, _atlas.pixels.begin());
  stbi_image_free(pixels);
  // `at()` and `get()` throw on a missing field or a wrong type, so those failures share one
  // cleanup with the checks thrown here by hand.
  try {
    if (!sized)
      throw std::runtime_error(pngFile.string() + " is not a " + std::to_string(kAtlasSize) +
                               " square image");
    if (json.is_discarded() || json.at("atlasSize").get<int>() != kAtlasSize)
      throw std::runtime_error(jsonFile.string() + " is not a glyph table of this atlas");
    for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
      Face& face = *_faces[style == FontStyle::Bold ? 1 : 0];
      const Json* entry = nullptr;
      for (const Json& f : json.at("faces"))
        if (f.at("style").get<std::string>() == StyleName(style)) entry = &f;
      if (!entry) throw std::runtime_error(jsonFile.string() + " has no " + StyleName(style) + " face");
      face.ascent = entry->at("ascent").get<float>();
      face.descent = entry->at("descent").get<float>();
      face.lineGap = entry->at("lineGap").get<float>();
      for (const Json& g : entry->at("glyphs")) {
        Face::Entry e;
        e.glyph.advance = g.at("advance").get<float>();
        e.glyph.offset = {g.at("offset").at(0).get<float>(), g.at("offset").at(1).get<float>()};
        e.glyph.size = {g.at("size").at(0).get<float>(), g.at("size").at(1).get<float>()};
        const Json& uv = g.at("uv");
        e.glyph.uv = {{uv.at(0).get<float>(), uv.at(1).get<float>()},
                      {uv.at(2).get<float>(), uv.at(3).get<float>()}};
        face.glyphs[g.at("c").get<char32_t>()] = e;
      }
      for (const Json& k : entry->at("kerning"))
        face.kerning[PairKey(k.at(0).get<char32_t>(), k.at(1).get<char32_t>())] = k.at(2).get<float>();
    }
  } catch (const std::exception& e) {
    _world.log.Error("UI",
                     std::string("the glyph atlas is broken (") + e.what() + "); reading the fonts instead");
    // Regular may be complete when Bold fails. Glyphs left behind would be found by `Find` and
    // point at atlas areas that are about to be blanked and baked over.
    for (auto& face : _faces) {
      face->glyphs.clear();
      face->kerning.clear();
    }
    std::fill(_atlas.pixels.begin(), _atlas.pixels.end(), 0);
    return false;
  }
  // `read` keeps `FaceOf` away from the font files, `ok` lets lookups through, and `baked` sends
  // them to the loaded tables instead of stb.
  for (auto& face : _faces) face->read = face->ok = face->baked = true;
  // Must come before the dirty rows and the pen are set, as it lowers `_atlas.height`.
  KeepFilledRows();
  _atlas.dirtyBegin = 0;
  _atlas.dirtyEnd = _atlas.height;
  _pen = {0, _atlas.height};  // nothing more is baked into it
  return true;
}

// If the highest glyph edge is at v = 0.25 of 1024 rows, 256 + 1 = 257 rows stay and v is
// stretched by 1024 / 257, so that edge moves to 256 / 257, still texel row 256. Running it needs
// every glyph's v measured in the current height.
void FontLibrary::KeepFilledRows() {
  float top = 0.0f;  // v of the highest glyph edge
  for (auto& face : _faces)
    for (const auto& [c, entry] : face->glyphs) top = std::max(top, entry.glyph.uv.max.y);
  // One more row than the glyphs reach, so bilinear reads at their top edge see what they saw before.
  const int rows =
      std::min(_atlas.height, static_cast<int>(std::ceil(top * static_cast<float>(_atlas.height))) + 1);
  const float stretch = static_cast<float>(_atlas.height) / static_cast<float>(rows);
  for (auto& face : _faces)
    for (auto& [c, entry] : face->glyphs) {
      entry.glyph.uv.min.y *= stretch;
      entry.glyph.uv.max.y *= stretch;
    }
  _atlas.height = rows;
  // Row 0 is the bottom, so cutting the end of the buffer drops the empty top rows and leaves the
  // glyph rows where they were.
  _atlas.pixels.resize(static_cast<std::size_t>(_atlas.width) * rows);
  _atlas.pixels.shrink_to_fit();
}

// Creating the library opens no file and allocates no pixels; that waits for the first question
// about a face, so `folder` can still be set on the result.
FontLibrary& FontsOf(World& world) {
  if (auto* fonts = world.FindService<FontLibrary>()) return *fonts;
  return world.SetService(std::make_unique<FontLibrary>(world));
}

}  // namespace engine
