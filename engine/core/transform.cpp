/*
 * Turns local position, rotation and scale into world values and back. Each world getter
 * recomputes its value only when its stale bit is set, climbing through the parent's getters, and
 * then clears the bit; a changed local value or a new parent leads to MarkWorldStale, which sets
 * the bits again down the subtree. World setters convert into the parent's space and go through
 * the local setters. SetParent and sibling moves are reported to the World.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

glm::quat QuatFromEulerDegrees(const glm::vec3& deg) {
  const glm::vec3 r = glm::radians(deg);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerDegreesFromQuat(const glm::quat& q) {
  // Inverse of y * x * z: pitch from the rotated forward's height, then yaw and roll.
  const glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push the entry just past 1, where asin would return NaN.
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis, so only their
    // combination can be recovered: roll stays 0 and yaw takes it all. Angles (90, 30, 10) read
    // back as about (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  return deg;
}

glm::vec3 Transform::localEulerAngles() const {
  return EulerDegreesFromQuat(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& deg) {
  Assign(_localRotation, QuatFromEulerDegrees(deg));
}
glm::vec3 Transform::eulerAngles() const {
  return EulerDegreesFromQuat(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& deg) {
  SetRotation(QuatFromEulerDegrees(deg));
}

void Transform::MarkWorldStale() {
  // Reading a world value of a child leaves a bit clear on its parent as well, so a node with all
  // bits set has no descendant with a kept value. With only some bits set the walk must go on.
  if (_stale == kAllStale) return;
  _stale = kAllStale;
  for (Transform* child : _children) child->MarkWorldStale();
}

glm::mat4 Transform::localToWorldMatrix() const {
  if (_stale & kMatrixStale) {
    // Translation * rotation * scale written out.
    glm::mat4 local = glm::mat4_cast(_localRotation);
    // Scaling the columns equals multiplying by the scale matrix on the right, so scale acts
    // before rotation.
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1.0f);
    _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
    _stale &= ~kMatrixStale;
  }
  return _localToWorld;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  if (_stale & kInverseStale) {
    _worldToLocal = glm::inverse(localToWorldMatrix());
    _stale &= ~kInverseStale;
  }
  return _worldToLocal;
}

// The parent's matrix applied to the local position (not this transform's own matrix, whose last column
// may round differently): physics and the game's decisions read these bits.
glm::vec3 Transform::position() const {
  if (_stale & kPositionStale) {
    _worldPosition =
        _parent ? glm::vec3(_parent->localToWorldMatrix() * glm::vec4(_localPosition, 1.0f)) : _localPosition;
    _stale &= ~kPositionStale;
  }
  return _worldPosition;
}

glm::quat Transform::rotation() const {
  if (_stale & kRotationStale) {
    _worldRotation = _parent ? _parent->rotation() * _localRotation : _localRotation;
    _stale &= ~kRotationStale;
  }
  return _worldRotation;
}

glm::vec3 Transform::lossyScale() const {
  if (_stale & kScaleStale) {
    _lossyScale = _parent ? _parent->lossyScale() * _localScale : _localScale;
    _stale &= ~kScaleStale;
  }
  return _lossyScale;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
  SetLocalPosition(_parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(worldPosition, 1.0f))
                           : worldPosition);
}

void Transform::SetRotation(const glm::quat& worldRotation) {
  // World rotation is parent * local, so the parent's inverse on the left gives the local one
  // back.
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * worldRotation : worldRotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-6f) return;
  // The left-handed look-at maps +z, our forward, onto the direction.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  std::erase(_parent->_children, this);
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the links change, since these getters climb through _parent.
  const glm::vec3 p = position();
  const glm::quat r = rotation();
  const glm::vec3 s = lossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  MarkWorldStale();
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    // World scale 6 under a parent of scale 2 becomes local 3. An axis on which the parent is 0
    // cannot be divided out and takes the world value as it is.
    const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
    SetLocalScale(
        glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z));
  }
  // Last, because this can run component callbacks, which then see the final parent and local
  // values.
  _owner->world().OnParentChanged(*_owner);
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return _owner->world().RootIndexOf(*_owner);
  auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
  return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) {
    _owner->world().SetRootIndex(*_owner, index);
    return;
  }
  auto& siblings = _parent->_children;
  std::erase(siblings, this);
  // Clamped after the removal, so the index is the final place: moving A of [A, B, C] to 5 clamps
  // to 2 and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  _owner->world().OnSiblingsReordered();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // An empty path yields this transform itself. Among children of the same name only the first is
  // followed, even if a later one holds the rest of the path.
  while (!path.empty() && current) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->_children)
      if (child->_owner->name() == name) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

}  // namespace engine
