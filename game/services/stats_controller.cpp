/*
 * Gathers the statistics sources once at start, then rebuilds the label's whole text from them
 * each frame.
 */
#include "game/services/stats_controller.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/core/remote_parameters.h"
#include "game/services/i_stats.h"

namespace game {

void StatsController::Reflect(engine::Reflector& r) {
  r.Field("statsText", statsText);
}

void StatsController::Start() {
  if (!RemoteParameters::Current(world()).is_stats_enabled) {
    world().Destroy(gameObject());
    return;
  }
  if (!statsText) statsText = gameObject().GetComponent<engine::Text>();
  // IStats is not itself an engine component, so a cast across to the Component side gives
  // something a Ref can hold; Update casts back.
  for (IStats* stats : world().FindAll<IStats>())
    if (auto* component = dynamic_cast<engine::Component*>(stats)) _stats.emplace_back(component);
}

void StatsController::Update() {
  // Without a label the sources are not asked for their lines at all.
  if (!statsText) return;
  std::string text;
  for (const engine::Ref<engine::Component>& component : _stats)
    if (auto* stats = dynamic_cast<IStats*>(component.get())) text += stats->GetStats() + kSeparator;
  statsText->SetText(text);
}

}  // namespace game
