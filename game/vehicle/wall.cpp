/*
 * Settles a touch on the wall in one pass: the touching body is resolved to a subject, its speed
 * is compared with the minimum, and the subject's speed is changed or the subject crashed before
 * the wall breaks. BreakWall can also be called directly, so it keeps its own once-only guard.
 */
#include "game/vehicle/wall.h"

#include "engine/data/reflector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/sdk/publisher_sdk.h"
#include "game/core/game_manager.h"
#include "game/core/global_action_controller.h"
#include "game/core/level_controller.h"
#include "game/core/unit_controller.h"
#include "game/core/wall_subject.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void Wall::Reflect(engine::Reflector& r) {
  r.Field("carSpeedDecrease", carSpeedDecrease);
  r.Field("driverSpeedDecrease", driverSpeedDecrease);
  r.Field("_minimumSpeedForBreak", _minimumSpeedForBreak);
  r.Field("renderers", renderers);
  r.Field("onWallBroken", onWallBroken);
  r.Field("moneyValue", moneyValue);
  r.Field("durabilityLevel", durabilityLevel);
  r.Method("BreakWall", &Wall::BreakWall);
}

// --- The wall rule ---------------------------------------------------------

void Wall::OnTriggerEnter(engine::Collider& other) {
  // BreakWall's guard covers only the breaking; this one also keeps a second collider of the same
  // car from changing its speed again.
  if (_isBroken || !IsRaceRunning()) return;
  IWallSubject* subject = SubjectOf(other);
  if (!subject || !subject->IsActive()) return;
  if (subject->GetSpeedMPH() >= _minimumSpeedForBreak) {
    // The order matters: the speed changes first, so _passingSpeed is what remains (60 mph with an
    // amount of -10 gives 50 mph, about 22.4 m/s), and it is stored before BreakWall because
    // onWallBroken listeners run inside that call.
    subject->ChangeSpeed(BreakThroughAmount(*subject));
    _passingSpeed = UnitController::ConvertMphToMps(world(), subject->GetSpeedMPH());
    BreakWall();
    return;
  }
  const bool isCar = subject->GetSubjectType() == SubjectTypes::Car;
  subject->CrashSubject();
  BreakWall();
  if (isCar) engine::PublisherSdkOf(world()).DesignEvent(CrashEventName(), 0.0f);
}

bool Wall::IsRaceRunning() const {
  const GameManager* manager = GameManager::Instance(world());
  if (!manager) return false;
  const RaceStage stage = manager->ActiveStage();
  return stage == RaceStage::Car || stage == RaceStage::Driver;
}

IWallSubject* Wall::SubjectOf(const engine::Collider& other) {
  const engine::Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->CompareTag(kSubjectTag)) return nullptr;
  return body->gameObject().GetComponentInParent<IWallSubject>();
}

float Wall::BreakThroughAmount(const IWallSubject& subject) const {
  if (subject.GetSubjectType() == SubjectTypes::Driver) return driverSpeedDecrease;
  // Durability lives on the car's rank, which only the vehicle knows; another car-type subject has none.
  const auto* car = dynamic_cast<const VehicleController*>(&subject);
  const int durability = car ? car->DurabilityLevel() : 0;
  // With durabilityLevel 10, a car at 10 loses nothing and one at 9 takes the full amount. The
  // sign test is needed because a durability of 0 would otherwise pass a negative level.
  if (durabilityLevel >= 0 && durability >= durabilityLevel) return 0.0f;
  return carSpeedDecrease;
}

// --- Breaking --------------------------------------------------------------

void Wall::BreakWall() {
  if (_isBroken) return;
  // Set before the listeners run, so one that calls BreakWall again returns at once instead of
  // recursing and paying twice.
  _isBroken = true;
  onWallBroken.Invoke();
  for (const engine::Ref<engine::GameObject>& shown : renderers)
    if (shown) shown->SetActive(false);
  // Paid before OnWallBreak fires, so its listeners read the new total.
  if (GameManager* manager = GameManager::Instance(world()))
    manager->SetLevelMoney(manager->LevelMoney() + moneyValue);
  if (GlobalActionController* actions = GlobalActionController::Instance(world()))
    actions->OnWallBreak.Invoke();
}

std::string Wall::CrashEventName() const {
  const LevelController* level = gameObject().GetComponentInParent<LevelController>();
  return "car_crashed_" + std::to_string(level ? level->levelIndex : -1) + "_" +
         std::to_string(transform().GetSiblingIndex());
}

}  // namespace game
