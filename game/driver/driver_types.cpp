/*
 * Ties each driver component class to the string that content uses for it, in the engine's shared
 * type registry.
 */
#include "game/driver/driver_types.h"

#include "engine/core/type_registry.h"
#include "game/driver/car_visual_controller.h"
#include "game/driver/check_point_flag_creator.h"
#include "game/driver/distance_counter.h"
#include "game/driver/driver_controller.h"
#include "game/driver/driver_follower.h"
#include "game/driver/drop_sign_controller.h"
#include "game/driver/ground_distance_marks.h"

namespace game {

// The strings are separate from the class names: a class renamed in code must keep its string
// here, or content written with the old name no longer matches. A new driver component needs its
// own line.
void RegisterDriverTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<DriverController>("DriverController");
  types.RegisterComponent<DriverFollower>("DriverFollower");
  types.RegisterComponent<CarVisualController>("CarVisualController");
  types.RegisterComponent<CheckPointFlagCreator>("CheckPointFlagCreator");
  types.RegisterComponent<DistanceCounter>("DistanceCounter");
  types.RegisterComponent<DropSignController>("DropSignController");
  types.RegisterComponent<GroundDistanceMarks>("GroundDistanceMarks");
}

}  // namespace game
