/*
 * Turns an amount of money into a swarm of pooled particles that move on two chained tweens.
 * FlowMoney settles the count and Burst spawns them; the end of the outward tween calls Fly, and
 * the end of that one calls ParticleArrived, which gives the object back to the pool. A Flight,
 * copied into the callbacks, carries one particle's random numbers through both stages.
 * NumberOfActiveParticles rises at the spawn and falls at the arrival, and ClearWhenIdle waits on
 * it.
 */
#include "game/progression/money_particle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rounding.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace game {

namespace {

constexpr float kFullTurn = 6.2831855f;

// How far `position` has come from `from`, as a share of the way to `to`, capped at 1.
float ShareOfWay(const glm::vec3& position, const glm::vec3& from, const glm::vec3& to) {
  const float whole = glm::length(to - from);
  // Equal end points count as already arrived, which also avoids a division by zero.
  if (whole <= 0.0f) return 1.0f;
  return std::min(glm::length(position - from) / whole, 1.0f);
}

}  // namespace

void MoneyParticle::Awake() {
  if (MoneyParticleTemplate) _pool = engine::ObjectPool(world(), *MoneyParticleTemplate);
}

void MoneyParticle::FlowMoney(int money) {
  ActiveParticleValue = ParticleValue;
  if (ParticleValue <= 0.0f) {
    world().log.Warning("MONEY", "money particle \"" + gameObject().Path() + "\" has no ParticleValue");
    return;
  }
  // With a ParticleValue of 10, 35 rounds to 4 particles and 4 rounds to 0, which shows nothing; a
  // negative amount gives 0 or less, so Burst's loop does not run.
  int count =
      static_cast<int>(engine::RoundHalfToEven(static_cast<float>(money) / ParticleValue));  // 2.5 sends 2
  if (count > MaxMoneyParticleCount) {
    // 1000 at a ParticleValue of 10 would need 100 particles; under a limit of 50 it sends 50,
    // worth 20 each.
    ActiveParticleValue = static_cast<float>(money) / static_cast<float>(MaxMoneyParticleCount);
    count = MaxMoneyParticleCount;
  }
  Burst(count);
}

void MoneyParticle::Burst(int numberOfParticle) {
  engine::Random& random = world().random;
  const glm::vec3 source(sourcePoint, 0.0f);
  for (int i = 0; i < numberOfParticle; ++i) {
    engine::GameObject* particle = _pool.Spawn(&gameObject());
    if (!particle) return;
    engine::Transform& t = particle->transform();
    t.SetPosition(source);
    ++NumberOfActiveParticles;

    const float angle = random.Range(0.0f, kFullTurn);
    const float distance = random.Range(burstRadius.x, burstRadius.y);
    const float burstTime = random.Range(burstDuration.x, burstDuration.y);
    Flight flight;
    flight.particle = particle;
    flight.index = i;
    flight.burstPoint = source + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * distance;
    flight.moveTime = random.Range(moveDuration.x, moveDuration.y);
    flight.large = random.Range(maxScale.x, maxScale.y);
    flight.small = random.Range(minScale.x, minScale.y);

    t.SetLocalScale({minScale.x, minScale.y, 0.0f});
    const int count = numberOfParticle;
    engine::TweenPosition(t, flight.burstPoint, burstTime)
        .SetEase(engine::EaseKind::OutCubic)
        .SetRealTime()
        .OnUpdate([&t, source, flight] {
          // The scale follows the position reached, not the time passed, so it keeps step with the
          // easing: halfway out, between 0.1 and 0.3, it is 0.2.
          const float share = ShareOfWay(t.position(), source, flight.burstPoint);
          t.SetLocalScale(glm::vec3(flight.small + share * (flight.large - flight.small)));
        })
        .OnComplete([this, flight, count] { Fly(flight, count); });
  }
}

void MoneyParticle::Fly(const Flight& flight, int count) {
  engine::GameObject* particle = flight.particle.get();
  if (!particle) return;
  engine::Transform& t = particle->transform();
  const glm::vec3 source(sourcePoint, 0.0f);
  // Read when the burst ends, so moving aimPoint redirects the particles still bursting.
  const glm::vec3 aim(aimPoint, 0.0f);
  engine::TweenPosition(t, aim, flight.moveTime)
      .SetEase(engine::EaseKind::Linear)
      .SetRealTime()
      .OnUpdate([&t, source, aim, flight] {
        const float share = ShareOfWay(t.position(), source, aim);
        t.SetLocalScale(glm::vec3(flight.large + share * (flight.small - flight.large)));
      })
      .OnComplete([this, flight, count] {
        if (engine::GameObject* arrived = flight.particle.get()) ParticleArrived(*arrived);
        // The index marks the last particle spawned, not the last to land: move times are random,
        // so others may still be flying.
        if (flight.index == count - 1) onParticleCompleted.Invoke();
      });
}

// The transform's tweens are ended before the despawn so that none goes on driving an object the
// pool may hand out again. The count falls before the event, so listeners see it without this
// particle.
void MoneyParticle::ParticleArrived(engine::GameObject& particle) {
  engine::TweensOf(world()).CompleteTweensOf(&particle.transform(), false);
  particle.transform().SetLocalScale({maxScale.x, maxScale.y, 0.0f});
  _pool.Despawn(particle);
  --NumberOfActiveParticles;
  onPartcileArrived.Invoke();
}

void MoneyParticle::ClearEvents() {
  StartRoutine(ClearWhenIdle());
}

// If nothing is active at the first check, it clears without waiting a frame; a burst started
// during the wait prolongs it, since overlapping flights share the count.
engine::Routine MoneyParticle::ClearWhenIdle() {
  while (NumberOfActiveParticles > 0) co_await engine::NextFrame{};
  onPartcileArrived.calls.clear();
  onParticleCompleted.calls.clear();
}

void MoneyParticle::Reflect(engine::Reflector& r) {
  r.Field("MoneyParticleTemplate", MoneyParticleTemplate);
  r.Field("sourcePoint", sourcePoint);
  r.Field("aimPoint", aimPoint);
  r.Field("burstRadius", burstRadius);
  r.Field("burstDuration", burstDuration);
  r.Field("moveDuration", moveDuration);
  r.Field("maxScale", maxScale);
  r.Field("minScale", minScale);
  r.Field("onPartcileArrived", onPartcileArrived);
  r.Field("onParticleCompleted", onParticleCompleted);
  r.Field("ParticleValue", ParticleValue);
  r.Field("MaxMoneyParticleCount", MaxMoneyParticleCount);
  r.Method("FlowMoney", &MoneyParticle::FlowMoney);
  r.Method("ClearEvents", &MoneyParticle::ClearEvents);
}

}  // namespace game
