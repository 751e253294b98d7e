/*
 * Binds the UI component classes to the strings under which content names them. RegisterUiTypes
 * gets the engine's type registry and makes one RegisterComponent call per class: the template
 * argument picks the class and the string is its key. The classes come from the headers included
 * here, so a new UI component needs both its include and a call in the list.
 */
#include "game/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "game/ui/calibration_ui_controller.h"
#include "game/ui/count_down_ui.h"
#include "game/ui/curtain_controller.h"
#include "game/ui/debug_panel_controller.h"
#include "game/ui/gear_change_ui_feedback.h"
#include "game/ui/gear_up_down_ui.h"
#include "game/ui/handed_layout.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/level_end_ui_controller.h"
#include "game/ui/level_start_ui_controller.h"
#include "game/ui/level_text.h"
#include "game/ui/level_up_banner.h"
#include "game/ui/loading_screen.h"
#include "game/ui/needle_ui_controller.h"
#include "game/ui/nos_ui_controller.h"
#include "game/ui/pause_ui_controller.h"
#include "game/ui/race_count_down_ui.h"
#include "game/ui/restart_cover.h"
#include "game/ui/rpm_ui_controller.h"
#include "game/ui/setting_row.h"
#include "game/ui/settings_toggle.h"
#include "game/ui/settings_ui_controller.h"
#include "game/ui/shift_rating_ui.h"
#include "game/ui/speed_zone.h"
#include "game/ui/stage_fader.h"
#include "game/ui/tutorial_ui_controller.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_indicator.h"
#include "game/ui/ui_manager.h"
#include "game/ui/version_ui.h"

namespace game {

// No call here uses the result of another, so a new component can be added at whatever place in
// the list groups it best.
void RegisterUiTypes() {
  // The registry is fetched without a world, so these names are not tied to one scene or session.
  engine::TypeRegistry& types = engine::Types();
  // The key is a plain literal, not derived from the class. Renaming the C++ class leaves content
  // working as long as the string stays; changing the string breaks content that still uses the
  // old one.
  types.RegisterComponent<UIElement>("UIElement");
  types.RegisterComponent<UIManager>("UIManager");
  types.RegisterComponent<RPMUIController>("RPMUIController");
  types.RegisterComponent<SpeedZone>("SpeedZone");
  types.RegisterComponent<NeedleUIController>("NeedleUIController");
  types.RegisterComponent<GearUpDownUI>("GearUpDownUI");
  types.RegisterComponent<GearChangeUIFeedback>("GearChangeUIFeedback");
  types.RegisterComponent<ShiftRatingUI>("ShiftRatingUI");
  types.RegisterComponent<LevelUpBanner>("LevelUpBanner");
  types.RegisterComponent<RestartCover>("RestartCover");
  types.RegisterComponent<NosUIController>("NosUIController");
  types.RegisterComponent<RaceCountDownUI>("RaceCountDownUI");
  types.RegisterComponent<CountDownUI>("CountDownUI");
  types.RegisterComponent<StageFader>("StageFader");
  types.RegisterComponent<CurtainController>("CurtainController");
  types.RegisterComponent<InGameUIController>("InGameUIController");
  types.RegisterComponent<LevelStartUIController>("LevelStartUIController");
  types.RegisterComponent<LevelEndUIController>("LevelEndUIController");
  types.RegisterComponent<LevelText>("LevelText");
  types.RegisterComponent<TutorialUIController>("TutorialUIController");
  types.RegisterComponent<UIIndicator>("UIIndicator");
  types.RegisterComponent<LoadingScreen>("LoadingScreen");
  types.RegisterComponent<DebugPanelController>("DebugPanelController");
  // Registered whatever the build: the debug check is made at run time, in VersionUI::Start, so
  // content that carries the label can name it in both cases.
  types.RegisterComponent<VersionUI>("VersionUI");
  // The player's sound and haptics switches on the level-start screen.
  types.RegisterComponent<SettingsToggle>("SettingsToggle");
  // Pause, the settings screen and its rows, the tap-latency calibration, the left-handed mirror.
  types.RegisterComponent<PauseUIController>("PauseUIController");
  types.RegisterComponent<SettingsUIController>("SettingsUIController");
  types.RegisterComponent<SettingRow>("SettingRow");
  types.RegisterComponent<CalibrationUIController>("CalibrationUIController");
  types.RegisterComponent<HandedLayout>("HandedLayout");
}

}  // namespace game
