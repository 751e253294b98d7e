/*
 * Adds up frame time and pays it out in whole periods, one command call each, until the total is
 * reached. Create must fill in the count, command and period before the first Update.
 */
#include "game/toolkit/multi_command_per_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace game {

MultiCommandPerFrame& MultiCommandPerFrame::Create(engine::World& world, MultiCommand command,
                                                   int numberOfCommand, float maxTotalDuration,
                                                   float maximumPeriod) {
  auto& helper = world.CreateGameObject("multi_command").AddComponent<MultiCommandPerFrame>();
  helper._totalCommandCount = std::max(numberOfCommand, 0);
  helper._command = std::move(command);
  // Ten calls in 1 s with a maximum period of 0.5 s give min(0.5, 0.1) = 0.1 s.
  helper._commandPeriod =
      numberOfCommand > 0 ? std::min(maximumPeriod, maxTotalDuration / static_cast<float>(numberOfCommand))
                          : maximumPeriod;
  return helper;
}

void MultiCommandPerFrame::Update() {
  if (IsDestroying()) return;
  remainderTimer += world().time.deltaTime();
  // A period of no time runs everything at once.
  const int due = _commandPeriod > 0.0f ? static_cast<int>(std::floor(remainderTimer / _commandPeriod))
                                        : _totalCommandCount - _commandCounter;
  if (due > 0) {
    for (int i = 0; i < due && _commandCounter < _totalCommandCount; ++i) {
      if (_command) _command(_commandCounter);
      ++_commandCounter;
    }
    // Keeps the unused time: 0.25 s at a period of 0.1 runs two calls and carries 0.05 over.
    remainderTimer -= static_cast<float>(due) * _commandPeriod;
  }
  // With a count of 0 this holds on the first update.
  if (_commandCounter == _totalCommandCount) {
    OnCommandsCompleted.Invoke();
    world().Destroy(gameObject());
  }
}

}  // namespace game
