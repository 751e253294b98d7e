#pragma once
// RaceStage: where the current run stands. GameManager owns the stage; almost
// every race component reads it each frame to decide what to do.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/data/enum_names.h"

namespace game {

enum class RaceStage : std::int32_t {
  Launch = 0,    // countdown before the start; the player revs for the launch
  Car = 1,       // the car is racing
  Driver = 2,    // the car has crashed; the driver is flying
  Finished = 3,  // the driver has come to rest; the run is over
};

}  // namespace game

template <>
struct engine::EnumNames<game::RaceStage> {
  static constexpr std::array names{
      std::pair{game::RaceStage::Launch, "Launch"}, std::pair{game::RaceStage::Car, "Car"},
      std::pair{game::RaceStage::Driver, "Driver"}, std::pair{game::RaceStage::Finished, "Finished"}};
};
