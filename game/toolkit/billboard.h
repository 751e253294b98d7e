#pragma once
// Billboard: turns its object every frame so that its forward axis points at
// the camera (the main camera unless `main` is set), world up kept up.
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace game {

class Billboard final : public engine::Component {
 public:
  engine::Ref<engine::Camera> main;  // found when empty

  void Reflect(engine::Reflector& r) override;
  void Update() override;
};

}  // namespace game
