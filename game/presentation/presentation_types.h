#pragma once
namespace game {
void RegisterPresentationTypes();  // cameras and the car's look
}
