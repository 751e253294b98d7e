/*
 * Turns changes of money and upgrade levels into particle flights, and particle arrivals into a
 * punch of the counter. Start makes the subscriptions; a handler then places the flight's two
 * points on its MoneyParticle and calls FlowMoney with the amount. Arrivals come back through
 * scene calls made by method name, ending in Punch. OnLevelMoneyChanged and Reset share
 * previousGameMoney, the base from which the next rise is measured.
 */
#include "game/progression/money_particle_controller.h"

#include "engine/data/reflector.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/driver/driver_controller.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {

namespace {

glm::vec2 ScreenPointOf(const engine::Component& c) {
  return glm::vec2(c.transform().position());
}

}  // namespace

// The manager, the upgrades, the session and both particles are optional: a missing one just
// leaves its subscription out.
void MoneyParticleController::Start() {
  if (auto* manager = GameManager::Instance(world()))
    Listen(manager->LevelMoneyChanged, [this](int money) { OnLevelMoneyChanged(money); });
  if (auto* upgrades = IncrementalParameterController::Instance(world())) {
    Listen(upgrades->extraction.OnLevelChanged, [this](int level) { OnExtractionChanged(level); });
    Listen(upgrades->income.OnLevelChanged, [this](int level) { OnIncomeParameterChanged(level); });
    Listen(upgrades->gear.OnLevelChanged, [this](int level) { OnGearChanged(level); });
  }
  if (auto* session = GameController::Instance(world())) Listen(session->OnGameStarted, [this] { Reset(); });
  // The target is named by a string, so it must match the name Reflect registers for the method;
  // renaming one means renaming the other.
  if (_carMoneyParticle) _carMoneyParticle->onPartcileArrived.AddCall(*this, "PunchCarMoneyAim");
  if (_incrementParticle) _incrementParticle->onPartcileArrived.AddCall(*this, "PunchIncrementMoneyAim");
}

void MoneyParticleController::OnGearChanged(int level) {
  FlowIncrement(gearButton, level);
}
void MoneyParticleController::OnIncomeParameterChanged(int level) {
  FlowIncrement(incomeButton, level);
}
void MoneyParticleController::OnExtractionChanged(int level) {
  FlowIncrement(extractionButton, level);
}

// The points are set before FlowMoney because Burst reads sourcePoint as it spawns. A missing aim
// or button leaves the point as it was. The level itself is the amount: level 3 sends three
// particles at a ParticleValue of 1, and none at 10, where 0.3 rounds to 0.
void MoneyParticleController::FlowIncrement(const engine::Ref<IncrementalParamButton>& button, int level) {
  MoneyParticle* particle = _incrementParticle.get();
  if (!particle) return;
  if (_incrementMoneyAim) particle->aimPoint = ScreenPointOf(*_incrementMoneyAim);
  if (button) particle->sourcePoint = ScreenPointOf(*button);
  particle->FlowMoney(level);
}

void MoneyParticleController::OnLevelMoneyChanged(int money) {
  DriverController* driver = DriverController::ActiveDriver(world());
  if (!driver) return;
  if (MoneyParticle* particle = _carMoneyParticle.get()) {
    engine::Camera* camera = engine::Camera::Main(world());
    const engine::Rigidbody* spine = driver->Body();
    // Without a main camera or a body the flight still starts, from the source point set earlier.
    if (camera && spine) {
      const glm::vec3 screen = camera->WorldToScreenPoint(spine->transform().position());
      particle->sourcePoint = glm::vec2(screen) + glm::vec2(xOffset);
    }
    // The counters' places are read at every flight: the canvas lays itself out only when it draws.
    if (_carMoneyAim) particle->aimPoint = ScreenPointOf(*_carMoneyAim);
    // From 40 to 65 the flight carries 25, which at a ParticleValue of 10 is 2.5, so 2 particles.
    // The rounded-off part is not carried over: the next rise is measured from 65.
    particle->FlowMoney(money - previousGameMoney);
  }
  previousGameMoney = money;
}

void MoneyParticleController::Reset() {
  previousGameMoney = 0;
}

void MoneyParticleController::Punch(engine::RectTransform* counter) {
  if (!counter) return;
  engine::Transform& t = counter->transform();
  // Arrivals can follow each other faster than kPunchDuration; skipping those that find the
  // counter tweening keeps punches from piling up on its scale.
  if (engine::TweensOf(world()).IsTweening(&t)) return;
  engine::PunchScale(t, glm::vec3(punchAmount), kPunchDuration, 1, 0.0f);
}

void MoneyParticleController::Reflect(engine::Reflector& r) {
  r.Field("_carMoneyParticle", _carMoneyParticle);
  r.Field("_incrementParticle", _incrementParticle);
  r.Field("_carMoneyAim", _carMoneyAim);
  r.Field("_incrementMoneyAim", _incrementMoneyAim);
  r.Field("gearButton", gearButton);
  r.Field("incomeButton", incomeButton);
  r.Field("extractionButton", extractionButton);
  r.Field("punchAmount", punchAmount);
  r.Field("xOffset", xOffset);
  r.Method("OnLevelMoneyChanged", &MoneyParticleController::OnLevelMoneyChanged);
  r.Method("Reset", &MoneyParticleController::Reset);
  r.Method("PunchCarMoneyAim", &MoneyParticleController::PunchCarMoneyAim);
  r.Method("PunchIncrementMoneyAim", &MoneyParticleController::PunchIncrementMoneyAim);
}

}  // namespace game
