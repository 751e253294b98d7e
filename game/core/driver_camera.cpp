/*
 * Keeps the camera as an object id in a per-world slot, resolved anew at each request, so no
 * pointer outlives the camera.
 */
#include "game/core/driver_camera.h"

#include "engine/core/object.h"

namespace game {
namespace {

engine::ObjectId& Slot(engine::World& world) {
  return world.SingletonSlot<DriverCamera>();
}

}  // namespace

DriverCamera* DriverCamera::Request(engine::World& world) {
  engine::Object* camera = world.Resolve(Slot(world));
  // DriverCamera does not derive from Object, so this cast succeeds only for a component that
  // inherits from both.
  return camera && !camera->IsDestroying() ? dynamic_cast<DriverCamera*>(camera) : nullptr;
}

void DriverCamera::Register(engine::World& world, engine::ObjectId camera) {
  Slot(world) = camera;
}

}  // namespace game
