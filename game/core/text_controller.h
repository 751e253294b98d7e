#pragma once
// TextController: the one way game code writes a number or a word into a
// label, between a fixed `prefix` and `suffix`. The caller formats numbers.
//
// When created it finds the labels on its own object: the plain canvas Text,
// a world-space label and a canvas label of another kind (any component that
// is an engine::TextLabel). UpdateText writes exactly one of them, in that
// order of preference; with none it does nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class TextController : public engine::Component {
 public:
  // --- Settings (content fields)
  std::string prefix;
  std::string suffix;

  // --- Writing
  virtual void UpdateText(const std::string& text);  // shows prefix + text + suffix

  // --- Lifecycle
  void Awake() override;  // finds and keeps the labels
  void Reflect(engine::Reflector& r) override;

 protected:
  engine::Ref<engine::Component> _textMesh;    // a world-space label
  engine::Ref<engine::Component> _textMeshUI;  // a canvas label that is not a plain Text
  engine::Ref<engine::Text> _textUI;           // the plain canvas text

 private:
  std::string _joined;  // kept, so a label rewritten every frame reuses its memory
};

}  // namespace game
