#pragma once
// Chronometer: a marker component with no behaviour of its own; scenes of
// the template kit place it where a timer display belongs.
#include "engine/core/component.h"

namespace game {

class Chronometer final : public engine::Component {};

}  // namespace game
