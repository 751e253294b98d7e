#pragma once
// StoreEntryButton: the level-start screen's way into the store (on the
// button's object; its onClick opens the StoreScreen in content). It shows the
// driver's selected head as its icon, and its badge while the player can
// afford a head not yet owned (StoreController::CanAffordNewHead), swelling
// gently so the news is seen. Both follow the money and the store's unlocks
// and selections.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace game {

class StoreEntryButton final : public engine::Component {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::GameObject> badge;  // shown while a new head is affordable
  engine::Ref<engine::Image> icon;        // the selected head's portrait
  float badgePulseScale = 1.2f;           // scale the badge swells to
  float badgePulseTime = 0.5f;            // real seconds of one swell

  // --- Lifecycle
  void Start() override;  // first look, then follows the money and the store
  void Reflect(engine::Reflector& r) override;

  void Refresh();  // badge and icon as the store and the money stand now

 private:
  engine::Tween _pulse;
  bool _badgeShown = false;
};

}  // namespace game
