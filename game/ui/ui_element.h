#pragma once
// UIElement: the base of every screen and HUD widget. It owns a list of canvas
// objects (`uiObjects`) that it shows and hides, and a list of nested elements
// (`subUIElements`) that follow it. Showing and hiding is immediate: objects
// are switched active or inactive; widgets that animate do so on top.
//
// Three states: not initialised (SetActive is ignored and `uiObjects` keep the
// state the scene stored), initialised and hidden, initialised and shown.
// Initialize moves from the first to the second, once: an override first calls
// the base Initialize, then subscribes to what drives it, and its own steps run
// again on every call, so each element is initialised in exactly one way:
//   - by the UIManager, when it is a direct child of the root canvas;
//   - by its parent element, when it is listed in the parent's subUIElements;
//   - by itself before its first frame, with `initOnStart`.
// Before its first frame an element initialises itself (initOnStart), then
// shows itself (activateOnStart). Subclasses hand Activate and Deactivate to
// events as handlers; both go through the virtual SetActive.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class GameController;
class LevelManager;
class UIManager;

class UIElement : public engine::Component {
 public:
  // --- Settings (content fields)
  // "UI Objects that will be activated or deactivated according to activation of the UI Element"
  std::vector<engine::Ref<engine::RectTransform>> uiObjects;
  std::vector<engine::Ref<UIElement>> subUIElements;  // initialised with this one; follow its activation
  bool initOnStart = false;                           // initialise itself before its first frame
  bool activateOnStart = false;                       // show itself before its first frame
  // "If true, when parent UI elements (if exists) is activate this UI element will be also activated
  // automatically."
  bool activateWithParent = true;

  // --- State
  bool IsInitialized() const { return isInitialized; }
  bool IsActive() const { return isActive; }  // the last SetActive on an initialised element

  // --- Protocol
  void Start() override;      // initOnStart -> Initialize; activateOnStart -> SetActive(true)
  virtual void Initialize();  // base steps once: cache singletons, own object active, nested, hide uiObjects
  virtual void Activate();    // SetActive(true)
  virtual void Deactivate();  // SetActive(false)
  virtual void SetActive(
      bool activate);  // nested first (showing only those activateWithParent), then uiObjects
  // Puts the tree into its stored start state (own object active, uiObjects inactive, nested likewise);
  // a hook for preparing a scene, never called while playing.
  virtual void PrepareForBuild();

  void Reflect(engine::Reflector& r) override;

 protected:
  // Cached by Initialize for subclasses (empty when the scene has none).
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<UIManager> _uiManager;
  engine::Ref<game::GameController> GameController;

  bool isInitialized = false;
  bool isActive = false;
};

}  // namespace game
