/*
 * Fades a cover by driving one alpha value across the graphics collected in Start. A flag lets
 * FadeIn and FadeOut take effect only alternately, and both run through a single tween.
 */
#include "game/ui/loading_screen.h"

#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"

namespace game {

void LoadingScreen::Reflect(engine::Reflector& r) {
  r.Field("fadeDuration", fadeDuration);
  r.Method("FadeIn", &LoadingScreen::FadeIn);
  r.Method("FadeOut", &LoadingScreen::FadeOut);
}

void LoadingScreen::Start() {
  // Graphics added or activated later are not in this list and do not fade with the cover.
  _graphics.clear();
  for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(false))
    _graphics.emplace_back(graphic);
  SetAlpha(1.0f);
}

void LoadingScreen::SetAlpha(float a) {
  for (const engine::Ref<engine::Graphic>& graphic : _graphics)
    if (graphic) graphic->SetAlpha(a);
}

void LoadingScreen::FadeIn() {
  if (_fadedIn) return;
  SetAlpha(0.0f);
  FadeTo(0.0f, 1.0f);
  // Flips as the fade begins, not when it ends, so FadedIn tells the direction last asked for.
  _fadedIn = true;
}

void LoadingScreen::FadeOut() {
  if (!_fadedIn) return;
  SetAlpha(1.0f);
  FadeTo(1.0f, 0.0f);
  _fadedIn = false;
}

void LoadingScreen::FadeTo(float from, float to) {
  _fade.Kill();  // the newer fade decides
  _fade = engine::TweenFloat(
      world(), from, to, fadeDuration, [this](float a) { SetAlpha(a); }, id());
}

}  // namespace game
