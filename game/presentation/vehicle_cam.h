#pragma once
// VehicleCam: marks the virtual camera that films the car, for tools and
// scene bindings that need to tell it from the others. It has no behaviour.
#include "engine/core/component.h"

namespace game {

class VehicleCam final : public engine::Component {};

}  // namespace game
