#pragma once
// Wall: a trigger volume across the strip with a minimum speed. The first
// active subject (the car, or the thrown driver) that enters it during the Car
// or Driver stage decides its fate:
//   - at least `_minimumSpeedForBreak` mph: it breaks through and its speed
//     changes by the wall's amount (`carSpeedDecrease` or
//     `driverSpeedDecrease`, added as given: a wall that slows carries a
//     negative amount). A car whose durability level has reached
//     `durabilityLevel` loses nothing here.
//   - slower: it crashes (CrashSubject). The car's crash is reported to the
//     publisher as the design event "car_crashed_<level>_<wall>" with value 0.
// Either way the wall breaks, exactly once (BreakWall): `onWallBroken` fires
// (PhysicRelease frees the debris), the `renderers` objects are hidden, the
// wall pays `moneyValue` into the run's level money and the global action
// OnWallBreak fires.
//
// Subjects are found through the touching collider's rigid body, which must
// carry the tag kSubjectTag: the IWallSubject on that body's object or the
// nearest one above it (a driver's bone finds its driver). Everything else
// (untagged bodies, static colliders, other stages, inactive subjects such as a
// driver still riding in the car, an already broken wall) is ignored silently.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/scene_event.h"

namespace game {

class IWallSubject;

class Wall final : public engine::Component {
 public:
  static constexpr std::string_view kSubjectTag = "Player";  // on the car's body and the driver's bones

  // --- Content
  float carSpeedDecrease = 10.0f;       // mph added to the car's speed when it breaks through
  float driverSpeedDecrease = 10.0f;    // mph added to the thrown driver's speed when it breaks through
  float _minimumSpeedForBreak = 10.0f;  // mph a subject needs to break through; slower ones crash
  std::vector<engine::Ref<engine::GameObject>>
      renderers;                    // drawn only while the wall stands: deactivated when it breaks
  engine::SceneEvent onWallBroken;  // when the wall breaks, before `renderers` are hidden
  int moneyValue = 20;              // added to the run's level money when the wall breaks
  int durabilityLevel = 10;  // car durability level from which the car loses no speed here; negative: never

  // --- State
  bool IsBroken() const { return _isBroken; }
  // m/s with which the subject that broke through goes on past the wall; 0 after a crash, or when
  // the wall was broken by a call. The debris takes it to fly ahead of that subject.
  float passingSpeed() const { return _passingSpeed; }

  // --- Actions
  void BreakWall();  // breaks the wall once; later calls do nothing

  // The design event of the car's crash here: "car_crashed_" + the levelIndex of the
  // LevelController above the wall (-1 outside any level) + "_" + the wall's sibling index.
  std::string CrashEventName() const;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void OnTriggerEnter(engine::Collider& other) override;  // the wall rule

 private:
  bool IsRaceRunning() const;  // the Car or Driver stage
  static IWallSubject* SubjectOf(const engine::Collider& other);
  float BreakThroughAmount(const IWallSubject& subject) const;  // mph for ChangeSpeed

  bool _isBroken = false;
  float _passingSpeed = 0.0f;
};

}  // namespace game
