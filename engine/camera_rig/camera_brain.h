#pragma once
// CameraBrain: sits on the main camera and films the virtual cameras. Each
// frame it picks the live camera — the enabled VirtualCamera of highest
// priority (a tie goes to the one created first) — and, when that changes,
// blends from what it showed to the new camera over the new camera's
// `blendInTime` (else `defaultBlend`) with `blendEase`; a blend of 0 seconds
// is a cut. The result, with any camera shake on top, becomes the pose and the
// field of view of the Camera on its own object.
//
// When the virtual cameras move (`updateMethod`) matters because bodies move
// in the physics step and the pose is drawn once per frame: a camera stepped
// on another clock than its target's jitters. FixedUpdate steps every camera in
// the physics step, LateUpdate after the frame's LateUpdates, and SmartUpdate
// decides per camera by its target (the follow target, else the look-at
// target): one with a Rigidbody, or last seen moving during a physics step, is
// followed in the physics step, any other after LateUpdate. The blend and the
// output always run after LateUpdate, before the frame is drawn.
//
// Blends and damping run on game time (they freeze with the game); shake runs
// on real time, so a feedback effect still settles while the game is paused.
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/data/enum_names.h"
#include "engine/tween/easing.h"

namespace engine {

enum class CameraUpdateMethod {
  FixedUpdate,  // every camera in the physics step
  LateUpdate,   // every camera after the frame's LateUpdates
  SmartUpdate,  // per camera, by how its target moves
};

class CameraBrain final : public Component, private WorldSystem {
 public:
  // --- Settings (content fields)
  CameraUpdateMethod updateMethod = CameraUpdateMethod::SmartUpdate;
  float defaultBlend = 1.0f;                  // seconds of a blend when the new camera sets none; 0 = cut
  EaseKind blendEase = EaseKind::InOutCubic;  // shape of every blend
  float shakeFrequency = 12.0f;               // Hz: how fast a shake jitters

  // --- What it films
  VirtualCamera* ActiveCamera() const {
    return _live.get();
  }  // the live camera, nullptr before the first frame
  bool IsBlending() const { return _blendDuration > 0.0f; }
  float BlendProgress() const;  // 0..1 of the running blend before easing; 1 when none runs
  const CameraPose& Output() const { return _output; }  // the blended pose, without shake

  // --- Shake (feedback effects call it)
  // Jitters the view sideways and up by up to `amplitude` metres, fading linearly
  // to nothing over `duration` real seconds; shakes that overlap add up.
  void AddShake(float amplitude, float duration);
  glm::vec3 ShakeOffset() const { return _shakeOffset; }  // world metres added to the last output

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the player loop
  void OnDisable() override;  // leaves it

 private:
  struct Shake {
    float amplitude = 0.0f;  // metres
    float duration = 0.0f;   // real seconds
    float age = 0.0f;        // real seconds
    float seed = 0.0f;       // noise row, so overlapping shakes do not move in step
  };
  struct TargetTrack {
    ObjectId target;
    glm::vec3 lastSeen{0.0f};
    bool movesInPhysics = false;
  };

  void OnPhysicsStep(float fixedDeltaTime) override;
  void OnAfterLateUpdate() override;
  void ObserveTargets(bool inPhysics);
  const TargetTrack* FindTrack(ObjectId target) const;
  bool StepsInPhysics(const VirtualCamera& camera) const;
  VirtualCamera* PickLive() const;
  void Retarget(VirtualCamera& live);
  CameraPose Blend(float deltaTime);
  void UpdateShake(float realDeltaTime);
  void Present();

  void RefreshCameras();                 // the live cameras, for this call
  std::vector<VirtualCamera*> _cameras;  // refreshed at each entry point; pointers for that call only
  Ref<VirtualCamera> _live;
  Ref<VirtualCamera> _from;     // the camera blended away from, while it lives and no blend was cut short
  CameraPose _fromPose;         // its last pose, or the frozen view a new blend started from
  float _blendDuration = 0.0f;  // seconds; 0: no blend runs
  float _blendElapsed = 0.0f;   // seconds
  CameraPose _output;
  bool _hasOutput = false;  // a first frame was filmed: the first live camera is a cut
  std::vector<Shake> _shakes;
  glm::vec3 _shakeOffset{0.0f};
  // One per target object; a handful, searched in turn. Both lists keep their
  // memory: observing runs every step and frame and allocates nothing.
  std::vector<TargetTrack> _tracks;
  std::vector<TargetTrack> _seen;  // the next _tracks, while observing
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::CameraUpdateMethod> {
  static constexpr std::array names{std::pair{engine::CameraUpdateMethod::FixedUpdate, "FixedUpdate"},
                                    std::pair{engine::CameraUpdateMethod::LateUpdate, "LateUpdate"},
                                    std::pair{engine::CameraUpdateMethod::SmartUpdate, "SmartUpdate"}};
};
