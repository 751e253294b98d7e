#pragma once
// Camera: a perspective view of the world from its object's Transform.
//
// It looks along the Transform's forward (+z) with the Transform's up; the
// renderer draws every enabled camera each frame, lowest `depth` first, over
// the whole target (Screen). Camera::Main is the one game code usually means.
//
// Coordinates:
//   world     metres
//   screen    pixels of the target, x from the left, y up from the bottom; z is
//             the distance in metres in front of the camera along its forward
//   viewport  the screen divided by its size: (0, 0) bottom-left, (1, 1) top-right; z as for screen
// Points behind the camera come out with a negative z; their x and y are the
// mirror image and mean nothing on screen.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/data/color.h"

namespace engine {

class World;

enum class CameraClearFlags {
  Skybox,      // the sky gradient of RenderSettings
  SolidColor,  // backgroundColor
  Depth,       // keep the colours drawn so far (a camera drawn over another)
  Nothing,     // keep colours and depth
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
 public:
  // --- Settings (content fields)
  float fieldOfView = 60.0f;     // degrees, vertical
  float nearClipPlane = 0.3f;    // m
  float farClipPlane = 1000.0f;  // m
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // for SolidColor
  float depth = 0.0f;                                // draw order among cameras, lowest first
  int cullingMask = -1;  // bit n set: objects on layer n are drawn (all by default)

  // --- The one game code means: the first enabled camera on an object tagged
  // "MainCamera", else the first enabled camera; nullptr when there is none.
  static Camera* Main(World& world);

  // --- Target
  int pixelWidth() const;  // the Screen's
  int pixelHeight() const;
  float aspect() const;  // width / height

  // --- Matrices (GL conventions: the view looks down -z, clip space -1..1)
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // --- Conversions
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the pixel, away from the camera.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the world's renderer
  void OnDisable() override;  // leaves it
};

}  // namespace engine
