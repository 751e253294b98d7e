/*
 * Turns a label's string and settings into glyph quads in the canvas mesh. AddTo asks Layout for
 * the quads, and Layout compares the text, style and rectangle with those behind its kept result
 * before it lays out again. Both work with the font size multiplied by the app's text scale.
 */
#include "engine/ui/text.h"

#include "engine/core/app_settings.h"
#include "engine/data/reflector.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

TextStyle Text::style() const {
  return {fontSize * AppSettingsOf(world()).textScale, bold ? FontStyle::Bold : FontStyle::Regular, alignment,
          wrap, lineSpacing};
}

const TextLayout& Text::Layout(FontLibrary& fonts) {
  const RectTransform* rt = GetComponent<RectTransform>();
  const UiRect box = rt ? rt->rect() : UiRect{};
  const TextStyle now = style();
  if (_laidOut && _laidOutText == _text && _laidOutStyle == now && _laidOutBox == box) return _layout;
  LayoutText(fonts, _text, now, box, _layout);
  _laidOutText = _text;
  _laidOutStyle = now;
  _laidOutBox = box;
  _laidOut = true;
  return _layout;
}

void Text::AddTo(UiMesh& mesh, const UiDrawContext& context) {
  if (context.color.a <= 0.0f || _text.empty() || !context.fonts) return;
  UiQuadStyle glyph;
  glyph.shape = UiShapeKind::Glyph;
  // Must divide by the same scaled size that style() lays out with: a fontSize of 48 at a
  // textScale of 1.5 gives kBakePixels / 72.
  glyph.texelsPerUnit = FontLibrary::kBakePixels / (fontSize * AppSettingsOf(world()).textScale);
  mesh.SetTexture(nullptr);
  for (const GlyphQuad& q : Layout(*context.fonts).quads)
    mesh.AddQuad(context.toPixels, q.rect, q.uv, context.color, glyph);
}

void Text::Reflect(Reflector& r) {
  Graphic::Reflect(r);
  r.Field("text", _text);
  r.Field("fontSize", fontSize);
  r.Field("bold", bold);
  r.Field("alignment", alignment);
  r.Field("wrap", wrap);
  r.Field("lineSpacing", lineSpacing);
}

}  // namespace engine
