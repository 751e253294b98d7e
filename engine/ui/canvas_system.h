#pragma once
// CanvasSystem: lays out, draws and takes the touches of every canvas of a
// World (a World service, made when the first Canvas is enabled).
//
// Layout: each root canvas, lowest sortingOrder first, fits itself to the
// target, then every active object below it is visited depth first in
// hierarchy order: its RectTransform is placed in the parent's rectangle, its
// CanvasGroup, Button, graphics and Mask apply in that order, then its
// children follow (an element with RectTransform::safeArea is placed in the
// part of its parent clear of the Screen's insets). Draw order is that order; touches test it backwards, so
// what is drawn on top takes a touch first.
//
// Drawing: the renderer's overlay pass (kPassOrder). One frame fills one
// vertex list (ui_mesh.h), uploads it into one dynamic buffer and draws it
// batch by batch (ui_gpu.h). Without a GPU nothing is drawn, but the canvases
// still place their rectangles at the render phase of every frame, so
// RectTransforms and the Transforms they drive behave the same headless as in
// a window; touch targets, which only a touch reads, are laid out when one
// comes. That headless placing follows a plan of the rectangles in visiting
// order, made from the hierarchy and kept while the world's hierarchy version
// and the canvases stay the same, so a frame walks no objects or components.
// A world that is never drawn (Renderer::neverDrawn: the bot, the simulator)
// skips that placing: of what could change a run only a touch reads the
// rectangles, and a touch lays the canvases out first from the state it finds.
//
// Touch: the system answers the touch layer's isOverTouchTarget (a Button, or a
// graphic with raycastTarget, under a CanvasGroup chain that blocks raycasts
// and inside its masks), and turns the touch layer's finger events into button
// presses and clicks (see button.h). Positions are screen pixels, y up.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/input/finger.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_part.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Button;
class Canvas;
class RectTransform;
class FontLibrary;
class RenderDevice;
class UiGpu;

class CanvasSystem final : public RenderPass, public WorldSystem {
 public:
  static constexpr int kPassOrder = 100;  // overlays meant to cover the canvas use a higher order

  explicit CanvasSystem(World& world);  // hooks into the player loop, the touch layer and the renderer
  ~CanvasSystem() override;
  CanvasSystem(const CanvasSystem&) = delete;
  CanvasSystem& operator=(const CanvasSystem&) = delete;

  // --- Canvases (Canvas calls these from OnEnable and OnDisable)
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // --- Touch targets
  struct Hit {
    Component* target = nullptr;  // the Button or raycast-target Graphic on top; nullptr: none
    Button* button = nullptr;     // the button the target belongs to (itself, or one it lies under)
    bool interactable = false;    // that button would press now
  };
  // What takes a touch at `screen`, laid out for the world's Screen first.
  Hit Raycast(glm::vec2 screen);
  bool IsOverTouchTarget(glm::vec2 screen) { return Raycast(screen).target != nullptr; }
  // Every button's press, after its own events: for what reacts to all of them
  // (the click sound), including buttons made later.
  Event<Button&> OnAnyButtonClicked;

  // --- Layout and drawing
  // Lays every canvas out for a target of `pixels` and fills the frame's mesh.
  void Layout(glm::vec2 pixels);
  const UiMesh& mesh() const { return _mesh; }  // of the last Layout or frame drawn
  void DrawOverlay(glm::ivec2 targetSize) override;
  void OnRender() override;  // lays out when the renderer does not draw (headless), unless never drawn

 private:
  struct Node;
  struct TypePart {
    const std::type_info* type = nullptr;  // nullptr: a free slot
    CanvasPart part = kNotACanvasPart;
  };
  struct HitEntry {
    Component* target = nullptr;
    Button* button = nullptr;
    bool interactable = false;
    glm::mat4 toPixels{1.0f};
    UiRect rect;
    int clip = -1;
  };
  struct Press {
    int finger = 0;
    Ref<Button> button;
  };

  // How far a layout goes: only the rectangles, the touch targets too, or the frame's mesh as well.
  enum class Depth { Rects, Hits, Mesh };
  void LayOut(glm::vec2 pixels, Depth depth);
  // The part of the component's type. The layout asks for every component each frame: the usual answer is
  // the first slot of a small open-addressed table (a mask and a compare, about a virtual call's cost).
  CanvasPart PartOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    const TypePart& first = _partOfType[TypeSlot(type)];
    return first.type == type ? first.part : FindPart(component, type);
  }
  std::size_t TypeSlot(const std::type_info* type) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    return ((bits >> 4) ^ (bits >> 12)) & (_partOfType.size() - 1);
  }
  CanvasPart FindPart(const Component& component,
                      const std::type_info* type);  // probes on; searches a new type
  void Remember(const TypePart& entry);
  void Visit(GameObject& go, const Node& parent, bool buildMesh, bool isCanvas);
  // The rectangles alone, for a target of `pixels` with `insets` (see LayOut), by the plan.
  void PlaceRects(glm::vec2 pixels, glm::vec2 insets);
  void PlanRects();
  void PlanRects(GameObject& go, int parent, bool isCanvas);
  // The rectangle `rect` is laid out in: its parent's, or the safe part of it.
  UiRect ParentRectFor(const RectTransform& rect, const UiRect& parent,
                       const glm::mat4& parentToPixels) const;
  void OnFingerDown(const Finger& finger);
  void OnFingerUpdate(const Finger& finger);
  void OnFingerUp(const Finger& finger);
  void Release(std::size_t pressIndex);

  World& _world;
  std::vector<Canvas*> _canvases;  // in the order enabled
  std::vector<Press> _presses;
  // Rebuilt by every layout; kept to reuse their memory.
  std::vector<Canvas*> _order;
  std::vector<HitEntry> _hits;
  std::vector<TypePart> _partOfType =
      std::vector<TypePart>(64);  // every type met under a canvas; a power of two
  std::size_t _knownTypes = 0;
  std::vector<UiRect> _clips;  // pixels
  // The plan PlaceRects follows: the canvases laid out, each with the RectTransforms under it in the
  // order Visit would place them; made for one hierarchy version and canvas order.
  struct PlannedRect {
    RectTransform* rect = nullptr;
    int parent = -1;  // the entry whose rectangle it is placed in; -1: its canvas's
  };
  struct PlannedCanvas {
    Canvas* canvas = nullptr;
    std::size_t end = 0;  // its rectangles run from the previous canvas's end to here
  };
  std::vector<PlannedRect> _plannedRects;
  std::vector<PlannedCanvas> _plannedCanvases;
  std::vector<Canvas*> _plannedOrder;
  std::uint64_t _plannedVersion = 0;  // a world's version is past 0 once it holds a canvas
  glm::vec2 _safeBand{0.0f};          // the target's pixel rows clear of the insets (x: bottom, y: top)
  bool _hasInsets = false;
  UiMesh _mesh;
  FontLibrary* _fonts = nullptr;  // the world's, found once a layout
  std::unique_ptr<UiGpu> _gpu;
  const RenderDevice* _gpuDevice = nullptr;  // the device _gpu was made for
};

// The world's canvas system, made and hooked in on first use.
CanvasSystem& CanvasSystemOf(World& world);

}  // namespace engine
