#pragma once
// The two plain callback types that template components hand each other
// (curtain transitions, fill-bar animations, global actions). Both are
// multicast: targets run in the order they were added.
#include "engine/core/event.h"

namespace game {

using TarvoCallback = engine::Event<>;        // no argument
using TarvoCallbackInt = engine::Event<int>;  // one 32-bit signed integer

}  // namespace game
