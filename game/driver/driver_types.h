#pragma once
// Registers the driver components (driver, follower, car visuals, distance
// markers) under their content names.
namespace game {
void RegisterDriverTypes();  // idempotent
}
