/*
 * Films the virtual cameras on two clocks. A physics step and the end of a frame each refresh the
 * camera list, note which targets moved since the previous look, and step just the cameras that
 * belong to that clock. The frame's end then picks the live camera, starts a blend or a cut if it
 * changed, advances the blend, works out the shake and writes the result to its own object.
 * Targets have to be observed before cameras are stepped, because the choice of clock reads the
 * tracks that the observation leaves behind.
 */
#include "engine/camera_rig/camera_brain.h"

#include <algorithm>

#include <stb_perlin.h>

#include "engine/data/reflector.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

const GameObject* TrackedTarget(const VirtualCamera& camera) {
  if (const GameObject* follow = camera.follow.get()) return follow;
  return camera.lookAt.get();
}

}  // namespace

void CameraBrain::Reflect(Reflector& r) {
  r.Field("updateMethod", updateMethod);
  r.Field("defaultBlend", defaultBlend);
  r.Field("blendEase", blendEase);
  r.Field("shakeFrequency", shakeFrequency);
}

void CameraBrain::OnEnable() {
  world().AddSystem(*this);
}

void CameraBrain::OnDisable() {
  world().RemoveSystem(*this);
}

float CameraBrain::BlendProgress() const {
  return IsBlending() ? std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f) : 1.0f;
}

void CameraBrain::AddShake(float amplitude, float duration) {
  // Written as negated comparisons so that NaN is turned away too; a plain `<= 0` test would let
  // it through.
  if (!(amplitude > 0.0f) || !(duration > 0.0f)) return;
  _shakes.push_back({amplitude, duration, 0.0f, world().random.Range(0.0f, 64.0f)});
}

// --- The two clocks --------------------------------------------------------------

void CameraBrain::RefreshCameras() {
  // A copy, so the erase below leaves the world's own list alone, while its order, on which
  // PickLive's tie rule rests, carries over.
  _cameras = world().Service<LiveVirtualCameras>().cameras();
  std::erase_if(_cameras,
                [](const VirtualCamera* c) { return c->IsDestroying(); });  // going at the frame's end
}

void CameraBrain::OnPhysicsStep(float fixedDeltaTime) {
  RefreshCameras();
  ObserveTargets(true);
  for (VirtualCamera* camera : _cameras)
    if (StepsInPhysics(*camera)) camera->UpdateState(fixedDeltaTime);
}

void CameraBrain::OnAfterLateUpdate() {
  RefreshCameras();
  ObserveTargets(false);
  const float deltaTime = world().time.deltaTime();
  for (VirtualCamera* camera : _cameras)
    if (!StepsInPhysics(*camera)) camera->UpdateState(deltaTime);

  // With no camera to pick, `_output` keeps the last view, which is still presented below with its
  // shake.
  if (VirtualCamera* live = PickLive()) {
    const bool switched = live != _live.get();
    if (switched) Retarget(*live);
    // The frame of a switch still shows where the blend starts from.
    _output = Blend(switched ? 0.0f : deltaTime);
    _hasOutput = true;
  }
  // Comes after the blend because the shake is turned by this frame's `_output.rotation`.
  UpdateShake(world().time.unscaledDeltaTime());
  if (_hasOutput) Present();
  _cameras.clear();
}

// A target is judged by where it was last seen moving: a pivot copied in
// FixedUpdate moves between physics steps' observations, one copied in
// LateUpdate between frames'.
void CameraBrain::ObserveTargets(bool inPhysics) {
  _seen.clear();
  for (const VirtualCamera* camera : _cameras) {
    const GameObject* target = TrackedTarget(*camera);
    if (!target || std::any_of(_seen.begin(), _seen.end(),
                               [target](const TargetTrack& t) { return t.target == target->id(); }))
      continue;
    const glm::vec3 position = target->transform().position();
    TargetTrack track{target->id(), position};
    if (const TargetTrack* before = FindTrack(target->id())) {
      track.movesInPhysics = before->movesInPhysics;
      // A target that has not moved keeps its earlier verdict: one that moves in physics steps
      // shows the same position at the frame's end and stays marked. A first sighting has nothing
      // to compare with and counts as not moving in physics.
      if (before->lastSeen != position) track.movesInPhysics = inPhysics;
    }
    _seen.push_back(track);
  }
  // Targets that no camera tracks any more drop out here, since `_seen` was built from the current
  // cameras alone.
  _tracks.swap(_seen);
}

const CameraBrain::TargetTrack* CameraBrain::FindTrack(ObjectId target) const {
  for (const TargetTrack& track : _tracks)
    if (track.target == target) return &track;
  return nullptr;
}

bool CameraBrain::StepsInPhysics(const VirtualCamera& camera) const {
  switch (updateMethod) {
    case CameraUpdateMethod::FixedUpdate:
      return true;
    case CameraUpdateMethod::LateUpdate:
      return false;
    case CameraUpdateMethod::SmartUpdate:
      break;
  }
  const GameObject* target = TrackedTarget(camera);
  if (!target) return false;
  // Settled before the track is asked, so a body at rest or not yet seen moving already counts.
  if (target->GetComponent<Rigidbody>()) return true;
  const TargetTrack* track = FindTrack(target->id());
  return track && track->movesInPhysics;
}

// --- Choosing and blending ---------------------------------------------------------

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : _cameras)  // creation order: the first of equal priority stays
    if (!best || camera->priority > best->priority) best = camera;
  return best;
}

void CameraBrain::Retarget(VirtualCamera& live) {
  const float duration = live.blendInTime >= 0.0f ? live.blendInTime : defaultBlend;
  if (!_hasOutput || !(duration > 0.0f)) {
    // A duration of 0 also ends a blend that was still running, as IsBlending reads nothing else.
    _blendDuration = 0.0f;
    _from.Reset();
  } else {
    // Cut short (or its camera gone): the new blend starts from the view on screen, frozen.
    if (IsBlending() || !_live) {
      _from.Reset();
      _fromPose = _output;
    } else {
      _from = _live;
      _fromPose = _live->State();
    }
    _blendDuration = duration;
    _blendElapsed = 0.0f;
  }
  // Set last: the branches above still need the outgoing camera in `_live`.
  _live = live;
}

CameraPose CameraBrain::Blend(float deltaTime) {
  const CameraPose to = _live->State();
  if (!IsBlending()) return to;
  _blendElapsed += deltaTime;
  if (_blendElapsed >= _blendDuration) {
    _blendDuration = 0.0f;
    _from.Reset();
    return to;
  }
  // The outgoing camera is read afresh while it is enabled, so the blend leaves a view that still
  // moves; once it is disabled or gone, its last pose stands in.
  if (const VirtualCamera* from = _from.get(); from && from->isActiveAndEnabled()) _fromPose = from->State();
  return BlendPoses(_fromPose, to, Ease(blendEase, _blendElapsed / _blendDuration));
}

// --- Output ------------------------------------------------------------------------

void CameraBrain::UpdateShake(float realDeltaTime) {
  glm::vec2 offset{0.0f};
  for (Shake& shake : _shakes) {
    shake.age += realDeltaTime;
    if (shake.age >= shake.duration) continue;
    // Linear fade: amplitude 0.2 and duration 0.5 at age 0.25 give a strength of 0.1, and at 12 Hz
    // a noise phase of 3.
    const float strength = shake.amplitude * (1.0f - shake.age / shake.duration);
    const float phase = shake.age * shakeFrequency;
    // The second sample lies 17 rows away, so sideways and upward motion do not follow each other.
    offset += strength * glm::vec2(stb_perlin_noise3(phase, shake.seed, 0.5f, 0, 0, 0),
                                   stb_perlin_noise3(phase, shake.seed + 17.0f, 0.5f, 0, 0, 0));
  }
  std::erase_if(_shakes, [](const Shake& s) { return s.age >= s.duration; });
  _shakeOffset = _output.rotation * glm::vec3(offset, 0.0f);
}

void CameraBrain::Present() {
  // The shake is added only on the way out. `_output` stays free of it, so a blend that starts
  // from a frozen `_output` does not carry an old jolt along.
  transform().SetPosition(_output.position + _shakeOffset);
  transform().SetRotation(_output.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = _output.fieldOfView;
}

}  // namespace engine
