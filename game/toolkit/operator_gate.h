#pragma once
// OperatorGate: a gate that does arithmetic on the tagged objects passing
// through its trigger volume, shown on its label as sign and value ("x3").
//
//   Subtraction  the first `value` objects are destroyed, later ones pass
//   Division     one object in every `value` passes (the value-th, the
//                2value-th...), the others are destroyed; 0 lets none pass
//   Multiply     each object passes and `value` - 1 copies of it follow, one
//                every `delayBetweenSpawns` game seconds, at a random distance
//                in `spawnRadius` from the gate, in the plane of `spawnPivot`'s
//                right and up axes (no pivot: no copies)
// An object is handled once; copies the gate made are never handled by it.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/enum_names.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/text_controller.h"

namespace game {

enum class Operations { Subtraction = 0, Multiply = 1, Division = 2 };

class OperatorGate final : public engine::Component {
 public:
  // --- Content
  Operations operation = Operations::Subtraction;  // "operator" in content
  engine::Ref<TextController> textController;      // shows the sign and value
  std::string Tag;                                 // the objects the gate acts on
  int value = 1;                                   // the operand, at least 0
  glm::vec2 spawnRadius{0.5f, 1.0f};               // m, min and max distance of a copy
  engine::Ref<engine::GameObject> spawnPivot;      // its right and up axes span the copies' plane
  float delayBetweenSpawns = 0.2f;                 // game seconds between two copies

  // --- Use
  bool willSpawn() const { return operation == Operations::Multiply; }
  std::string Label() const;  // sign + value
  void Multiply(engine::GameObject& obj);
  void Divide(engine::GameObject& obj);
  void Subtract(engine::GameObject& obj);
  void SpawnObject(engine::GameObject& obj);
  std::size_t queuedCopies() const { return _spawnQueue.size(); }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;   // the label
  void Update() override;  // the spawn queue
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool IsIgnored(const engine::GameObject& obj) const;

  std::vector<engine::Ref<engine::GameObject>> _ignoredObjects;  // handled or made here
  std::deque<engine::Ref<engine::GameObject>> _spawnQueue;       // waiting to be copied
  int _divisionCounter = 0;
  int _subtractCounter = 0;
  float _spawnTimer = 0.0f;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Operations> {
  static constexpr std::array names{std::pair{game::Operations::Subtraction, "Subtraction"},
                                    std::pair{game::Operations::Multiply, "Multiply"},
                                    std::pair{game::Operations::Division, "Division"}};
};
