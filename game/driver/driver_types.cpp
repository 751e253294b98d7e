#include "game/driver/driver_types.h"

#include "engine/core/type_registry.h"
#include "game/driver/car_visual_controller.h"
#include "game/driver/driver_controller.h"
#include "game/driver/driver_follower.h"

namespace game {

void RegisterDriverTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<DriverController>("DriverController");
  types.RegisterComponent<DriverFollower>("DriverFollower");
  types.RegisterComponent<CarVisualController>("CarVisualController");
}

}  // namespace game
