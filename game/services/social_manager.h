#pragma once
// SocialManager: starts the social network's SDK and pauses the game while the
// network's own screens cover it. One per app: a second one destroys its own
// object. The World is the app's whole life (there is no scene change to
// outlive), so the first one simply stays.
//
// When created it reports an app activation, starting the SDK first when it is
// not running; while the SDK reports the game hidden the time scale is 0, and
// back to 1 when it is shown again.
#include <string>

#include "engine/core/component.h"

namespace game {

class SocialManager final : public engine::Component {
 public:
  // --- The app's one manager
  static SocialManager* instance(engine::World& world);  // none before the first is created

  // --- App events
  // An app event named `header` with parameters "header" and "label". Before the SDK is ready the
  // event is dropped and the SDK is started instead.
  static void SendSocialEvent(engine::World& world, const std::string& header, const std::string& label);

  // --- Lifecycle
  void Awake() override;  // registers (or leaves, when another is registered) and initialises
  void Reflect(engine::Reflector&) override {}

 private:
  static void Initialize(engine::World& world);
};

}  // namespace game
