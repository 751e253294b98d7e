#pragma once
// ArcadeWalker: plays the arcade level without a person, for headless runs
// and tests (the command line's --bot on an arcade scene). It drags the
// joystick as a thumb would: towards the nearest money until it carries
// enough for the next locked unlock area (or all it can carry), then onto
// that area until it has paid up or run dry, and again. After `maxUnlocks`
// unlocks it asks the app to stop (-1: it keeps walking). When it can make
// no progress for `stuckLimit` game seconds it stops the app with code 1.
#include "engine/core/ref.h"
#include "game/toolkit/arcade_idle/unlock_area.h"

namespace game {

class ArcadeWalker final : public engine::Component {
 public:
  // --- Settings
  int maxUnlocks = -1;
  float stuckLimit = 60.0f;   // game seconds without a pick-up or a payment
  float arriveRadius = 0.4f;  // m from a target that counts as there

  // --- Reading
  int unlockedCount() const;  // unlock areas of the scene that are open

  // --- Lifecycle
  void Start() override;   // finds the character
  void Update() override;  // picks a target and drags towards it

 private:
  static constexpr int kFinger = 7;
  UnlockArea* NextLockedArea() const;
  bool FindTarget(glm::vec3& target) const;
  void Drag(glm::vec3 toward);
  void Lift();

  engine::Ref<engine::GameObject> _character;
  glm::vec2 _thumbDown{0.0f};  // where the finger went down, pixels
  bool _fingerDown = false;
  bool _paying = false;   // standing on an area until it is paid or the money runs out
  int _lastCarried = -1;  // level money and paid money of the last frame, to notice progress
  int _lastPaid = -1;
  float _stuckFor = 0.0f;
};

// Puts a walker into an arcade scene (one with a character mover); false, adding nothing, for any other
// scene.
bool StartArcadeWalker(engine::World& world, int maxUnlocks);

}  // namespace game
