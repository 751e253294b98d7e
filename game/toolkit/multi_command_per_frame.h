#pragma once
// MultiCommandPerFrame: spreads a number of calls of one command over game
// time, no slower than one per `maximumPeriod` and all within
// `maxTotalDuration`. A long frame runs several calls in a row and none is
// lost; the command gets the call's index (0, 1, ...). After the last call
// OnCommandsCompleted fires and the helper's own object goes.
//
//   MultiCommandPerFrame::Create(world, [&](int i) { SpawnCoin(i); }, 10, 1.0f, 0.5f);
#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/tarvo_callback.h"

namespace game {

using MultiCommand = std::function<void(int)>;

class MultiCommandPerFrame final : public engine::Component {
 public:
  // A new object "multi_command" running `numberOfCommand` calls of `command`.
  static MultiCommandPerFrame& Create(engine::World& world, MultiCommand command, int numberOfCommand,
                                      float maxTotalDuration, float maximumPeriod);

  TarvoCallback OnCommandsCompleted;
  float commandPeriod() const { return _commandPeriod; }  // game seconds between calls
  int commandCounter() const { return _commandCounter; }  // calls made so far

  void Update() override;

 private:
  float _commandPeriod = 0.0f;
  int _totalCommandCount = 0;
  MultiCommand _command;
  int _commandCounter = 0;
  float remainderTimer = 0.0f;
};

}  // namespace game
