/*
 * Moves a virtual camera's object towards its targets and holds the maths for blending two views.
 * Awake draws a number that fixes the camera's place in the live list, which it joins and leaves
 * as it is enabled and disabled. Damped updates and snaps share one step, which places the body
 * first and then aims from the new position. Turns in steps and in blends alike go through heading
 * and pitch, which keeps the horizon level.
 */
#include "engine/camera_rig/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace engine {

namespace {

// Has to agree with the left-handed look in LookAlong, which maps +z onto the view direction;
// otherwise TurnLevel would read rotations backwards.
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Heading and pitch of a direction, radians.
glm::vec2 HeadingPitch(const glm::vec3& direction) {
  return {std::atan2(direction.x, direction.z),
          std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z))};
}

// The unit direction part way from `from` to `to` by heading (the short way round) and pitch.
glm::vec3 TurnDirection(const glm::vec3& from, const glm::vec3& to, float t) {
  const glm::vec2 a = HeadingPitch(from), b = HeadingPitch(to);
  // The remainder brings the difference into half a turn either way: from 170° to -170° it is 20°,
  // not -340°, so halfway is 180°.
  const float heading = a.x + std::remainder(b.x - a.x, glm::two_pi<float>()) * t;
  const float pitch = a.y + (b.y - a.y) * t;
  return {std::sin(heading) * std::cos(pitch), std::sin(pitch), std::cos(heading) * std::cos(pitch)};
}

// Needs a direction with some length, as normalize divides by it; Step checks for that before
// calling.
glm::quat LookAlong(const glm::vec3& direction) {
  return glm::quatLookAtLH(glm::normalize(direction), kUp);
}

// Turns the look direction so the horizon stays level all the way (a plain
// slerp between two level views rolls in between).
glm::quat TurnLevel(const glm::quat& from, const glm::quat& to, float t) {
  return LookAlong(TurnDirection(from * kForward, to * kForward, t));
}

// An offset from a target, swung round it at a blended distance.
glm::vec3 SwingOffset(const glm::vec3& from, const glm::vec3& to, float t) {
  const float a = glm::length(from), b = glm::length(to);
  // An offset this short has no dependable heading, so the two are mixed straight.
  if (a < 1e-4f || b < 1e-4f) return glm::mix(from, to, t);
  return (a + (b - a) * t) * TurnDirection(from, to, t);
}

}  // namespace

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t) {
  CameraPose out;
  out.rotation = TurnLevel(from.rotation, to.rotation, t);
  out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
  // The result keeps a pivot of its own, so a view frozen in mid-blend can still swing in the next
  // one. If either side lacks a pivot, the position goes in a straight line.
  if (from.hasPivot && to.hasPivot) {
    out.hasPivot = true;
    out.pivot = glm::mix(from.pivot, to.pivot, t);
    out.position = out.pivot + SwingOffset(from.position - from.pivot, to.position - to.pivot, t);
  } else {
    out.position = glm::mix(from.position, to.position, t);
  }
  return out;
}

float DampedGap(float gap, float damping, float deltaTime) {
  if (damping <= 0.0f) return 0.0f;
  // A gap of 3 with damping 0.5 leaves about 1.1 after 0.5 seconds. Two half steps multiply to the
  // same factor as one whole step, and a negative step counts as 0, so the gap never grows.
  return gap * std::exp(-std::max(0.0f, deltaTime) / damping);
}

void CameraLens::Reflect(Reflector& r) {
  r.Field("fieldOfView", fieldOfView);
}

void CameraFollowBody::Reflect(Reflector& r) {
  r.Field("followOffset", followOffset);
  r.Field("damping", damping);
}

void CameraAim::Reflect(Reflector& r) {
  r.Field("trackedObjectOffset", trackedObjectOffset);
  r.Field("damping", damping);
}

void LiveVirtualCameras::Add(VirtualCamera& camera) {
  if (std::find(_cameras.begin(), _cameras.end(), &camera) != _cameras.end()) return;
  // Sorted by making order, not by time of enabling: camera 1, enabled again while 0 and 2 are
  // live, goes back between them.
  const auto at =
      std::upper_bound(_cameras.begin(), _cameras.end(), camera.makingOrder(),
                       [](std::uint64_t order, const VirtualCamera* c) { return order < c->makingOrder(); });
  _cameras.insert(at, &camera);
}

void LiveVirtualCameras::Remove(VirtualCamera& camera) {
  std::erase(_cameras, &camera);
}

void VirtualCamera::Awake() {
  _order = world().Service<LiveVirtualCameras>().NextOrder();
}

void VirtualCamera::OnEnable() {
  world().Service<LiveVirtualCameras>().Add(*this);
}

void VirtualCamera::OnDisable() {
  world().Service<LiveVirtualCameras>().Remove(*this);
}

void VirtualCamera::Reflect(Reflector& r) {
  r.Field("priority", priority);
  r.Field("blendInTime", blendInTime);
  r.Field("follow", follow);
  r.Field("lookAt", lookAt);
  r.Field("lens", lens);
  r.Field("body", body);
  r.Field("aim", aim);
}

CameraPose VirtualCamera::State() const {
  CameraPose pose{transform().position(), transform().rotation(), lens.fieldOfView};
  if (const GameObject* target = lookAt.get()) {
    pose.hasPivot = true;
    // The target's bare position, without `aim.trackedObjectOffset`, is what blends swing round.
    pose.pivot = target->transform().position();
  }
  return pose;
}

void VirtualCamera::UpdateState(float deltaTime) {
  Step(deltaTime, !_placed);
}

void VirtualCamera::SnapToTargets() {
  Step(0.0f, true);
}

void VirtualCamera::Step(float deltaTime, bool snap) {
  // Set even when there are no targets, so a follow target given later is approached with damping,
  // not jumped to.
  _placed = true;
  Transform& t = transform();
  if (const GameObject* target = follow.get()) {
    const glm::vec3 wanted = target->transform().position() + body.followOffset;
    if (snap) {
      t.SetPosition(wanted);
    } else {
      const glm::vec3 gap = wanted - t.position();
      const glm::vec3 left{DampedGap(gap.x, body.damping.x, deltaTime),
                           DampedGap(gap.y, body.damping.y, deltaTime),
                           DampedGap(gap.z, body.damping.z, deltaTime)};
      t.SetPosition(wanted - left);
    }
  }
  if (const GameObject* target = lookAt.get()) {
    const glm::vec3 towards = target->transform().position() + aim.trackedObjectOffset - t.position();
    if (glm::dot(towards, towards) < 1e-8f) return;  // standing on the aim point: no direction to turn to
    const glm::quat wanted = LookAlong(towards);
    if (snap || aim.damping <= 0.0f) {
      t.SetRotation(wanted);
    } else {
      // DampedGap of 1 is the share of the turn still left, so one minus it is the share to make
      // now: about 0.63 when the step equals the damping time.
      t.SetRotation(TurnLevel(t.rotation(), wanted, 1.0f - DampedGap(1.0f, aim.damping, deltaTime)));
    }
  }
}

}  // namespace engine
