#pragma once
// LoadingScreen: a full-screen cover that fades in and out over
// `fadeDuration`. It starts opaque, so the first call with an effect is
// FadeOut. The graphics it fades are those under it that are active before
// its first frame; their colours stay, only their alpha changes.
#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/core/singleton.h"

namespace game {

class LoadingScreen final : public Singleton<LoadingScreen> {
 public:
  // --- Settings (content fields)
  float fadeDuration = 0.5f;  // seconds of a fade

  // --- Fading
  void FadeIn();           // to opaque, unless already faded in
  void FadeOut();          // to transparent, unless already faded out
  void SetAlpha(float a);  // every collected graphic
  bool FadedIn() const { return _fadedIn; }

  // --- Lifecycle
  void Start() override;  // collects the active graphics, all opaque
  void Reflect(engine::Reflector& r) override;

 private:
  void FadeTo(float from, float to);

  bool _fadedIn = true;
  std::vector<engine::Ref<engine::Graphic>> _graphics;
  engine::Tween _fade;
};

}  // namespace game
