/*
 * Keeps a row of distance marks on the road ahead of the active level's start line. StartUp
 * subscribes Lay to every game start and also runs it once after two frames. Lay creates marks as
 * it first needs them and later moves and relabels the same ones.
 */
#include "game/driver/ground_distance_marks.h"

#include <cmath>

#include "engine/data/content.h"
#include "engine/render/world_text.h"
#include "game/core/game_controller.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/remote_parameters.h"
#include "game/core/unit_controller.h"
#include "game/driver/distance_labels.h"

namespace game {

void GroundDistanceMarks::Reflect(engine::Reflector& r) {
  r.Field("markTemplate", markTemplate);
  r.Field("interval", interval);
  r.Field("count", count);
}

void GroundDistanceMarks::Start() {
  StartRoutine(StartUp());
}

engine::Routine GroundDistanceMarks::StartUp() {
  if (GameController* session = GameController::Instance(world()))
    Listen(session->OnGameStarted, [this] { Lay(); });
  // At the first start the level manager hands out the active level a frame or two later.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  Lay();
}

void GroundDistanceMarks::Lay() {
  const LevelManager* levels = LevelManager::Instance(world());
  const LevelController* active = levels ? levels->ActiveLevelController.get() : nullptr;
  // Written as a negated comparison so that a NaN interval is refused along with zero and
  // negatives, before the division below.
  if (!active || !(interval > 0.0f) || count <= 0) return;
  // World z of a cumulative distance, as the best-throw sign places itself.
  const float origin = active->LevelStartDistance();
  const float startFeet = ShownFeet(world(), origin);
  // Adding one after the floor puts the first mark strictly past the start: with an interval of
  // 50, a start at 120 ft gives 150, and one at exactly 100 ft also gives 150.
  const float first = std::floor(startFeet / interval) + 1.0f;
  const float carStartOffset = RemoteParameters::Current(world()).carStartOffset;
  engine::Content& content = engine::ContentOf(world());
  for (int k = 0; k < count; ++k) {
    // True only when k has reached the end of the list, so a later call reuses the marks it finds.
    if (static_cast<std::size_t>(k) == _marks.size()) {
      engine::GameObject* mark = content.Instantiate(markTemplate, &gameObject());
      if (!mark) return;
      _marks.emplace_back(mark);
    }
    engine::GameObject* mark = _marks[static_cast<std::size_t>(k)].get();
    if (!mark) continue;
    const float feet = (first + static_cast<float>(k)) * interval;
    const float cumulative = carStartOffset + UnitController::ConvertFeetToMeters(feet);
    const glm::vec3 p = mark->transform().position();
    // Only z changes; x and height stay as the template placed them.
    mark->transform().SetPosition({p.x, p.y, cumulative - origin});
    for (engine::WorldText* label : mark->GetComponentsInChildren<engine::WorldText>())
      label->SetText(IntegerLabel(world(), feet) + " ft");
  }
}

}  // namespace game
