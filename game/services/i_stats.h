#pragma once
// IStats: a component that offers lines for the statistics overlay
// (StatsController). Implemented beside a Component, so the overlay finds it
// among the scene's components.
#include <string>

namespace game {

class IStats {
 public:
  virtual ~IStats() = default;
  virtual std::string GetStats() = 0;  // a block of lines, each ending in "\n"
};

}  // namespace game
