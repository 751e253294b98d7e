#pragma once
// GUIDGenerator: a stable unique identifier for its object, written into the
// scene once and never changed, so stored progress keyed by it (an unlock
// area's money) survives edits that rename or move the object.
//
// Two objects of one scene carrying the same identifier is a content error:
// the second to wake is reported with both objects' paths, and keeps its
// identifier (what it keys is then shared, as the content says). An empty
// identifier is reported too.
#include <string>

#include "engine/core/component.h"
#include "engine/data/reflector.h"

namespace game {

class GUIDGenerator final : public engine::Component {
 public:
  // --- Content
  std::string _guid;  // 36 characters as NewGuid makes them; any non-empty text is accepted

  // --- Use
  const std::string& GUID() const { return _guid; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;      // claims the identifier in its scene, reporting a collision
  void OnDestroy() override;  // gives it back
};

}  // namespace game
