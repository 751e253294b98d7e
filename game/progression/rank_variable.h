#pragma once
// RankVariable<T>: hands the value for a rank's current level to listeners
// set in the scene (a colour, a number, a text, a position), before its first
// frame and after every level-up of any rank (the shared event carries the
// level number). A variable whose guid names no rank, or whose value count is
// not the rank's number of levels, stays inert.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/reflector.h"
#include "engine/data/scene_event.h"
#include "game/progression/rank_controller.h"

namespace game {

template <class T>
class RankVariable : public engine::Component {
 public:
  std::string guid;                // the rank that drives this variable
  engine::SceneEvent setterEvent;  // receives the value for the level
  std::vector<T> _levelValues;     // one value per rank level

  void Reflect(engine::Reflector& r) override {
    r.Field("guid", guid);
    r.Field("setterEvent", setterEvent);
    r.Field("_levelValues", _levelValues);
  }

  // The value for `level`, or T's default beyond the configured values.
  T GetLevelVariable(int level) const {
    return level >= 0 && level < static_cast<int>(_levelValues.size()) ? _levelValues[level] : T{};
  }
  void LevelChanged(int level) {
    if (setterEvent.HasCalls()) setterEvent.InvokeWithValue(GetLevelVariable(level));
  }

  void Start() override {
    RankController* controller = RankController::Instance(world());
    if (!controller) return;
    Rank* rank = controller->FindByGuid(guid);
    if (!rank) return;
    if (rank->NumberOfLevels() != static_cast<int>(_levelValues.size())) return;
    LevelChanged(rank->level());
    if (TarvoCallbackInt* event = rank->onLevelChanged())
      Listen(*event, [this](int level) { LevelChanged(level); });
  }
};

class RankFloat final : public RankVariable<float> {};
class RankInteger final : public RankVariable<int> {};
class RankString final : public RankVariable<std::string> {};
class RankVector final : public RankVariable<glm::vec3> {};
class RankGear final : public RankVariable<float> {
 public:
  std::vector<int> gearChangeLevels;  // kept for the designers; nothing reads it
  void Reflect(engine::Reflector& r) override {
    RankVariable::Reflect(r);
    r.Field("gearChangeLevels", gearChangeLevels);
  }
};

}  // namespace game
