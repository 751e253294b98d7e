/*
 * Turns the registered mesh renderers, cameras, lights and shadows into a frame's picture, and
 * works out which renderers the cameras see. Gather refreshes one entry per renderer; then, for
 * each camera in turn, Cull marks entries visible and fills the opaque and transparent lists,
 * which DrawCamera sorts and sends to the device. Both lists are refilled per camera, so a camera
 * must be drawn before the next one is culled. Visible flags add up over the cameras, and Notify
 * reports the changes last, when the loops over the entries are done. Without a device only
 * visibility is worked out.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "engine/core/small_sort.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/frustum.h"
#include "engine/render/primitives.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {

// One per registered renderer, at the index held in its _slot. The shared pointer keeps the cached
// material alive, so its address cannot be reused by another material while Gather compares
// against it.
struct Renderer::Entry {
  MeshRenderer* renderer = nullptr;
  // What was last read from the material, kept until its revision changes.
  std::shared_ptr<const Material> material;
  std::uint32_t materialRevision = 0;
  DrawState state;
  int shaderQueue = Material::kGeometryQueue;
  glm::vec4 color{1.0f};
  // This frame's.
  const Mesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  Bounds bounds;
  std::uint32_t layerBit = 1;
  bool mirrored = false;
  // Also set for unwatched renderers in a headless run. The other per-frame fields may then be old
  // or null, so Cull and Notify test this first.
  bool skip = false;  // being destroyed or empty
  bool visible = false;
};

namespace {

// Drawn for a renderer whose material was taken away.
const std::shared_ptr<const Material>& FallbackMaterial() {
  // One shared instance, so a renderer without a material compares equal to its cached one on the
  // next frame and is not read again.
  static const std::shared_ptr<const Material> material = std::make_shared<Material>();
  return material;
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

glm::vec3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

}  // namespace

Renderer& RendererOf(World& world) {
  if (auto* existing = world.FindService<Renderer>()) return *existing;
  return world.SetService(std::make_unique<Renderer>(world));
}

Renderer::Renderer(World& world) : _world(world) {
  _world.AddSystem(*this);
}

Renderer::~Renderer() {
  _world.RemoveSystem(*this);
  // Marks the renderers as unregistered; with an old index left in place, AddRenderer would return
  // early for them.
  for (Entry& e : _entries) e.renderer->_slot = -1;
}

// --- Device and target -------------------------------------------------------

void Renderer::AttachDevice(RenderDevice* device) {
  // Runs while _device still holds the old device. Attaching the same device again, or the first
  // one, releases nothing.
  if (_device && device != _device)
    for (auto& [order, pass] : _passes) pass->ReleaseGpuResources();
  _device = device;
}

void Renderer::SetTarget(unsigned framebuffer, glm::ivec2 size) {
  _framebuffer = framebuffer;
  // A side of zero or less becomes 1, so 0 x 720 is kept as 1 x 720 and the screen never reports
  // an empty size.
  _targetSize = glm::max(size, glm::ivec2(1));
  Screen& screen = ScreenOf(_world);
  screen.width = _targetSize.x;
  screen.height = _targetSize.y;
}

void Renderer::AddPass(RenderPass& pass, int order) {
  // Finds the first pass with a greater order, so passes of equal order run in the order they were
  // added: 10 added to 0, 10, 20 lands just before 20. Only the pointer is kept, so a pass must be
  // removed before it is destroyed.
  auto at = std::upper_bound(_passes.begin(), _passes.end(), order,
                             [](int o, const std::pair<int, RenderPass*>& p) { return o < p.first; });
  _passes.insert(at, {order, &pass});
}

void Renderer::RemovePass(RenderPass& pass) {
  std::erase_if(_passes, [&pass](const std::pair<int, RenderPass*>& p) { return p.second == &pass; });
}

// --- Members -----------------------------------------------------------------

void Renderer::AddRenderer(MeshRenderer& renderer) {
  if (renderer._slot >= 0) return;
  renderer._slot = static_cast<int>(_entries.size());
  _entries.push_back({});
  _entries.back().renderer = &renderer;
}

void Renderer::RemoveRenderer(MeshRenderer& renderer) {
  const int slot = renderer._slot;
  if (slot < 0) return;
  assert(_entries[static_cast<std::size_t>(slot)].renderer == &renderer &&
         "Renderer: a renderer's slot is stale");
  // The last entry takes the free place; draw order comes from sorting, not from this list.
  if (static_cast<std::size_t>(slot) + 1 != _entries.size()) {
    // With four entries and slot 1 removed, entry 3 moves to index 1 and its renderer's slot
    // changes from 3 to 1. Without that second step its own removal would hit the wrong entry.
    _entries[static_cast<std::size_t>(slot)] = std::move(_entries.back());
    _entries[static_cast<std::size_t>(slot)].renderer->_slot = slot;
  }
  _entries.pop_back();
  renderer._slot = -1;
  // Cleared without telling listeners; if the renderer is added again and seen, Notify reports it
  // as newly visible.
  renderer._visible = false;
}

void Renderer::AddCamera(Camera& camera) {
  _cameras.push_back(&camera);
}
void Renderer::RemoveCamera(Camera& camera) {
  RemoveFrom(_cameras, &camera);
}
void Renderer::AddLight(DirectionalLight& light) {
  _lights.push_back(&light);
}
void Renderer::RemoveLight(DirectionalLight& light) {
  RemoveFrom(_lights, &light);
}
void Renderer::AddShadow(BlobShadow& shadow) {
  _shadows.push_back(&shadow);
}
void Renderer::RemoveShadow(BlobShadow& shadow) {
  RemoveFrom(_shadows, &shadow);
}

// --- The frame ---------------------------------------------------------------

void Renderer::OnRender() {
  _stats = {};
  // With nothing to draw and nobody listening, culling would only cost time (fast headless runs).
  const bool listenedOnly = !_device && !cullWithoutListeners;
  Gather(listenedOnly);
  if (listenedOnly && _stats.renderers == 0) return;  // nobody watches: nothing to cull or tell
  // Sorts a copy, so the registration order stays intact. Cameras of equal depth keep that order,
  // and higher depths draw later, over the lower ones.
  _cameraOrder.assign(_cameras.begin(), _cameras.end());
  SmallStableSort(_cameraOrder.begin(), _cameraOrder.end(),
                  [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const bool draw = _device != nullptr;
  if (draw) {
    _device->BeginFrame(_framebuffer, _targetSize);
    CollectShadows();
    if (_cameraOrder.empty()) {
      _device->Clear(CameraClearFlags::SolidColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
      if (!_reportedNoCamera) _world.log.Info("RENDER", "no camera is enabled; the picture stays black");
      _reportedNoCamera = true;
    }
  }
  // One covering pass is enough to leave out the scene's drawing. Culling still runs for each
  // camera, so visibility events do not depend on what covers the picture.
  const bool covered =
      draw && std::any_of(_passes.begin(), _passes.end(),
                          [](const std::pair<int, RenderPass*>& p) { return p.second->CoversCameras(); });
  for (Camera* camera : _cameraOrder) {
    const CameraView view = ViewOf(*camera);
    Cull(view, static_cast<std::uint32_t>(camera->cullingMask), draw && !covered);
    if (draw && !covered) DrawCamera(*camera, view);
  }
  if (draw) {
    for (auto& [order, pass] : _passes) {
      pass->DrawOverlay(_targetSize);
      _device->RestoreState();
    }
    _device->EndFrame();
    _stats.drawCalls = _device->drawCalls();
  }
  Notify();
}

// Draws one camera outside the normal frame, without overlays or visibility events. Gather clears
// the visible flags, so they are saved before it and put back afterwards along with the figures.
void Renderer::RenderCamera(const Camera& camera) {
  if (!_device) return;
  const Stats frameStats = _stats;
  std::vector<bool> seen;
  seen.reserve(_entries.size());
  for (const Entry& e : _entries) seen.push_back(e.visible);
  Gather(false);
  _device->BeginFrame(_framebuffer, _targetSize);
  CollectShadows();
  const CameraView view = ViewOf(camera);
  Cull(view, static_cast<std::uint32_t>(camera.cullingMask), true);
  DrawCamera(camera, view);
  _device->EndFrame();
  for (std::size_t i = 0; i < _entries.size(); ++i) _entries[i].visible = seen[i];
  _stats = frameStats;
}

CameraView Renderer::ViewOf(const Camera& camera) const {
  CameraView view;
  // The view points at the camera instead of copying it, so it must not outlive it.
  view.camera = &camera;
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  // Applied right to left: world to camera space first, then the projection.
  view.viewProjection = view.projection * view.view;
  view.position = camera.transform().position();
  view.targetSize = _targetSize;
  return view;
}

void Renderer::Cull(const CameraView& view, std::uint32_t cullingMask, bool draw) {
  const Frustum frustum(view.viewProjection);
  _opaque.clear();
  _transparent.clear();
  for (Entry& e : _entries) {
    if (e.skip || !(cullingMask & e.layerBit) || !frustum.Intersects(e.bounds)) continue;
    // Only ever set here, never cleared, so an entry seen by the first camera stays visible when
    // the second one misses it.
    e.visible = true;
    if (!draw) continue;
    DrawItem item;
    item.mesh = e.mesh;
    item.texture = e.material->mainTexture.get();
    item.state = e.state;
    // kShaderQueue means the material names no queue of its own and takes its shader's. An item
    // exactly at kLastOpaqueQueue still counts as opaque.
    item.queue = e.material->renderQueue != Material::kShaderQueue ? e.material->renderQueue : e.shaderQueue;
    item.mirrored = e.mirrored;
    // Measured to the centre of the bounds, not to the object's origin, which may lie far from its
    // mesh.
    item.distance = glm::length(e.bounds.center - view.position);
    item.model = e.model;
    item.color = e.color;
    (item.queue > Material::kLastOpaqueQueue ? _transparent : _opaque).push_back(item);
  }
}

void Renderer::Gather(bool listenedOnly) {
  for (Entry& e : _entries) {
    MeshRenderer& r = *e.renderer;
    e.visible = false;
    // The unwatched are the many in a fast headless run: they are let go before anything else is read.
    e.skip = true;
    if (listenedOnly && !r.visibilityChanged.HasListeners()) continue;
    e.mesh = &r.sharedMesh();
    if (r.IsDestroying() || e.mesh->triangleCount() == 0) continue;
    e.skip = false;
    ++_stats.renderers;
    const std::shared_ptr<const Material>& material = r.material ? r.material : FallbackMaterial();
    // State, shader queue and colour are read again only when the material is another one or its
    // revision moved. Whatever changes them must therefore raise the revision.
    if (e.material != material || e.materialRevision != material->revision()) {
      e.material = material;
      e.materialRevision = material->revision();
      e.state = DrawState::Of(*material);
      e.shaderQueue = material->shaderQueue();
      e.color = material->color();
    }
    e.model = r.transform().localToWorldMatrix();
    e.bounds = e.mesh->bounds().Transformed(e.model);
    // A negative determinant means the model flips triangle winding: scale (-1, 1, 1) gives -1 and
    // is mirrored, while (-1, -1, 1) gives 1 and is not.
    e.mirrored = glm::determinant(glm::mat3(e.model)) < 0.0f;
    const int layer = r.gameObject().layer;
    // Layer 3 gives bit 8. A layer outside 0..31 gives 0, which matches no culling mask; shifting
    // by it would be undefined.
    e.layerBit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
  }
}

SceneConstants Renderer::Constants(const CameraView& view) const {
  const RenderSettings& settings = RenderSettingsOf(_world);
  SceneConstants k;
  k.view = view;
  if (!_lights.empty()) {
    // The light that was registered earliest among those still listed is the one used; the rest
    // add nothing.
    const DirectionalLight& light = *_lights.front();
    const glm::vec3 direction = light.direction();
    const float length = glm::length(direction);
    // Direction (0, -2, 0) has length 2 and gives (0, 1, 0). A zero direction counts as light from
    // straight above, which avoids dividing by zero.
    k.toLight = length > 0.0f ? -direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    k.lightColor = Rgb(light.color) * std::max(0.0f, light.intensity);
  }
  k.ambient = Rgb(settings.ambientColor);
  k.fog = settings.fog;
  k.fogColor = Rgb(settings.fogColor);
  k.fogStart = settings.fogStart;
  k.fogEnd = settings.fogEnd;
  k.skyTop = Rgb(settings.skyTopColor);
  k.skyHorizon = Rgb(settings.skyHorizonColor);
  k.skyBottom = Rgb(settings.skyBottomColor);
  return k;
}

void Renderer::DrawCamera(const Camera& camera, const CameraView& view) {
  _device->BeginCamera(Constants(view));
  _device->Clear(camera.clearFlags, camera.backgroundColor.vec());
  // Opaque: grouped so batches are long; front to back inside a batch so hidden pixels are rejected early.
  std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    const std::uint32_t sa = a.state.key(), sb = b.state.key();
    // Items without a texture sort as id 0, so they end up next to each other.
    const std::uint64_t ta = a.texture ? a.texture->id() : 0, tb = b.texture ? b.texture->id() : 0;
    const std::uint64_t ma = a.mesh->id(), mb = b.mesh->id();
    // Distance comes last: of two items alike in all else, the one at 5 m goes before the one at
    // 12 m, but an item in the same queue with a lower state key goes before both, even at 50 m.
    return std::tie(a.queue, sa, a.state.cutoff, a.mirrored, ta, ma, a.distance) <
           std::tie(b.queue, sb, b.state.cutoff, b.mirrored, tb, mb, b.distance);
  });
  _device->DrawItems(_opaque);
  if (camera.clearFlags == CameraClearFlags::Skybox) _device->DrawSky();
  _device->DrawShadows(_discs);
  // Transparent: the far ones first, so nearer ones blend over them.
  std::sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    // The distances are swapped between the sides to reverse their order. With equal queues, a at
    // 20 and b at 5 compares 5 < 20, so a is drawn first; queues still rise.
    return std::tie(a.queue, b.distance) < std::tie(b.queue, a.distance);
  });
  _device->DrawItems(_transparent);
  for (auto& [order, pass] : _passes) {
    pass->DrawInCamera(view);
    _device->RestoreState();
  }
}

void Renderer::CollectShadows() {
  // Filled once per frame and reused for each camera, since nothing in a disc depends on the view.
  _discs.clear();
  for (const BlobShadow* shadow : _shadows) {
    if (shadow->IsDestroying()) continue;
    const float opacity = shadow->CurrentOpacity();
    if (opacity <= 0.0f || shadow->radius <= 0.0f) continue;
    const glm::vec3 p = shadow->transform().position();
    // Only the ground position is kept, world x and z; the height is dropped.
    _discs.push_back({{p.x, p.z}, shadow->radius, opacity});
  }
}

void Renderer::Notify() {
  _changed.clear();
  for (const Entry& e : _entries) {
    if (e.skip) continue;
    // Adds 1 for an entry that at least one camera saw, however many did.
    _stats.visible += e.visible;
    if (e.visible == e.renderer->_visible) continue;
    // Each flag is stored before the first listener runs, so a listener that asks about another
    // renderer gets this frame's answer.
    e.renderer->_visible = e.visible;
    _changed.emplace_back(e.renderer->id(), e.visible);
  }
  // Listeners may disable or destroy renderers, which changes _entries: only ids cross this line.
  for (const auto& [id, visible] : _changed)
    if (auto* renderer = dynamic_cast<MeshRenderer*>(_world.Resolve(id)))
      renderer->visibilityChanged.Invoke(visible);
}

}  // namespace engine
