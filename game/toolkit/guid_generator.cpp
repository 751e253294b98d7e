/*
 * Keeps a registry per world from identifier to owning object, claimed in Awake and released in
 * OnDestroy, to detect duplicates.
 */
#include "game/toolkit/guid_generator.h"

#include <map>

#include "engine/core/world.h"
#include "game/core/singleton.h"

namespace game {
namespace {

// Which object of the scene holds each identifier.
struct GuidRegistry {
  std::map<std::string, engine::ObjectId, std::less<>> owners;
};

GuidRegistry& RegistryOf(engine::World& world) {
  return world.Service<GuidRegistry>();
}

}  // namespace

void GUIDGenerator::Reflect(engine::Reflector& r) {
  r.Field("_guid", _guid);
}

void GUIDGenerator::Awake() {
  ENGINE_FAIL_IF(_guid.empty(), *this, "CONTENT", "GUIDGenerator has no _guid");
  engine::ObjectId& owner = RegistryOf(world()).owners[_guid];
  // Only a live owner counts as a collision; an entry whose object no longer resolves is taken
  // over below.
  if (auto* other = ResolveLive<GUIDGenerator>(world(), owner); other && other != this) {
    LogError("CONTENT", "GUID " + _guid + " is already the GUID of " + other->gameObject().Path());
    return;
  }
  owner = id();
}

void GUIDGenerator::OnDestroy() {
  auto& owners = RegistryOf(world()).owners;
  // A duplicate was never recorded as owner, so its end must not release the claim of the object
  // that was.
  if (auto it = owners.find(_guid); it != owners.end() && it->second == id()) owners.erase(it);
}

}  // namespace game
