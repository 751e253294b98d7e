#pragma once
// Transform: position, rotation and scale of a GameObject in its hierarchy.
//
// Every GameObject has exactly one. Local values are relative to the parent;
// world values are worked out through the parent chain on first use and kept
// until a local value here or above changes (or the parent does). The strip runs
// along +z and y is up; `forward()` is local +z turned into world space.
// Children keep their order; the sibling index is the position among them.
#include <cstring>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_owner; }

  // --- Local values (relative to the parent)
  const glm::vec3& localPosition() const { return _localPosition; }
  const glm::quat& localRotation() const { return _localRotation; }
  const glm::vec3& localScale() const { return _localScale; }
  // Setting the value already held keeps the world values below: most per-frame writes change nothing.
  void SetLocalPosition(const glm::vec3& p) { Assign(_localPosition, p); }
  void SetLocalRotation(const glm::quat& r) { Assign(_localRotation, glm::normalize(r)); }
  void SetLocalScale(const glm::vec3& s) { Assign(_localScale, s); }
  glm::vec3 localEulerAngles() const;              // degrees
  void SetLocalEulerAngles(const glm::vec3& deg);  // degrees, applied z, x, then y

  // --- World values
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;  // world scale, ignoring shear
  void SetPosition(const glm::vec3& worldPosition);
  void SetRotation(const glm::quat& worldRotation);
  glm::vec3 eulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& deg);
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  // --- Directions in world space
  glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
  glm::vec3 right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
  glm::vec3 up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

  // --- Conversions
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
  }
  void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

  // --- Hierarchy
  Transform* parent() const { return _parent; }
  // Moves under `parent` (nullptr: to the root). With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local ones.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform& GetChild(int index) const { return *_children.at(index); }
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);                  // clamped to the sibling range
  Transform* Find(std::string_view path) const;     // "child/grandchild" by names, nullptr when missing
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform& root();

 private:
  friend class World;
  void DetachFromParent();
  // Drops the kept world values of this transform and everything below it.
  void MarkWorldStale();
  // Stores a local value and drops the world values unless it holds those very bits already (so -0
  // replaces 0, and a NaN stays a NaN): what is kept is then what a fresh computation would give.
  template <class V>
  void Assign(V& local, const V& value) {
    if (std::memcmp(&local, &value, sizeof value) == 0) return;
    local = value;
    MarkWorldStale();
  }

  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};

  // Kept world values; a set bit says that one must be worked out again. A bit
  // set here is set on every descendant too, so marking stops at a stale node.
  enum : unsigned char {
    kMatrixStale = 1,
    kPositionStale = 2,
    kRotationStale = 4,
    kScaleStale = 8,
    kInverseStale = 16,
    kAllStale = 31
  };
  mutable unsigned char _stale = kAllStale;
  mutable glm::mat4 _localToWorld{1.0f};
  mutable glm::mat4 _worldToLocal{1.0f};  // its inverse, which every SetPosition of a child needs
  mutable glm::vec3 _worldPosition{0.0f};
  mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 _lossyScale{1.0f};
};

// Euler angles in degrees the way designers write them (rotation applied z, x, then y).
glm::quat QuatFromEulerDegrees(const glm::vec3& deg);
glm::vec3 EulerDegreesFromQuat(const glm::quat& q);

}  // namespace engine
