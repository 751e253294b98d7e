#pragma once
namespace game {
void RegisterHudTypes();  // the race HUD: tachometer, shift, nitrous and countdown feedback
}
