#pragma once
// MoneyEarnTweenTrigger: a floating "+<gain>$" in the 3D world whenever the
// player's banked money rises (the run's money is banked at the restart).
// The text appears at the template's place below this object, rises to
// world height `riseHeight`, spins twice by three quarters of a turn and
// fades out over a second; a spend shows nothing.
//
// The gain is counted from the banked money this trigger last saw, starting
// with the money held when it starts, so the first purchase of a session is
// never mistaken for a gain. Texts come from a pool: copies of
// `effectTemplate`, which must carry a WorldText.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fx/object_pool.h"

namespace engine {
class Reflector;
}

namespace game {

class MoneyEarnTweenTrigger final : public engine::Component {
 public:
  static constexpr float kFadeDuration = 1.0f;            // seconds to transparent
  static constexpr float kRiseDuration = 1.0f;            // seconds up to riseHeight
  static constexpr float kSpinDuration = 0.75f;           // seconds of one of the two spins
  static constexpr glm::vec3 kSpin{0.0f, -270.0f, 0.0f};  // degrees turned by one spin

  // --- Configuration
  engine::Ref<engine::GameObject> effectTemplate;  // carries a WorldText; kept as it is
  float riseHeight = 5.0f;                         // world height the text rises to, metres

  // --- State
  int previousMoney = 0;  // the banked money last seen

  // --- Use
  void OnMoneyChanged(int money);  // shows the gain when there is one, then remembers `money`
  static std::string GainText(int gain) { return "+" + std::to_string(gain) + "$"; }
  const engine::ObjectPool& pool() const { return _pool; }

  // --- Lifecycle
  void Awake() override;  // makes the pool
  void Start() override;  // follows the banked money
  void Reflect(engine::Reflector& r) override;

 private:
  void Show(int gain);

  engine::ObjectPool _pool;
};

}  // namespace game
