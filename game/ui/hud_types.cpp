/*
 * Enters the component classes of the race HUD in the engine's type registry, each under a string
 * name.
 */
#include "game/ui/hud_types.h"

#include "engine/core/type_registry.h"
#include "game/ui/count_down_ui.h"
#include "game/ui/gear_change_ui_feedback.h"
#include "game/ui/gear_up_down_ui.h"
#include "game/ui/needle_ui_controller.h"
#include "game/ui/nos_ui_controller.h"
#include "game/ui/race_count_down_ui.h"
#include "game/ui/rpm_ui_controller.h"
#include "game/ui/speed_zone.h"
#include "game/ui/stage_fader.h"

namespace game {

void RegisterHudTypes() {
  engine::TypeRegistry& types = engine::Types();
  // The string is separate from the class: a class can be renamed in code while its string stays
  // the same, so whatever looks the type up by that string is not affected.
  types.RegisterComponent<RPMUIController>("RPMUIController");
  types.RegisterComponent<SpeedZone>("SpeedZone");
  types.RegisterComponent<NeedleUIController>("NeedleUIController");
  types.RegisterComponent<GearUpDownUI>("GearUpDownUI");
  types.RegisterComponent<GearChangeUIFeedback>("GearChangeUIFeedback");
  types.RegisterComponent<NosUIController>("NosUIController");
  types.RegisterComponent<RaceCountDownUI>("RaceCountDownUI");
  types.RegisterComponent<CountDownUI>("CountDownUI");
  types.RegisterComponent<StageFader>("StageFader");
}

}  // namespace game
