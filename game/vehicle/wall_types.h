#pragma once
namespace game {
void RegisterWallTypes();  // the walls, their debris and effects, and the ragdoll helper
}
