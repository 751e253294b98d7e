#pragma once
// The shipped race HUD on a canvas beside the code-built car of the vehicle
// tests (three gears open). The HUD is placed before its first frame, so a
// test can change the tachometer's settings through `configure` before the
// dial is built.
#include <cmath>
#include <functional>

#include "engine/data/content.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "game/game_types.h"
#include "game/ui/gear_change_ui_feedback.h"
#include "game/ui/gear_up_down_ui.h"
#include "game/ui/nos_ui_controller.h"
#include "game/ui/race_count_down_ui.h"
#include "game/ui/rpm_ui_controller.h"
#include "tests/game/vehicle/car_scene.h"

namespace hud_test {

struct HudScene {
  vehicle_test::CarScene car;
  engine::GameObject* hud = nullptr;
  game::RPMUIController* rpm = nullptr;
  game::GearUpDownUI* arrows = nullptr;
  game::GearChangeUIFeedback* flash = nullptr;
  game::NosUIController* nos = nullptr;
  game::RaceCountDownUI* countdown = nullptr;

  explicit HudScene(const std::function<void(HudScene&)>& configure = {}) {
    game::RegisterGameTypes();
    engine::World& world = car.world;
    engine::Canvas& canvas = world.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
    engine::Content& content = engine::ContentOf(world);
    hud = content.Instantiate(content.Prefab("prefabs/ui/hud.prefab.json"), &canvas.gameObject());
    rpm = Find<game::RPMUIController>("Tachometer");
    arrows = Find<game::GearUpDownUI>("Tachometer/Dial/Gear Arrows");
    flash = Find<game::GearChangeUIFeedback>("Tachometer/Dial/Flash");
    nos = Find<game::NosUIController>("Tachometer/Dial/NOS");
    countdown = Find<game::RaceCountDownUI>("Countdown");
    if (configure) configure(*this);
    Frame();  // the HUD initialises and shows itself
    for (const engine::LogEntry& entry : world.log.Entries())
      if (entry.level == engine::LogLevel::Error) ADD_FAILURE() << entry.tag << ": " << entry.message;
  }

  template <class T>
  T* Find(const char* path) const {
    engine::Transform* t = hud->transform().Find(path);
    T* component = t ? t->gameObject().GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return component;
  }
  void Frame(double dt = 1.0 / 60.0) { car.Frame(dt); }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  engine::TweenSystem& tweens() { return engine::TweensOf(car.world); }
};

// A rotation about the view axis in (-180, 180].
inline float ZAngle(const engine::Transform& t) {
  float z = std::fmod(t.localEulerAngles().z, 360.0f);
  if (z > 180.0f) z -= 360.0f;
  if (z <= -180.0f) z += 360.0f;
  return z;
}

}  // namespace hud_test
