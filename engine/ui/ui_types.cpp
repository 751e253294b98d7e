/*
 * Ties seven UI component classes to string names in the registry that Types() returns. Content
 * refers to these strings, so a class can be renamed freely, but changing a string breaks content
 * that still uses the old one.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiTypes() {
  TypeRegistry& types = Types();
  types.RegisterComponent<Canvas>("Canvas");
  types.RegisterComponent<RectTransform>("RectTransform");
  types.RegisterComponent<Image>("Image");
  types.RegisterComponent<Text>("Text");
  types.RegisterComponent<Button>("Button");
  types.RegisterComponent<Mask>("Mask");
  types.RegisterComponent<CanvasGroup>("CanvasGroup");
}

}  // namespace engine
