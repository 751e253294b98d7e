#pragma once
// Objects that exist only in some builds (debug labels, test props):
//   DestroyOnDebug    before its first frame, in a debug build (`destroyOnDebug`)
//                     or inside an editor (`destroyOnEditor`; we have none)
//   DestroyOnAndroid  before its first frame, when the app runs on Android
//   DestroyOnRelease  when created, unless this is a debug build
// Each removes its own object. The build kind is the app's (AppSettings).
#include "engine/core/component.h"

namespace game {

class DestroyOnDebug final : public engine::Component {
 public:
  bool destroyOnEditor = true;
  bool destroyOnDebug = true;

  void Reflect(engine::Reflector& r) override;
  void Start() override;
};

class DestroyOnAndroid final : public engine::Component {
 public:
  void Start() override;
};

class DestroyOnRelease final : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
