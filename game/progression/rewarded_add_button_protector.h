#pragma once
// RewardedAddButtonProtector: the cover over a button that is paid for by
// watching a rewarded video. It sits on an overlay object inside the button
// and polls the ad facade every `checkPerFPS` + 1 frames: while no video is
// loaded the overlay's images show (and, with `useMask`, a mask on the button
// clips them to it); once one is loaded they go.
//
// Initialisation, the first time it is enabled: the nearest button on this
// object or above it is found; with `useMask` and no button the overlay
// removes its own object. The images of this object and its active children
// are collected and switched off, then the first check runs. Without an ad
// facade in the scene no video is ever available.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "game/core/ad_facade.h"

namespace game {

class RewardedAddButtonProtector final : public engine::Component {
 public:
  // --- Configuration
  bool useMask = true;  // needs a button above, and clips the overlay to it with a mask it adds there
  static constexpr int checkPerFPS = 30;  // frames counted between availability checks

  // --- Use
  void Initialize();
  void CheckRewardedAddLoaded();  // shows or hides the overlay; restarts the frame count
  bool IsOverlayShown() const { return _isActive; }

  // --- Lifecycle
  void OnEnable() override;  // Initialize once, then a check
  void Update() override;    // the frame count
  void Reflect(engine::Reflector& r) override;

 private:
  void ShowOverlay(bool show);

  int _fpsCounter = 0;
  std::vector<engine::Ref<engine::Image>> _images;
  bool _initilazed = false;
  bool _isActive = false;  // overlay images currently shown
  engine::Ref<engine::Mask> _ownerMask;
  engine::Ref<TarvoAdvManager> _tarvoAddManager;
};

}  // namespace game
