#include "engine/ui/canvas_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/small_sort.h"
#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_gpu.h"

namespace engine {

// What an object hands on to its children.
struct CanvasSystem::Node {
  glm::mat4 toPixels{1.0f};
  UiRect rect;
  float alpha = 1.0f;
  bool interactable = true;    // no group above forbids it
  bool blocksRaycasts = true;  // no group above lets touches through
  int clip = -1;               // index into _clips; -1: unclipped
  Button* button = nullptr;    // the nearest enabled button on this object or above
  bool buttonInteractable = false;
};

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// The upright box around a rectangle once it is mapped to pixels.
UiRect PixelBounds(const glm::mat4& toPixels, const UiRect& rect) {
  UiRect box{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (const glm::vec2 corner :
       {rect.min, rect.max, glm::vec2(rect.min.x, rect.max.y), glm::vec2(rect.max.x, rect.min.y)}) {
    const glm::vec2 p(toPixels * glm::vec4(corner, 0.0f, 1.0f));
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

// The part of `parent` (in the units `toPixels` maps to screen pixels) between the pixel rows of
// `band` (x: bottom, y: top); empty at the nearer edge when the parent lies wholly outside it.
UiRect InsideBand(UiRect parent, const glm::mat4& toPixels, glm::vec2 band) {
  const glm::mat4 toLocal = glm::inverse(toPixels);
  const float a = (toLocal * glm::vec4(0.0f, band.x, 0.0f, 1.0f)).y;
  const float b = (toLocal * glm::vec4(0.0f, band.y, 0.0f, 1.0f)).y;
  const float low = std::clamp(std::min(a, b), parent.min.y, parent.max.y);
  const float high = std::clamp(std::max(a, b), parent.min.y, parent.max.y);
  parent.min.y = low;
  parent.max.y = high;
  return parent;
}

bool UnderAnotherCanvas(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

CanvasSystem::CanvasSystem(World& world) : _world(world) {
  _world.AddSystem(*this);
  TouchInput& touch = TouchInputOf(world);
  touch.isOverTouchTarget = [this](glm::vec2 p) { return IsOverTouchTarget(p); };
  touch.OnFingerDown.Add([this](const Finger& f) { OnFingerDown(f); });
  touch.OnFingerUpdate.Add([this](const Finger& f) { OnFingerUpdate(f); });
  touch.OnFingerUp.Add([this](const Finger& f) { OnFingerUp(f); });
  RendererOf(world).AddPass(*this, kPassOrder);
}

// The touch layer and the renderer are services of the same world and end with
// it, in no fixed order, and never call back once the world is ending; so this
// leaves them alone here. The GL objects go with the context (see ui_gpu.h).
CanvasSystem::~CanvasSystem() {
  _world.RemoveSystem(*this);
}

void CanvasSystem::AddCanvas(Canvas& canvas) {
  _canvases.push_back(&canvas);
}

void CanvasSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(_canvases, &canvas);
}

// --- Layout -------------------------------------------------------------------

void CanvasSystem::Layout(glm::vec2 pixels) {
  LayOut(pixels, Depth::Mesh);
}

void CanvasSystem::LayOut(glm::vec2 pixels, Depth depth) {
  const bool buildMesh = depth == Depth::Mesh;
  _hits.clear();
  _clips.clear();
  if (buildMesh) _mesh.Clear();
  _fonts = &FontsOf(_world);
  _order.assign(_canvases.begin(), _canvases.end());
  SmallStableSort(_order.begin(), _order.end(),
                  [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // The insets are the screen's; a target of another size (a picture, a blur) scales them with it.
  const Screen& screen = ScreenOf(_world);
  const glm::vec2 insets =
      glm::vec2(screen.safeTop, screen.safeBottom) * (pixels.y / std::max(screen.size().y, 1.0f));
  _safeBand = {insets.y, pixels.y - insets.x};
  _hasInsets = insets != glm::vec2(0.0f);
  if (depth == Depth::Rects) {
    PlaceRects(pixels, insets);
    return;
  }
  for (Canvas* canvas : _order) {
    if (canvas->IsDestroying() || UnderAnotherCanvas(*canvas)) continue;
    canvas->FitTo(pixels, insets);
    Node root;
    root.toPixels = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f * pixels, 0.0f)) *
                    glm::scale(glm::mat4(1.0f), glm::vec3(canvas->scaleFactor()));
    root.rect = canvas->rect();
    Visit(canvas->gameObject(), root, buildMesh, true);
  }
}

// --- Canvas parts by type ------------------------------------------------------
// The search through the type hierarchy runs once per type; PartOf (canvas_system.h) answers from the table.

namespace {

CanvasPart SearchPart(const Component& component) {
  if (dynamic_cast<const RectTransform*>(&component)) return kRectTransformPart;
  if (dynamic_cast<const CanvasGroup*>(&component)) return kCanvasGroupPart;
  if (dynamic_cast<const Button*>(&component)) return kButtonPart;
  if (dynamic_cast<const Mask*>(&component)) return kMaskPart;
  if (dynamic_cast<const Graphic*>(&component)) return kGraphicPart;
  return kNotACanvasPart;
}

}  // namespace

CanvasPart CanvasSystem::FindPart(const Component& component, const std::type_info* type) {
  const std::size_t mask = _partOfType.size() - 1;
  for (std::size_t i = TypeSlot(type);; i = (i + 1) & mask) {
    const TypePart& entry = _partOfType[i];
    if (entry.type == type) return entry.part;
    if (!entry.type) break;
  }
  const CanvasPart part = SearchPart(component);
  if (2 * (_knownTypes + 1) > _partOfType.size()) {  // keep it at most half full, so probes stay short
    std::vector<TypePart> old(2 * _partOfType.size());
    old.swap(_partOfType);
    _knownTypes = 0;
    for (const TypePart& entry : old)
      if (entry.type) Remember(entry);
  }
  Remember({type, part});
  return part;
}

void CanvasSystem::Remember(const TypePart& entry) {
  const std::size_t mask = _partOfType.size() - 1;
  std::size_t i = TypeSlot(entry.type);
  while (_partOfType[i].type) i = (i + 1) & mask;
  _partOfType[i] = entry;
  ++_knownTypes;
}

void CanvasSystem::Visit(GameObject& go, const Node& parent, bool buildMesh, bool isCanvas) {
  if (!go.activeSelf() || go.IsDestroying()) return;
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  Mask* mask = nullptr;
  bool hasGraphic = false;
  for (Component* c : go.components()) {
    if (c->IsDestroying()) continue;
    switch (PartOf(*c)) {
      case kRectTransformPart:
        if (!rect) rect = static_cast<RectTransform*>(c);
        break;
      case kCanvasGroupPart:
        if (c->enabled() && !group) group = static_cast<CanvasGroup*>(c);
        break;
      case kButtonPart:
        if (c->enabled() && !button) button = static_cast<Button*>(c);
        break;
      case kMaskPart:
        if (c->enabled() && !mask) mask = static_cast<Mask*>(c);
        break;
      case kGraphicPart:
        hasGraphic = true;
        break;
      default:
        break;
    }
  }

  Node node = parent;
  if (!isCanvas) {  // the canvas object is placed by the canvas; its own RectTransform, if any, is not used
    if (rect) rect->Layout(ParentRectFor(*rect, parent.rect, parent.toPixels));
    node.rect = rect ? rect->rect() : parent.rect;
    node.toPixels = parent.toPixels * LocalMatrix(go.transform());
  }
  if (group) {
    node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    node.interactable = node.interactable && group->interactable;
    node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
  }
  if (button) {
    node.button = button;
    node.buttonInteractable = node.interactable && button->interactable;
    if (node.blocksRaycasts)
      _hits.push_back({button, button, node.buttonInteractable, node.toPixels, node.rect, node.clip});
  }

  const bool drawOwn = buildMesh && !(mask && !mask->showMaskGraphic);
  for (Component* c : go.components()) {
    if (!hasGraphic) break;
    if (PartOf(*c) != kGraphicPart) continue;
    auto* graphic = static_cast<Graphic*>(c);
    if (!graphic->enabled() || graphic->IsDestroying()) continue;
    if (graphic->raycastTarget && node.blocksRaycasts)
      _hits.push_back({graphic, node.button, node.button && node.buttonInteractable, node.toPixels, node.rect,
                       node.clip});
    if (!drawOwn) continue;
    UiDrawContext context;
    context.toPixels = node.toPixels;
    context.rect = node.rect;
    context.color = graphic->color.vec();
    context.color.a *= node.alpha;
    if (node.button && node.button->TargetGraphic() == graphic)
      context.color *= node.button->Tint(node.buttonInteractable);
    context.fonts = _fonts;
    _mesh.SetClip(node.clip >= 0 ? UiClip{true, _clips[static_cast<std::size_t>(node.clip)]} : UiClip{});
    graphic->AddTo(_mesh, context);
  }

  if (mask) {
    UiRect box = PixelBounds(node.toPixels, node.rect);
    if (node.clip >= 0) {
      const UiRect& outer = _clips[static_cast<std::size_t>(node.clip)];
      box = {glm::max(box.min, outer.min), glm::min(box.max, outer.max)};
      box.max = glm::max(box.max, box.min);
    }
    node.clip = static_cast<int>(_clips.size());
    _clips.push_back(box);
  }
  for (Transform* child : go.transform().children()) Visit(child->gameObject(), node, buildMesh, false);
}

UiRect CanvasSystem::ParentRectFor(const RectTransform& rect, const UiRect& parent,
                                   const glm::mat4& parentToPixels) const {
  return rect.safeArea && _hasInsets ? InsideBand(parent, parentToPixels, _safeBand) : parent;
}

// The rectangles alone, in the same order and with the same results as Visit. Nothing a layout calls
// changes the hierarchy, so a plan stays good for the whole pass.
void CanvasSystem::PlaceRects(glm::vec2 pixels, glm::vec2 insets) {
  if (_plannedVersion != _world.hierarchyVersion() || _plannedOrder != _order) PlanRects();
  std::size_t i = 0;
  for (const PlannedCanvas& planned : _plannedCanvases) {
    planned.canvas->FitTo(pixels, insets);
    const UiRect canvasRect = planned.canvas->rect();
    for (; i < planned.end; ++i) {
      const PlannedRect& entry = _plannedRects[i];
      const UiRect parent = entry.parent < 0 ? canvasRect : _plannedRects[entry.parent].rect->rect();
      RectTransform& rect = *entry.rect;
      // Under a canvas at the root, the parent's world matrix is the one Visit builds up to pixels.
      rect.Layout(rect.safeArea && _hasInsets
                      ? ParentRectFor(rect, parent, rect.transform().parent()->localToWorldMatrix())
                      : parent);
    }
  }
}

void CanvasSystem::PlanRects() {
  _plannedRects.clear();
  _plannedCanvases.clear();
  for (Canvas* canvas : _order) {
    if (canvas->IsDestroying() || UnderAnotherCanvas(*canvas)) continue;
    PlanRects(canvas->gameObject(), -1, true);
    _plannedCanvases.push_back({canvas, _plannedRects.size()});
  }
  _plannedOrder.assign(_order.begin(), _order.end());
  _plannedVersion = _world.hierarchyVersion();
}

void CanvasSystem::PlanRects(GameObject& go, int parent, bool isCanvas) {
  if (!go.activeSelf() || go.IsDestroying()) return;
  int own = parent;
  if (!isCanvas) {
    for (Component* c : go.components()) {
      if (c->IsDestroying() || PartOf(*c) != kRectTransformPart) continue;
      own = static_cast<int>(_plannedRects.size());
      _plannedRects.push_back({static_cast<RectTransform*>(c), parent});
      break;
    }
  }
  for (Transform* child : go.transform().children()) PlanRects(child->gameObject(), own, false);
}

// --- Drawing ------------------------------------------------------------------

void CanvasSystem::DrawOverlay(glm::ivec2 targetSize) {
  LayOut(glm::vec2(targetSize), Depth::Mesh);
  if (_mesh.quadCount() == 0) return;
  RenderDevice* device = RendererOf(_world).device();
  if (device != _gpuDevice) {
    // A new context: whatever the old one held went with it.
    _gpu = UiGpu::Create(_world.log);
    _gpuDevice = device;
  }
  if (_gpu && device) _gpu->Draw(_mesh, *device, FontsOf(_world).atlas(), targetSize);
}

void CanvasSystem::OnRender() {
  // A world never drawn places its rectangles only when a touch asks where its targets are.
  const Renderer& renderer = RendererOf(_world);
  if (!renderer.drawing() && !renderer.neverDrawn) LayOut(ScreenOf(_world).size(), Depth::Rects);
}

// --- Touch --------------------------------------------------------------------

CanvasSystem::Hit CanvasSystem::Raycast(glm::vec2 screen) {
  LayOut(ScreenOf(_world).size(), Depth::Hits);
  for (auto it = _hits.rbegin(); it != _hits.rend(); ++it) {
    if (it->clip >= 0 && !_clips[static_cast<std::size_t>(it->clip)].Contains(screen)) continue;
    if (std::abs(glm::determinant(glm::mat2(it->toPixels))) < 1e-12f) continue;  // scaled to nothing
    const glm::vec4 local = glm::inverse(it->toPixels) * glm::vec4(screen, 0.0f, 1.0f);
    if (it->rect.Contains(glm::vec2(local))) return {it->target, it->button, it->interactable};
  }
  return {};
}

void CanvasSystem::OnFingerDown(const Finger& finger) {
  const Hit hit = Raycast(finger.screenPosition);
  if (!hit.button) return;
  if (!hit.interactable) {
    hit.button->OnRefused.Invoke();
    return;
  }
  hit.button->_pressed = true;
  _presses.push_back({finger.index, hit.button});
}

void CanvasSystem::OnFingerUpdate(const Finger& finger) {
  const float far = TouchInputOf(_world).swipeThreshold;
  for (std::size_t i = 0; i < _presses.size();) {
    if (_presses[i].finger == finger.index && finger.SwipeDistance() >= far)
      Release(i);
    else
      ++i;
  }
}

void CanvasSystem::OnFingerUp(const Finger& finger) {
  for (std::size_t i = 0; i < _presses.size(); ++i) {
    if (_presses[i].finger != finger.index) continue;
    Ref<Button> pressed = _presses[i].button;
    Release(i);
    if (!pressed || finger.SwipeDistance() >= TouchInputOf(_world).swipeThreshold) return;
    const Hit hit = Raycast(finger.screenPosition);
    if (hit.button == pressed.get() && hit.interactable) pressed->Click();
    return;
  }
}

void CanvasSystem::Release(std::size_t pressIndex) {
  if (Button* button = _presses[pressIndex].button.get()) button->_pressed = false;
  _presses.erase(_presses.begin() + static_cast<std::ptrdiff_t>(pressIndex));
}

CanvasSystem& CanvasSystemOf(World& world) {
  if (auto* system = world.FindService<CanvasSystem>()) return *system;
  return world.SetService(std::make_unique<CanvasSystem>(world));
}

}  // namespace engine
