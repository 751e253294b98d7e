/*
 * Looks up the unlock area by GUID once, in Initialize, and from then on lets its OnUnlock event
 * drive the object's active state.
 */
#include "game/toolkit/arcade_idle/unlockable_object.h"

#include "game/toolkit/arcade_idle/unlock_area.h"

namespace game {

void UnlockableObject::Reflect(engine::Reflector& r) {
  r.Field("guid", guid);
  r.Field("hideOnUnlock", hideOnUnlock);
}

void UnlockableObject::Initialize() {
  if (UnlockArea* area = UnlockArea::Find(world(), guid)) Listen(area->OnUnlock, [this] { Unlock(); });
}

void UnlockableObject::Unlock() {
  gameObject().SetActive(!hideOnUnlock);
}

}  // namespace game
