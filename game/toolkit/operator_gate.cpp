/*
 * Objects with the right tag that enter the trigger are counted, destroyed or queued for copying,
 * depending on the operation. OnTriggerEnter decides once per object and records it in the ignored
 * list. Multiply only fills the queue; Update empties it one entry at a time through SpawnObject,
 * which adds its copies to the same list so that they do not multiply again.
 */
#include "game/toolkit/operator_gate.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"

namespace game {

void OperatorGate::Reflect(engine::Reflector& r) {
  r.Field("operator", operation);
  r.Field("textController", textController);
  r.Field("Tag", Tag);
  r.Field("value", value);
  r.Field("spawnRadius", spawnRadius);
  r.Field("spawnPivot", spawnPivot);
  r.Field("delayBetweenSpawns", delayBetweenSpawns);
  if (r.mode() == engine::Reflector::Mode::Read && value < 0) {
    r.Error("value: " + std::to_string(value) + " is below 0");
    value = 0;
  }
}

std::string OperatorGate::Label() const {
  // Indexed by the enum's value, so the order must match Operations.
  static constexpr std::array<const char*, 3> kSigns{"-", "x", "/"};
  return kSigns[static_cast<std::size_t>(operation)] + std::to_string(value);
}

void OperatorGate::Start() {
  if (textController) textController->UpdateText(Label());
}

bool OperatorGate::IsIgnored(const engine::GameObject& obj) const {
  return std::any_of(_ignoredObjects.begin(), _ignoredObjects.end(),
                     [&](const engine::Ref<engine::GameObject>& o) { return o.get() == &obj; });
}

void OperatorGate::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  if (!obj.CompareTag(Tag) || IsIgnored(obj)) return;
  switch (operation) {
    case Operations::Multiply:
      Multiply(obj);
      break;
    case Operations::Division:
      Divide(obj);
      break;
    case Operations::Subtraction:
      Subtract(obj);
      break;
  }
  _ignoredObjects.emplace_back(&obj);
}

void OperatorGate::Multiply(engine::GameObject& obj) {
  // Starts at 1 because the original counts as one: a value of 3 queues two copies, 0 or 1 none.
  for (int i = 1; i < value; ++i) _spawnQueue.emplace_back(&obj);
}

void OperatorGate::Divide(engine::GameObject& obj) {
  // With a value of 3, the counter goes 0, 1, 2 while two objects are destroyed, then the third
  // passes and resets it. A value of 0 never matches, as the right side is at least 1.
  if (value == _divisionCounter + 1) {
    _divisionCounter = 0;
    return;
  }
  world().Destroy(obj);
  ++_divisionCounter;
}

void OperatorGate::Subtract(engine::GameObject& obj) {
  if (_subtractCounter >= value) return;
  world().Destroy(obj);
  ++_subtractCounter;
}

void OperatorGate::Update() {
  if (_spawnTimer > 0.0f) {
    _spawnTimer = std::max(_spawnTimer - world().time.deltaTime(), 0.0f);
    return;
  }
  if (_spawnQueue.empty()) return;
  // Copied out first, since pop_front destroys the element.
  engine::Ref<engine::GameObject> next = _spawnQueue.front();
  _spawnQueue.pop_front();
  if (next) SpawnObject(*next);  // an original destroyed meanwhile leaves nothing to copy
  _spawnTimer = delayBetweenSpawns;
}

void OperatorGate::SpawnObject(engine::GameObject& obj) {
  if (!spawnPivot) return;
  engine::Random& random = world().random;
  const float r = random.Range(spawnRadius.x, spawnRadius.y);
  glm::vec2 d;
  // Draws again until the point is inside the unit circle; taking the square's corners as well
  // would favour the diagonals.
  do d = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  while (glm::dot(d, d) > 1.0f);
  d = glm::length(d) > 0.00001f ? glm::normalize(d) : glm::vec2(0.0f);
  const engine::Transform& pivot = spawnPivot->transform();
  engine::GameObject* copy = engine::ContentOf(world()).Clone(
      obj, obj.transform().parent() ? &obj.transform().parent()->gameObject() : nullptr);
  if (!copy) return;
  // The centre is the gate's own position; the pivot supplies only the axes.
  copy->transform().SetPosition(transform().position() + r * d.x * pivot.right() + r * d.y * pivot.up());
  _ignoredObjects.emplace_back(copy);
}

}  // namespace game
