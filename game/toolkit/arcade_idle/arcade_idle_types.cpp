/*
 * Enters the arcade kit's components in the engine's type registry, each under its own name. The
 * groups below are only for reading: no call uses the result of another. ArcadeWalker is not among
 * them, because StartArcadeWalker adds it to a scene from code.
 */
#include "game/toolkit/arcade_idle/arcade_idle_types.h"

#include "engine/core/type_registry.h"
#include "game/toolkit/arcade_idle/arcade_character_mover.h"
#include "game/toolkit/arcade_idle/arcade_level.h"
#include "game/toolkit/arcade_idle/arcade_movement_controller.h"
#include "game/toolkit/arcade_idle/collectable.h"
#include "game/toolkit/arcade_idle/ground_fill.h"
#include "game/toolkit/arcade_idle/joystick_controller.h"
#include "game/toolkit/arcade_idle/money_deposit_area.h"
#include "game/toolkit/arcade_idle/money_patch.h"
#include "game/toolkit/arcade_idle/money_stack.h"
#include "game/toolkit/arcade_idle/object_collector.h"
#include "game/toolkit/arcade_idle/rank_area.h"
#include "game/toolkit/arcade_idle/unlock_area.h"
#include "game/toolkit/arcade_idle/unlockable_object.h"

namespace game {

void RegisterArcadeIdleTypes() {
  engine::TypeRegistry& types = engine::Types();
  // The level, the stick and the character
  types.RegisterComponent<ArcadeLevel>("ArcadeLevel");
  types.RegisterComponent<JoystickController>("JoystickController");
  types.RegisterComponent<ArcadeMovementController>("ArcadeMovementController");
  // ArcadeMovementController looks for this component on its own object, so the two are placed
  // together.
  types.RegisterComponent<ArcadeCharacterMover>("ArcadeCharacterMover");
  // Money to pick up and carry
  types.RegisterComponent<Collectable>("Collectable");
  // Has its own entry beside its base: a plain Collectable only remembers that it was picked up,
  // while this one also hands its object to the money stack and raises an event.
  types.RegisterComponent<CollectableMoney>("CollectableMoney");
  types.RegisterComponent<ObjectCollector>("ObjectCollector");
  types.RegisterComponent<MoneyStack>("MoneyStack");
  types.RegisterComponent<MoneyPatch>("MoneyPatch");
  // Areas that take it
  types.RegisterComponent<MoneyDepositArea>("MoneyDepositArea");
  types.RegisterComponent<RankArea>("RankArea");
  types.RegisterComponent<UnlockArea>("UnlockArea");
  types.RegisterComponent<UnlockableObject>("UnlockableObject");
  // Takes no money itself: it is a bar whose length follows SetFillAmount.
  types.RegisterComponent<GroundFill>("GroundFill");
}

}  // namespace game
