#pragma once
// ImpactSound: a one-shot clip when its object's body hits something hard
// enough, played through the scene's SoundController (so the player's sound
// switch applies): the thud of the thrown driver on every bounce.
//
// A hit counts when the speed of the impact (the relative velocity) is at
// least `minimumSpeed`; hits closer together than `minimumInterval` real
// seconds sound once, so a body rolling over a seam does not buzz.
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/data/reflector.h"

namespace game {

class ImpactSound final : public engine::Component {
 public:
  // --- Content
  engine::AudioClip clip;         // what a hit sounds like
  float minimumSpeed = 2.0f;      // m/s of impact below which nothing sounds
  float minimumInterval = 0.15f;  // real seconds a hit blocks the next

  // --- Reading
  int playedCount() const { return _playedCount; }

  // --- Lifecycle
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Reflect(engine::Reflector& r) override;

 private:
  float _lastTime = -std::numeric_limits<float>::infinity();
  int _playedCount = 0;
};

}  // namespace game
