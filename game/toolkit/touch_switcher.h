#pragma once
// TouchSwitcher: touches as switches. When a finger goes down and the number
// of fingers on the screen (the new one included) matches a switcher's count,
// and every finger lies in its half of the screen, the switcher's object is
// flipped between active and inactive; events work the same way and raise a
// scene event instead. Switchers are handled before events, each list in order.
//
// A finger exactly on the middle column counts for both halves. The remote
// parameter `touchSwitchersEnabled` turned off removes the component before
// its first frame, so touches toggle nothing.
#include <array>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "engine/data/scene_event.h"
#include "engine/input/finger.h"

namespace game {

enum class ScreenAreas { All = 0, Right = 1, Left = 2 };

class TouchSwitcher final : public engine::Component {
 public:
  struct Switcher {
    int requiredTouchCount = 1;
    engine::Ref<engine::GameObject> switchObject;  // flipped between active and inactive
    ScreenAreas screenArea = ScreenAreas::All;
    void Reflect(engine::Reflector& r);
  };
  struct Event {
    int requiredTouchCount = 1;
    engine::SceneEvent touchEvent;
    ScreenAreas screenArea = ScreenAreas::All;
    void Reflect(engine::Reflector& r);
  };

  // --- Content
  std::vector<Switcher> switchers;
  std::vector<Event> events;

  // --- Use
  void OnFingerDown(const engine::Finger& finger);
  bool IsFingersInArea(ScreenAreas area) const;  // every finger down lies in `area`

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // removed when switchers are turned off; else listens to fingers going down
};

}  // namespace game

template <>
struct engine::EnumNames<game::ScreenAreas> {
  static constexpr std::array names{std::pair{game::ScreenAreas::All, "All"},
                                    std::pair{game::ScreenAreas::Right, "Right"},
                                    std::pair{game::ScreenAreas::Left, "Left"}};
};
