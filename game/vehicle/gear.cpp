/*
 * Turns a speed in mph into a needle position from 0 to 1 within the gear's range, and from that
 * into a zone, an acceleration and a speed change. The gear upgrade feeds in through Parameter: it
 * sets the top speed of the last unlocked gear and widens the green zone. GetZone and Activate
 * read cached zones, so CacheVariables must run before them and again after the gear level
 * changes.
 */
#include "game/vehicle/gear.h"

#include <algorithm>

#include "engine/data/reflector.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void Gear::Reflect(engine::Reflector& r) {
  r.Field("gearIndex", gearIndex);
  r.Field("MaxSpeed", MaxSpeed);
  r.Field("MinSpeed", MinSpeed);
  r.Field("Acceleration", Acceleration);
  r.Field("AccelerationMultiplier", AccelerationMultiplier);
  r.Field("RedZones", RedZones);
  r.Field("GreenZone", GreenZone);
  r.Field("RedEffect", RedEffect);
  r.Field("GreenEffect", GreenEffect);
  r.Field("NeturalEfffect", NeturalEfffect);
  r.Field("zoneUnlockN", zoneUnlockN);
}

// Null without a world or an upgrade controller. Callers then treat the gear as unlocked, with its
// configured top speed and full zone progress.
GearParameter* Gear::Parameter() const {
  auto* upgrades = _world ? IncrementalParameterController::Instance(*_world) : nullptr;
  return upgrades ? &upgrades->gear : nullptr;
}

bool Gear::IsUnlocked() const {
  const GearParameter* gear = Parameter();
  return gear ? gear->IsGearUnlocked(gearIndex) : true;
}

bool Gear::IsPreUnlocked() const {
  const GearParameter* gear = Parameter();
  return gear ? gear->IsGearPreUnlocked(gearIndex) : true;
}

int Gear::UnlockLevel() const {
  const GearParameter* gear = Parameter();
  if (!gear || IsPreUnlocked()) return 0;
  return gear->GetGearUnlockLevel(gearIndex);
}

float Gear::GetMaxSpeed() const {
  const GearParameter* gear = Parameter();
  // Only the last unlocked gear takes its top speed from the upgrade; once a further gear is
  // unlocked, this one returns to its configured MaxSpeed.
  if (gear && gearIndex == gear->GetLastUnlockedGearIndex()) return gear->LevelValue();
  return MaxSpeed;
}

float Gear::CalculateNormalizedSpeed(float speedMph) const {
  const float range = GetMaxSpeed() - MinSpeed;
  if (range <= 0.0f) return speedMph >= MinSpeed ? 1.0f : 0.0f;  // an empty range: below or past it
  // With a range of 20 to 60 mph, 50 mph gives 30 / 40 = 0.75.
  return std::clamp((speedMph - MinSpeed) / range, 0.0f, 1.0f);
}

Zone Gear::GetZone(float speedMph) const {
  const float n = CalculateNormalizedSpeed(speedMph);
  // Green is tested first, so a position that both green and red contain counts as Right.
  if (greenZoneCached.Contains(n)) return Zone::Right;
  for (const ZoneValue& red : redZonesCached)
    if (red.Contains(n)) return Zone::Wrong;
  return Zone::Neutral;
}

float Gear::GetAccelerationForSpeed(float speedMph, bool applyGearMultiplier) const {
  const float n = CalculateNormalizedSpeed(speedMph);
  const GearParameter* gear = Parameter();
  const float m = applyGearMultiplier && gear ? gear->accelerationMultiplier() : 1.0f;
  // The two multipliers differ: m scales the result, while AccelerationMultiplier scales the
  // position at which the curve is read.
  return m * Acceleration.Evaluate(n * AccelerationMultiplier);
}

float Gear::EffectOf(Zone zone) const {
  switch (zone) {
    case Zone::Wrong:
      return RedEffect;
    case Zone::Right:
      return GreenEffect;
    case Zone::Neutral:
      break;
  }
  return NeturalEfffect;
}

float Gear::GetSpeedChange(float speedMph) const {
  return EffectOf(GetZone(speedMph));
}

float Gear::CalculateProgress() const {
  const GearParameter* gear = Parameter();
  if (!gear || zoneUnlockN <= 0) return 1.0f;
  // With unlock level 4 and zoneUnlockN 10, level 7 gives 3 / 10 = 0.3. Below the unlock level the
  // quotient is negative and is clamped to 0.
  const float p = static_cast<float>(gear->Level() - UnlockLevel()) / static_cast<float>(zoneUnlockN);
  return std::clamp(p, 0.0f, 1.0f);
}

ZoneValue Gear::GetGreenZone() const {
  // A gear configured without its two red zones widens towards its own green zone (stays as configured).
  const float r0 = RedZones.size() >= 2 ? RedZones[0].MinLimit : GreenZone.MinLimit;
  const float r1 = RedZones.size() >= 2 ? RedZones[1].MaxLimit : GreenZone.MaxLimit;
  const float p = std::clamp(CalculateProgress(), 0.0f, 1.0f);
  // Green 0.6 to 0.7 between outer red edges 0.5 and 0.8 becomes 0.55 to 0.75 at half progress,
  // and fills 0.5 to 0.8 at full progress.
  return {GreenZone.MinLimit + p * (r0 - GreenZone.MinLimit),
          GreenZone.MaxLimit + p * (r1 - GreenZone.MaxLimit)};
}

std::vector<ZoneValue> Gear::GetRedZonesValues() const {
  const ZoneValue green = GetGreenZone();
  const float r0 = RedZones.size() >= 2 ? RedZones[0].MinLimit : green.MinLimit;
  const float r1 = RedZones.size() >= 2 ? RedZones[1].MaxLimit : green.MaxLimit;
  // Red is what green leaves over: in that half-progress case, 0.5 to 0.55 and 0.75 to 0.8. At
  // full progress both have zero width.
  return {ZoneValue{r0, green.MinLimit}, ZoneValue{green.MaxLimit, r1}};
}

void Gear::CacheVariables() {
  greenZoneCached = GetGreenZone();
  redZonesCached = GetRedZonesValues();
  maxSpeedCached = GetMaxSpeed();
}

// Needs a non-null _world, which Activate checks first. A display that is being destroyed or is
// inactive is searched for again.
ZoneDisplay* Gear::Display() const {
  if (engine::Component* known = _display.get();
      known && !known->IsDestroying() && known->gameObject().activeInHierarchy())
    return dynamic_cast<ZoneDisplay*>(known);
  ZoneDisplay* found = _world->FindFirstActive<ZoneDisplay>();
  _display = dynamic_cast<engine::Component*>(found);
  return found;
}

void Gear::Activate() const {
  if (!_world) return;
  ZoneDisplay* display = Display();
  if (!display) return;
  // Cleared before the top-gear check, so the previous gear's zones do not stay on show there.
  display->ClearZones();
  // The top gear shows no zones: there a tap fires the nitrous instead of shifting.
  if (const VehicleController* vehicle = VehicleController::Instance(*_world);
      vehicle && vehicle->IsGearMaxed())
    return;
  display->CreateZone(greenZoneCached.MinLimit, greenZoneCached.MaxLimit, Zone::Right);
  for (const ZoneValue& red : redZonesCached) display->CreateZone(red.MinLimit, red.MaxLimit, Zone::Wrong);
}

}  // namespace game
