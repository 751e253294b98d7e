/*
 * Polls whether a video is available and keeps a set of images and an optional mask in the
 * opposite state. OnEnable initialises once and checks at once; Update counts frames towards the
 * next check. _isActive holds the state last applied, so the images are touched only on a change.
 */
#include "game/progression/rewarded_add_button_protector.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/ui/button.h"

namespace game {

void RewardedAddButtonProtector::OnEnable() {
  if (!_initilazed) Initialize();
  if (_initilazed) CheckRewardedAddLoaded();
}

void RewardedAddButtonProtector::Initialize() {
  auto* button = gameObject().GetComponentInParent<engine::Button>();
  if (useMask) {
    if (!button) {
      // Leaves _initilazed false, so OnEnable skips the check on an object that is going away.
      world().Destroy(gameObject());
      return;
    }
    engine::Mask& mask = button->gameObject().AddComponent<engine::Mask>();
    mask.SetEnabled(false);
    _ownerMask = &mask;
  }
  for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>()) {
    image->SetEnabled(false);
    _images.emplace_back(image);
  }
  _isActive = false;
  _tarvoAddManager = TarvoAdvManager::Request(world());
  _initilazed = true;
}

void RewardedAddButtonProtector::Update() {
  if (_fpsCounter >= checkPerFPS)
    CheckRewardedAddLoaded();
  else
    ++_fpsCounter;
}

void RewardedAddButtonProtector::CheckRewardedAddLoaded() {
  if (!_tarvoAddManager)
    _tarvoAddManager = TarvoAdvManager::Request(world());  // it may register after this woke
  const bool available = _tarvoAddManager && _tarvoAddManager->IsRewardedVideoAvailable();
  // The two flags are opposite when the overlay is right, so equality means it is out of date: no
  // video and a hidden overlay are both false, and ShowOverlay(true) runs.
  if (available == _isActive) ShowOverlay(!available);
  _fpsCounter = 0;
}

void RewardedAddButtonProtector::ShowOverlay(bool show) {
  for (const engine::Ref<engine::Image>& image : _images)
    if (image) image->SetEnabled(show);
  if (_ownerMask) _ownerMask->SetEnabled(show);
  _isActive = show;
}

void RewardedAddButtonProtector::Reflect(engine::Reflector& r) {
  r.Field("useMask", useMask);
  r.Method("CheckRewardedAddLoaded", &RewardedAddButtonProtector::CheckRewardedAddLoaded);
}

}  // namespace game
