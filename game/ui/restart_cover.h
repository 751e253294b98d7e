#pragma once
// RestartCover: hides the world for the few frames a restart takes to set
// the race up again. The restart swaps the screens at once, but the fresh
// level comes a frame later, the car is put back at the start a frame after
// that, and the cameras follow the car's body only from the next physics
// step: uncovered, the start screen would film the crash site, the new
// level's walls round the wrecked car and the road the car has just left.
//
// The cover is a full-screen Graphic under the start screen. It is opaque
// from the restart until the camera pivot stands on the car again at the
// start, then fades out over `fadeSeconds` of real time, so the start screen
// opens onto the car as the world comes up behind it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace game {

class RestartCover final : public engine::Component {
 public:
  // --- Settings (content fields)
  float fadeSeconds = 0.25f;  // real seconds of the fade once the view is ready

  // --- State
  bool covering() const { return _waiting; }  // opaque, waiting for the car and the camera

  // --- Lifecycle
  void Start() override;   // hidden; listens to the restarts
  void Update() override;  // waits for the car and the camera, then fades
  void Reflect(engine::Reflector& r) override;

 private:
  void Cover();
  bool ViewReady() const;

  engine::Ref<engine::Graphic> _graphic;
  float _opacity = 0.0f;  // the colour's alpha as the content sets it
  bool _waiting = false;
  bool _levelLoaded = false;  // the restart's fresh level has come
};

}  // namespace game
