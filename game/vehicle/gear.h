#pragma once
// Gear: one gear of the car — a speed range in mph, an acceleration curve
// over that range, and three shift zones laid over it as fractions: a green
// zone (Right), two red zones around it (Wrong) and everything else
// (Neutral), each with the speed change it gives when the gear is left by a
// tap judged there. Upgrading the gear parameter unlocks gears, moves the
// bought top speed to the highest unlocked gear and widens each gear's green
// zone over its red zones, level by level.
//
// Zones are judged against the cached limits, refreshed by CacheVariables when
// a race starts; the top speed is read live. A gear is a plain record inside
// the GearBox, which binds it to its world.
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/world.h"
#include "game/core/zone.h"

namespace game {

class GearParameter;

struct Gear {
  // --- Configuration (speeds in mph)
  int gearIndex = -1;                   // position in the gear box; the vehicle numbers the listed gears
  float MaxSpeed = 0.0f;                // top of the range (the highest unlocked gear uses the bought value)
  float MinSpeed = 0.0f;                // bottom of the range
  engine::Curve Acceleration;           // mph per second over the normalised speed 0…1
  float AccelerationMultiplier = 1.0f;  // scales the curve's input
  std::vector<ZoneValue>
      RedZones;                 // two entries: outer lower limit = [0].MinLimit, outer upper = [1].MaxLimit
  ZoneValue GreenZone;          // the green zone of a freshly unlocked gear
  float RedEffect = 1.0f;       // mph gained leaving this gear by a Wrong tap (negative: lost)
  float GreenEffect = 1.0f;     // the same for Right
  float NeturalEfffect = 1.0f;  // the same for Neutral
  int zoneUnlockN = 4;          // gear-parameter levels over which the green zone widens fully

  // --- Cache (refreshed by CacheVariables)
  std::vector<ZoneValue> redZonesCached;
  ZoneValue greenZoneCached;
  float maxSpeedCached = 0.0f;

  void Reflect(engine::Reflector& r);
  void Bind(engine::World& world) { _world = &world; }

  // --- Unlocking
  bool IsUnlocked() const;
  bool IsPreUnlocked() const;
  int UnlockLevel() const;

  // --- Speeds and zones
  float GetMaxSpeed() const;
  float CalculateNormalizedSpeed(float speedMph) const;  // clamped to 0…1
  Zone GetZone(float speedMph) const;
  float GetAccelerationForSpeed(float speedMph, bool applyGearMultiplier) const;  // mph per second
  float GetSpeedChange(float speedMph) const;
  float EffectOf(Zone zone) const;
  float CalculateProgress() const;  // zone widening, 0…1
  ZoneValue GetGreenZone() const;
  std::vector<ZoneValue> GetRedZonesValues() const;
  void CacheVariables();
  void Activate() const;  // draws the cached zones on the zone display

 private:
  GearParameter* Parameter() const;  // the gear parameter of the scene's upgrades, or nullptr
  ZoneDisplay* Display() const;      // the scene's active zone display, or nullptr
  engine::World* _world = nullptr;
  // The display last found: finding one casts every component of the scene to the interface.
  mutable engine::Ref<engine::Component> _display;
};

}  // namespace game
