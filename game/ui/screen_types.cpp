/*
 * Enters the screen components in the engine's shared type registry, each under a text name, which
 * ties the names used in content to C++ classes.
 */
#include "game/ui/screen_types.h"

#include "engine/core/type_registry.h"
#include "game/ui/curtain_controller.h"
#include "game/ui/debug_panel_controller.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/level_end_ui_controller.h"
#include "game/ui/level_start_ui_controller.h"
#include "game/ui/level_text.h"
#include "game/ui/loading_screen.h"
#include "game/ui/tutorial_ui_controller.h"
#include "game/ui/ui_indicator.h"
#include "game/ui/version_ui.h"

namespace game {

// Has to run before content that names one of these types is loaded. A new screen component needs
// its own line here.
void RegisterScreenTypes() {
  engine::TypeRegistry& types = engine::Types();
  // The string is separate from the class name: renaming the class leaves content working as long
  // as the string stays the same.
  types.RegisterComponent<CurtainController>("CurtainController");
  types.RegisterComponent<InGameUIController>("InGameUIController");
  types.RegisterComponent<LevelStartUIController>("LevelStartUIController");
  types.RegisterComponent<LevelEndUIController>("LevelEndUIController");
  types.RegisterComponent<LevelText>("LevelText");
  types.RegisterComponent<TutorialUIController>("TutorialUIController");
  types.RegisterComponent<UIIndicator>("UIIndicator");
  types.RegisterComponent<LoadingScreen>("LoadingScreen");
  types.RegisterComponent<DebugPanelController>("DebugPanelController");
  types.RegisterComponent<VersionUI>("VersionUI");
}

}  // namespace game
