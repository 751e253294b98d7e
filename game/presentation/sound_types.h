#pragma once
namespace game {
void RegisterSoundTypes();  // engine and effect sounds
}
