#pragma once
// Zone: how a shift (or the launch) is judged by where the needle stands.
#include <array>
#include <utility>

#include "engine/data/reflector.h"

namespace game {

enum class Zone { Right = 0, Wrong = 1, Neutral = 2 };  // green zone, red zone, anywhere else

// A zone as two fractions of a gear's speed range (0…1).
struct ZoneValue {
  float MinLimit = 0.0f;
  float MaxLimit = 0.0f;
  bool Contains(float n) const { return MinLimit < n && n < MaxLimit; }  // both ends excluded
  void Reflect(engine::Reflector& r) {
    r.Field("MinLimit", MinLimit);
    r.Field("MaxLimit", MaxLimit);
  }
};

// Where a gear's zones are drawn (the tachometer). Found as the first active one in the scene.
class ZoneDisplay {
 public:
  virtual ~ZoneDisplay() = default;
  virtual void ClearZones() = 0;
  virtual void CreateZone(float minLimit, float maxLimit, Zone zone) = 0;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Zone> {
  static constexpr std::array names{std::pair{game::Zone::Right, "Right"},
                                    std::pair{game::Zone::Wrong, "Wrong"},
                                    std::pair{game::Zone::Neutral, "Neutral"}};
};
