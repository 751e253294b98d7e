#pragma once
// VirtualCamera: one way of filming the scene — where to stand relative to a
// follow target, where to look, and through which lens. It moves its own
// object; the CameraBrain on the main camera films the live camera of highest
// priority and blends when that changes, so game code only ever changes
// priorities and targets.
//
// The body stands at the follow target plus `body.followOffset` (world axes;
// the strip runs along +z) and trails it per axis by `body.damping`; the aim
// turns towards the look-at target plus `aim.trackedObjectOffset`, lagging by
// `aim.damping`, always with a level horizon. Without a follow target the camera stays where its object
// stands; without a look-at target it keeps its object's rotation. Damping is
// exponential in time, so the same motion comes out whatever the step length.
//
// Every enabled camera is stepped by the brain, live or not, so a camera that
// becomes live has been tracking all along and blends in without a jump.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// What a camera shows: the brain blends these and hands the result to the main camera.
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // degrees, vertical
  bool hasPivot = false;      // it looks at a target...
  glm::vec3 pivot{0.0f};      // ...standing here (world)
};
// `t` is the already eased progress, 0 = `from`, 1 = `to`. The view turns by
// heading and pitch with the horizon kept level (a roll does not blend). When
// both look at a target the position swings round the targets at a blended
// distance instead of cutting straight across (through the car, say).
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t);

// The remaining part of `gap` after `deltaTime` seconds of exponential damping:
// the gap shrinks to e⁻¹ every `damping` seconds; 0 or less closes it at once.
float DampedGap(float gap, float damping, float deltaTime);

struct CameraLens {
  float fieldOfView = 60.0f;  // degrees, vertical
  void Reflect(Reflector& r);
};

// Where the camera stands: relative to the follow target.
struct CameraFollowBody {
  glm::vec3 followOffset{0.0f, 2.0f, -6.0f};  // metres from the follow target, world axes
  glm::vec3 damping{0.0f};  // seconds per axis (x, y, z) to close a gap to e⁻¹; 0 = rigid
  void Reflect(Reflector& r);
};

// Where the camera looks: at the look-at target.
struct CameraAim {
  glm::vec3 trackedObjectOffset{0.0f};  // metres added to the look-at target's position, world axes
  float damping = 0.0f;                 // seconds to close a turn to e⁻¹; 0 = locked on
  void Reflect(Reflector& r);
};

class VirtualCamera;

// The enabled cameras of a world, in the order they were made (the first of
// equal priority wins). Cameras join on enable and leave on disable, so the
// brain reads them every step without searching the world.
class LiveVirtualCameras {
 public:
  const std::vector<VirtualCamera*>& cameras() const { return _cameras; }
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  std::uint64_t NextOrder() { return _made++; }

 private:
  std::vector<VirtualCamera*> _cameras;  // entries leave before their camera goes
  std::uint64_t _made = 0;
};

class VirtualCamera final : public Component {
 public:
  // --- Selection
  int priority = 10;          // the brain films the enabled camera of highest priority
  float blendInTime = -1.0f;  // seconds of the blend onto this camera; negative: the brain's default

  // --- Targets (empty: see the header)
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;

  // --- Settings
  CameraLens lens;
  CameraFollowBody body;
  CameraAim aim;

  // --- State
  CameraPose State() const;  // its object's pose through its lens

  // --- Stepped by the brain
  void UpdateState(float deltaTime);  // one damped step towards the targets; the first one snaps
  void SnapToTargets();               // where the targets put it now, no damping

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void Awake() override;      // takes its place in the making order
  void OnEnable() override;   // joins the live cameras
  void OnDisable() override;  // leaves them
  std::uint64_t makingOrder() const { return _order; }

 private:
  void Step(float deltaTime, bool snap);
  std::uint64_t _order = 0;
  bool _placed = false;  // a first step has placed it; until then damping has nothing to trail from
};

}  // namespace engine
