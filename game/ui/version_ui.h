#pragma once
// VersionUI: the label with the application's version ("v 1.2.0"), for
// telling builds apart on a tester's screen. Only a debug build (--debug)
// keeps it; elsewhere it removes its object after the first frame.
#include "engine/core/component.h"

namespace game {

class VersionUI final : public engine::Component {
 public:
  void Start() override;  // writes the version into the Text on this object; removed outside a debug build
};

}  // namespace game
