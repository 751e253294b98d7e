#pragma once
// ObjectInitializer: before its first frame, calls Initialize on every
// IObjectInit in its hierarchy, inactive objects included, so that parts a
// scene keeps hidden (a rank's other looks) are ready before they are shown.
#include "engine/core/component.h"

namespace game {

class ObjectInitializer final : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
