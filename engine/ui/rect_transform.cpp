#include "engine/ui/rect_transform.h"

#include <cstring>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// The rectangle an element of `go` is laid out in: the nearest rectangle up the
// chain (objects without a RectTransform take their parent's).
UiRect ParentRect(const GameObject& go) {
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->rect();
    if (const auto* rect = t->gameObject().GetComponent<RectTransform>()) return rect->rect();
  }
  return {};
}

}  // namespace

glm::vec2 RectTransform::AnchorReference(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                         glm::vec2 pivot) {
  return parent.min + parent.size() * glm::mix(anchorMin, anchorMax, pivot);
}

bool RectTransform::MovedFromOutside() const {
  return glm::vec2(transform().localPosition()) != _writtenLocal;
}

glm::vec2 RectTransform::anchoredPosition() const {
  return MovedFromOutside() ? glm::vec2(transform().localPosition()) - _anchorReference : _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  _anchoredPosition = position;
  WriteLocalPosition();
}

void RectTransform::WriteLocalPosition() {
  const glm::vec2 local = _anchorReference + _anchoredPosition;
  const glm::vec3 current = transform().localPosition();
  if (glm::vec2(current) != local) transform().SetLocalPosition({local, current.z});
  _writtenLocal = local;
}

void RectTransform::Layout(const UiRect& parent) {
  // A layout is a function of its inputs and leaves its own result unchanged when run again on it.
  const bool moved = MovedFromOutside();
  LayoutInputs inputs = InputsIn(parent);
  if (_laidOut && !moved && std::memcmp(&inputs, &_lastLayout, sizeof inputs) == 0) return;
  if (moved) _anchoredPosition = glm::vec2(transform().localPosition()) - _anchorReference;
  _anchorReference = AnchorReference(parent, anchorMin, anchorMax, pivot);
  const glm::vec2 size = parent.size() * (anchorMax - anchorMin) + sizeDelta;
  _rect = {-pivot * size, (1.0f - pivot) * size};
  WriteLocalPosition();
  inputs.anchoredPosition = _anchoredPosition;
  _lastLayout = inputs;
  _laidOut = true;
}

void RectTransform::Reflect(Reflector& r) {
  if (r.mode() == Reflector::Mode::Write) _anchoredPosition = anchoredPosition();
  r.Field("anchorMin", anchorMin);
  r.Field("anchorMax", anchorMax);
  r.Field("pivot", pivot);
  r.Field("sizeDelta", sizeDelta);
  r.Field("safeArea", safeArea);
  r.Field("anchoredPosition", _anchoredPosition);
}

void RectTransform::Awake() {
  // Content gives the anchored position, so the Transform's x and y are not
  // adopted; it follows from the start, placed in the parent as that was last
  // laid out (exact for copies of live objects, corrected by the first layout otherwise).
  _writtenLocal = glm::vec2(transform().localPosition());
  Layout(ParentRect(gameObject()));
}

RectTransform& EnsureRectTransform(GameObject& go) {
  if (auto* existing = go.GetComponent<RectTransform>()) return *existing;
  return go.AddComponent<RectTransform>();
}

}  // namespace engine
