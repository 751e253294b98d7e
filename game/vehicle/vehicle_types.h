#pragma once
// Registers the vehicle components (gears, car, bot and debug aids, walls,
// particle triggers) under their content names.
namespace game {
void RegisterVehicleTypes();  // idempotent
}
