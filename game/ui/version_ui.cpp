/*
 * Start checks the build kind, then writes "v " and the configured version into this object's
 * Text, if it has one.
 */
#include "game/ui/version_ui.h"

#include "engine/core/app_settings.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

void VersionUI::Start() {
  const engine::AppSettings& settings = engine::AppSettingsOf(world());
  if (!settings.debugBuild) world().Destroy(gameObject());
  if (auto* label = GetComponent<engine::Text>()) label->SetText("v " + settings.version);
}

}  // namespace game
