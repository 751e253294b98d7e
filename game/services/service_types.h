#pragma once
namespace game {
void RegisterServiceTypes();  // the ad facade
}
