#pragma once
// WorldText: a short label drawn in the 3D world — distance marks on the
// strip, a number on a sign — from the canvas's signed-distance glyph atlas
// (engine/text/font_library.h), so it stays sharp from near and far.
//
// The block of lines is centred on its object's origin, each line `size`
// metres from the lowest descender to the highest ascender (times the
// object's scale). It lies in the object's x-y plane and
// reads correctly to a viewer looking along the object's forward (+z), as a
// camera with the same rotation does; seen from behind it reads mirrored,
// unless it is `twoSided`, lettered on both faces like a sign. With
// `billboard` it turns to face every camera, reading upright on screen
// whatever the object's rotation, and stays on the object's origin.
//
// Every enabled WorldText of an active object joins one render pass that
// draws them all after each camera's objects in one draw call: depth-tested
// (hidden by what stands in front), blended, not writing depth, without fog,
// for the cameras whose culling mask holds the object's layer. The layout is kept until the text
// or a setting changes, so rewriting the same text every frame costs only a
// comparison. Glyphs reach the GPU the first time one of the labels shows
// them; a label whose font cannot be read shows nothing.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/data/color.h"
#include "engine/text/text_label.h"
#include "engine/text/text_layout.h"

namespace engine {

class FontLibrary;

class WorldText final : public Component, public TextLabel {
 public:
  // --- Settings (content fields; "text" is the text itself)
  float size = 1.0f;         // metres a line is tall, from the lowest descender to the highest ascender
  Color color;               // white unless set; alpha fades the whole label
  bool billboard = false;    // face every camera instead of the object's forward
  bool twoSided = false;     // read the right way round from behind too (a spinning label)
  bool bold = false;         // DejaVu Sans Bold instead of DejaVu Sans
  float lineSpacing = 1.0f;  // times the font's own line distance

  // --- The text (UTF-8; '\n' breaks lines)
  const std::string& text() const override { return _text; }
  void SetText(std::string_view text) override { _text.assign(text); }
  bool IsWorldSpace() const override { return true; }

  // --- Layout in the object's local metres, x right and y up, centred on the origin
  const TextLayout& Layout(FontLibrary& fonts);  // laid out again only when the text or a setting changed

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the world's text pass
  void OnDisable() override;  // leaves it

 private:
  TextStyle style() const;

  std::string _text;
  // What the kept layout was made from.
  std::string _laidOutText;
  TextStyle _laidOutStyle;
  bool _laidOut = false;
  TextLayout _layout;
};

}  // namespace engine
