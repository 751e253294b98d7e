#pragma once
// Probes: small self-checking components that the sample scenes under
// content/samples/ use to prove the engine's guarantees in a real run. A
// broken guarantee logs a PROBE error, so "ran without a logged error" is the
// whole verdict of a sample.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// Checks its own callback order and, through `peer`, that every Awake of a
// batch ran before any Start.
class LifecycleProbe final : public Component {
 public:
  Ref<LifecycleProbe> peer;  // another probe of the same batch
  int minimumUpdates = 1;    // updates it must see before it is destroyed

  void Reflect(Reflector& r) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  bool awoken() const { return _phase >= Phase::Awoken; }

 private:
  enum class Phase { Created, Awoken, Enabled, Started };
  void Expect(bool condition, const char* what);
  Phase _phase = Phase::Created;
  int _updates = 0;
  int _lateUpdates = 0;
};

// Runs a routine through each kind of wait and checks when it resumes.
class RoutineProbe final : public Component {
 public:
  float gameSeconds = 0.5f;   // game-time wait to check
  float realSeconds = 0.25f;  // real-time wait to check
  int finishByFrame = 120;    // the routine must be done by this frame

  void Reflect(Reflector& r) override;
  void Start() override;
  void Update() override;

 private:
  Routine Script();
  void Expect(bool condition, const std::string& what);
  bool _finished = false;
  bool _reported = false;
};

// Checks values that a scene's prefab overrides and references must deliver.
class FieldProbe final : public Component {
 public:
  int value = 0;           // the checked value
  int expected = 0;        // what `value` must be by Start
  Ref<GameObject> target;  // must resolve when `targetName` is set
  std::string targetName;

  void Reflect(Reflector& r) override;
  void Start() override;
};

}  // namespace engine
