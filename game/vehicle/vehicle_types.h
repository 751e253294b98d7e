#pragma once
namespace game {
void RegisterVehicleTypes();  // the car, its gear box and the driving aids
}
