#pragma once
// Photographer: a marker with no data and no behaviour, so tools and scenes
// can find the objects meant to frame shots (the camera of store art).
#include "engine/core/component.h"

namespace game {

class Photographer final : public engine::Component {};

}  // namespace game
