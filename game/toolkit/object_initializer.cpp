/*
 * Start initializes the hierarchy's IObjectInit components in the order the search returns them.
 */
#include "game/toolkit/object_initializer.h"

#include "game/core/object_init.h"

namespace game {

void ObjectInitializer::Start() {
  for (IObjectInit* init : gameObject().GetComponentsInChildren<IObjectInit>(true)) init->Initialize();
}

}  // namespace game
