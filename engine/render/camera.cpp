/*
 * Builds the view and projection matrices from the Transform and the settings, and converts points
 * between world, viewport and screen. Viewport space is the hub: the screen conversions scale by
 * the pixel size and pass through the viewport ones, and rays start from ViewportToWorldPoint. The
 * matrices are rebuilt on every call, so a moved Transform or resized Screen needs no
 * invalidation. Enabled cameras are registered with the world's renderer, and Main searches that
 * list.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

// Pairs each clear flag with its text name; a flag added to the enum needs its own pair here to
// have one.
template <>
struct engine::EnumNames<engine::CameraClearFlags> {
  static constexpr std::array names{
      std::pair{CameraClearFlags::Skybox, "Skybox"}, std::pair{CameraClearFlags::SolidColor, "SolidColor"},
      std::pair{CameraClearFlags::Depth, "Depth"}, std::pair{CameraClearFlags::Nothing, "Nothing"}};
};

namespace engine {
namespace {

// Content may hold nonsense; keep the matrices finite rather than failing.
float SafeFieldOfView(float degrees) {
  // At 180 degrees the half angle reaches 90, where the tangent has no finite value; at 0 the
  // frustum has no height to divide by.
  return std::clamp(degrees, 0.1f, 179.0f);
}
float SafeNear(float metres) {
  // A near plane at zero would make the perspective matrix degenerate and leave ViewportPointToRay
  // without a direction.
  return std::max(metres, 1e-4f);
}

}  // namespace

Camera* Camera::Main(World& world) {
  const Renderer* renderer = world.FindService<Renderer>();
  if (!renderer) return nullptr;
  const std::vector<Camera*>& cameras = renderer->cameras();
  for (Camera* camera : cameras)
    if (camera->CompareTag("MainCamera")) return camera;
  // No tagged camera was found, so the front of the renderer's list stands in.
  return cameras.empty() ? nullptr : cameras.front();
}

int Camera::pixelWidth() const {
  // At least one pixel, so that aspect() and ScreenToViewportPoint never divide by zero.
  return std::max(1, ScreenOf(world()).width);
}
int Camera::pixelHeight() const {
  return std::max(1, ScreenOf(world()).height);
}
float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Position and rotation only: a scaled object does not distort its camera's view.
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our forward is +z, GL's view looks down -z: mirror z so x stays right and y up.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  const float nearPlane = SafeNear(nearClipPlane);
  // Far is kept at least 0.1% beyond near, because the projection divides by their difference.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(glm::radians(SafeFieldOfView(fieldOfView)), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  // Clip space runs from -1 to 1, so halving and adding 0.5 gives 0 to 1. View space looks down
  // -z, so the negated z is the distance ahead.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  // Straight from the frustum's shape: exact at any distance, no matrix inverse.
  const float halfHeight = std::tan(glm::radians(SafeFieldOfView(fieldOfView)) * 0.5f);
  // With a 60 degree field of view, aspect 2 and a point 10 m ahead, viewport x = 1 gives 1 *
  // 0.577 * 2 * 10, about 11.5 m to the right; x = 0.5 gives 0.
  const float x = (viewport.x * 2.0f - 1.0f) * halfHeight * aspect() * viewport.z;
  const float y = (viewport.y * 2.0f - 1.0f) * halfHeight * viewport.z;
  const Transform& t = transform();
  const glm::quat r = t.rotation();
  return t.position() + r * glm::vec3(x, y, viewport.z);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
          screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
          viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  // The clamped near distance keeps this point away from the camera's position, so the difference
  // below has a length to normalize.
  const glm::vec3 onNear = ViewportToWorldPoint({viewport, SafeNear(nearClipPlane)});
  return {onNear, glm::normalize(onNear - transform().position())};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  // The zero depth is only a filler and is dropped again; ViewportPointToRay supplies its own.
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

void Camera::Reflect(Reflector& r) {
  r.Field("fieldOfView", fieldOfView);
  r.Field("nearClipPlane", nearClipPlane);
  r.Field("farClipPlane", farClipPlane);
  r.Field("clearFlags", clearFlags);
  r.Field("backgroundColor", backgroundColor);
  r.Field("depth", depth);
  r.Field("cullingMask", cullingMask);
}

void Camera::OnEnable() {
  RendererOf(world()).AddCamera(*this);
}

void Camera::OnDisable() {
  if (Renderer* renderer = world().FindService<Renderer>()) renderer->RemoveCamera(*this);
}

}  // namespace engine
