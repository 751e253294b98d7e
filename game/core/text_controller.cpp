/*
 * Finds the labels on its own object once, in Awake, then writes each text to the first one
 * available.
 */
#include "game/core/text_controller.h"

#include "engine/data/reflector.h"
#include "engine/text/text_label.h"

namespace game {

void TextController::Awake() {
  _textUI = GetComponent<engine::Text>();
  for (engine::Component* c : gameObject().components()) {
    auto* label = dynamic_cast<engine::TextLabel*>(c);
    // A plain Text is also a TextLabel; it is already held in _textUI and must not take a second
    // slot.
    if (!label || dynamic_cast<engine::Text*>(c)) continue;
    engine::Ref<engine::Component>& slot = label->IsWorldSpace() ? _textMesh : _textMeshUI;
    // The first label of each kind wins.
    if (!slot) slot = c;
  }
}

void TextController::UpdateText(const std::string& text) {
  engine::TextLabel* label = _textUI.get();
  if (!label) label = dynamic_cast<engine::TextLabel*>(_textMesh.get());
  if (!label) label = dynamic_cast<engine::TextLabel*>(_textMeshUI.get());
  if (!label) return;
  _joined.assign(prefix).append(text).append(suffix);
  label->SetText(_joined);
}

void TextController::Reflect(engine::Reflector& r) {
  r.Field("prefix", prefix);
  r.Field("suffix", suffix);
  r.Method("UpdateText", &TextController::UpdateText);
}

}  // namespace game
