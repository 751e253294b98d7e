#pragma once
// The arcade-idle kit's content names: the joystick and the character, money
// to pick up and its stack, the areas that take it.
namespace game {

void RegisterArcadeIdleTypes();

}  // namespace game
