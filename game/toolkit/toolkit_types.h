#pragma once
// The toolkit's content names: trigger and collision events, spatial layout
// and spawning, motion and timing helpers, identity and markers.
namespace game {

void RegisterToolkitTypes();

}  // namespace game
