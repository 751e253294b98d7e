#pragma once
// Text: a label on the canvas, drawn from the shared signed-distance glyph
// atlas (font_library.h), so it stays sharp at any size and scale.
//
// The text fills its object's rectangle the way text_layout.h describes:
// `fontSize` in local units (canvas units unless scaled), DejaVu Sans or, with
// `bold`, DejaVu Sans Bold, one of nine alignments, wrapped at the right edge
// or not. The layout is kept until the text, a setting or the rectangle's size
// changes, so a label that is rewritten every frame with the same text costs
// only the comparison.
#include <string>

#include "engine/data/enum_names.h"
#include "engine/text/text_label.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text final : public Graphic, public TextLabel {
 public:
  // --- Settings (content fields; "text" is the text itself)
  float fontSize = 48.0f;  // local units from the lowest descender to the highest ascender
  bool bold = false;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wrap = true;          // break lines at the rectangle's right edge
  float lineSpacing = 1.0f;  // times the font's own line distance

  // --- The text (UTF-8)
  const std::string& text() const override { return _text; }
  void SetText(std::string_view text) override { _text.assign(text); }
  bool IsWorldSpace() const override { return false; }

  // --- Layout for the rectangle of the last canvas layout (laid out again only when needed)
  const TextLayout& Layout(FontLibrary& fonts);
  TextStyle style() const;

  // --- Drawing
  void AddTo(UiMesh& mesh, const UiDrawContext& context) override;

  // --- Lifecycle
  void Reflect(Reflector& r) override;

 private:
  std::string _text;
  // What the kept layout was made from.
  std::string _laidOutText;
  TextStyle _laidOutStyle;
  UiRect _laidOutBox;
  bool _laidOut = false;
  TextLayout _layout;
};

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array names{
      std::pair{TextAlignment::TopLeft, "TopLeft"},        std::pair{TextAlignment::Top, "Top"},
      std::pair{TextAlignment::TopRight, "TopRight"},      std::pair{TextAlignment::Left, "Left"},
      std::pair{TextAlignment::Center, "Center"},          std::pair{TextAlignment::Right, "Right"},
      std::pair{TextAlignment::BottomLeft, "BottomLeft"},  std::pair{TextAlignment::Bottom, "Bottom"},
      std::pair{TextAlignment::BottomRight, "BottomRight"}};
};

}  // namespace engine
