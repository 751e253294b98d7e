#pragma once
namespace game {
void RegisterCarLookTypes();  // the car's particles, neon and wheels; haptics
}
