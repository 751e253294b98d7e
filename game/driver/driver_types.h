#pragma once
namespace game {
void RegisterDriverTypes();  // the driver, its follower and the car's driver spawner; idempotent
}
