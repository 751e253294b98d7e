#include "game/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "game/ui/text_controller.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_manager.h"

namespace game {

void RegisterUiElementTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<UIElement>("UIElement");
  types.RegisterComponent<UIManager>("UIManager");
  types.RegisterComponent<TextController>("TextController");
}

}  // namespace game
