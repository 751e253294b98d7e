#pragma once
// Collectable: something lying in the level that the player's collector picks
// up once in its life. CollectableMoney hands its object to the money stack
// and then raises `onCollected` (the scene wires regrowth, sounds...).
// A collector finds them by the tag "Collectable" on their object.
#include <string_view>

#include "engine/data/reflector.h"
#include "engine/data/scene_event.h"

namespace game {

class Collectable : public engine::Component {
 public:
  static constexpr std::string_view kTag = "Collectable";

  // --- Use
  virtual bool Collect();  // true the first time, false ever after
  bool isCollected() const { return _isCollected; }

 protected:
  bool _isCollected = false;
};

class CollectableMoney final : public Collectable {
 public:
  // --- Content
  engine::SceneEvent onCollected;

  // --- Use
  bool Collect() override;  // onto the money stack, then onCollected

  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
