#pragma once
// CurtainController: two panels that cover the screen by meeting in the
// middle and uncover it by drawing apart, as a transition. Every scene starts
// behind closed curtains that open a moment later; other transitions call
// CloseCurtain and OpenCurtain with a callback for when the move is done.
//
// A panel is closed when its width is half the canvas width and open at width
// 0; only the width changes. Each panel is anchored to its own screen edge
// (both x anchors on that edge, pivot on it), so its width is its sizeDelta.x
// and it grows towards the middle. The panels stay active at width 0.
//
// Each operation switches the state at once, so an animated close already
// counts as closed for the next call; a call that finds the curtains in the
// state it asks for only runs its callback.
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/singleton.h"

namespace game {

class UIManager;

class CurtainController final : public Singleton<CurtainController> {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::RectTransform> leftCurtain;   // anchored to the left screen edge
  engine::Ref<engine::RectTransform> rightCurtain;  // anchored to the right screen edge
  float curtainAnimDuration = 0.5f;                 // seconds of an animated close or open
  float openDelayAtStart = 0.25f;                   // seconds the scene stays behind closed curtains

  // --- Transitions (a one-shot completion call; it may be empty)
  using Callback = std::function<void()>;
  void CloseCurtainDirectly();                       // closed at once, no animation
  void CloseCurtain(Callback callback);              // animated close, then the callback
  void OpenCurtain(Callback callback, float delay);  // animated open after `delay` seconds, then the callback

  // --- State
  bool CurtainsOpened() const { return _curtainsOpened; }          // open, or being opened
  float GetCanvasWidth() const;                                    // canvas units; 0 without a UIManager
  static void setWidth(engine::RectTransform& rect, float width);  // horizontal size; the height stays

  // --- Lifecycle
  void Start() override;  // closed at once, then opened after openDelayAtStart
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine StartUp();
  // Both panels from their width to `to`; the left panel's completion runs the callback.
  void Animate(float to, float delay, Callback callback);

  bool _curtainsOpened = true;
  engine::Ref<UIManager> _uiManager;  // its canvas gives the width
  engine::Tween _leftTween;
  engine::Tween _rightTween;
};

}  // namespace game
