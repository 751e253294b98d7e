#pragma once
// GearBox: the car's gears, first gear first, and the launch gear used while
// the countdown runs. The vehicle next to it numbers, caches and drives them.
// Authoring fields for the designers' curve and zone tools travel with it but
// the running game never reads them.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/vehicle/gear.h"

namespace game {

class GearBox final : public engine::Component {
 public:
  // --- Configuration
  std::vector<Gear> gears;  // first gear first
  Gear launchGear;          // the countdown's gear; not part of `gears`

  // --- Authoring aids (not read by the game)
  struct KeyPoint {
    float normalizedSpeed = 0.0f;  // 0…1
    float acceleration = 0.0f;     // mph per second
    void Reflect(engine::Reflector& r);
  };
  std::string AccelerationToolGear;
  std::string ZoneToolGear;
  std::vector<KeyPoint> keyPoints;
  std::vector<ZoneValue> redZones;
  ZoneValue greenZone;

  // "Launch Gear", "0", "1", …, "All Gears": the choices of the two tool fields.
  std::vector<std::string> GetGears() const;
  void OnGearChange(int level);  // redraws the launch gear (the level is not used)

  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // binds the gears to the world and checks their zones
  void Start() override;  // redraws the launch gear whenever the gear parameter's level changes
};

}  // namespace game
