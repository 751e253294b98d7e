#pragma once
// DropSignController: the sign that marks the best distance ever thrown. At
// the start of every run it stands at the stored best, measured from the
// current run's start line; when a run ends beyond the best, the new best is
// stored and the sign drops from `fallAltitude` onto the spot where the driver
// came to rest, raising `onFall` once it lands. Before the first throw it is
// hidden. A run that only ties the best is not a new best.
//
// The best is kept in the save under `saveId`, cumulative metres (-1: no throw
// yet); its label reads feet from the first start line. The sign subscribes to
// GameController's OnGameStarted and OnGameLost for as long as it lives, so it
// belongs in the game scene next to the session.
//
// Start-up: at once it hides itself when there is no best, takes its height
// as `normalAltitude` and subscribes; two frames later, when the first level
// has fixed its distances, it places itself with OnGameStarted.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/scene_event.h"
#include "engine/render/primitives.h"
#include "engine/tween/easing.h"
#include "game/core/text_controller.h"

namespace game {

class DropSignController final : public engine::Component {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::MeshRenderer> model;        // the sign's visible model
  std::string saveId = "drop_sign_distance";      // store key of the best distance
  float fallAltitude = 2.0f;                      // metres: world height the sign drops from
  float fallDuration = 2.0f;                      // seconds of the drop
  engine::Ref<TextController> distanceField;      // the sign's label
  engine::SceneEvent onFall;                      // the drop has finished
  engine::EaseKind _ease = engine::kDefaultEase;  // easing of the drop; the tween library's own unless set

  // --- State
  float normalAltitude = 0.0f;  // metres: the sign's world height before its first frame, where it stands

  // --- The best distance (cumulative metres; -1 when nothing is stored)
  float CurrentDistance() const;
  void SetCurrentDistance(float metres);

  // --- Events (listeners of GameController)
  void OnGameStarted();  // stands at the stored best, or hides without one
  void OnGameLost();     // a new best is stored and dropped onto

  // --- Lifecycle
  void Start() override;  // the start-up routine above
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine StartUp();
  void Show(bool visible);
  void WriteLabel(float cumulativeMetres);
};

}  // namespace game
