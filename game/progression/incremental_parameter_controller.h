#pragma once
// IncrementalParameterController: the scene's registry of the three idle
// upgrades. It holds them as scene data, binds them to the world, checks their
// configuration, indexes them by GUID and counts every level change towards
// the car's rank.
//
// Set-up, when the component is created:
//   1. registers as the scene singleton;
//   2. checks gear, extraction and income, in this order;
//   3. indexes them by GUID, in this order (a missing or repeated GUID is an error);
//   4. adds its own handler to the OnLevelChanged of each, in this order. It is
//      therefore the first listener of every parameter: the purchase is
//      deposited (one per level) into the car's rank, element 0 of the
//      RankController taken before the first frame, before any other component
//      hears of the new level.
// A configuration error stops the set-up where it was found: the error is
// logged (UPGRADES) with its message, parameters() stays empty and no level
// change is counted. The parameters still read and write their stored levels.
//
// Callers reach it with Instance (the gear box, the vehicle, the driver, the
// particles) or Request (the upgrade buttons).
#include <array>
#include <map>
#include <string>

#include "engine/core/event.h"
#include "game/core/singleton.h"
#include "game/progression/gear_parameter.h"
#include "game/progression/incremental_parameter.h"
#include "game/progression/rank_controller.h"

namespace game {

class IncrementalParameterController final : public Singleton<IncrementalParameterController> {
 public:
  using Parameter = IncrementalParameter<float>;

  // --- The upgrades (scene data)
  GearParameter gear;    // unlocks gears; value: top speed in mph of the highest unlocked gear
  Parameter extraction;  // value: mph with which the driver is thrown out at the crash
  Parameter income;      // value: shown on its upgrade button

  // --- Events
  engine::Event<std::string> OnParamterUpgrade;  // the parameter's name, after each level bought

  // --- Registry
  const std::map<std::string, Parameter*>& parameters() const {
    return _parameters;
  }  // by GUID; empty when set-up failed

  // --- Lifecycle
  void Awake() override;  // the set-up above
  void Start() override;  // takes the car's rank
  void Reflect(engine::Reflector& r) override;

 private:
  std::array<Parameter*, 3> All();  // gear, extraction, income: the order of every step of the set-up
  void SetUp();
  void OnParameterLevelUpgrade(int level);

  std::map<std::string, Parameter*> _parameters;
  engine::Ref<RankController> _rankController;
};

}  // namespace game
