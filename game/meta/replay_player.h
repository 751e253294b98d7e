#pragma once
// ReplayPlayer: plays a replay's inputs back into the world. Each recorded
// touch is fed to the touch source the frame before the one it arrived in, so
// the input phase applies it exactly where it was; the app's focus going and
// coming back is raised at the end of the frame before the one it came
// before, as the window raises it between two frames; every upgrade bought is
// checked against the recording, and a purchase the recording does not have
// (the replay went its own way) stops the app with exit code 1. A person's
// replay ends (the app is asked to stop) the frame after its run ended; an
// auto-play replay ends when the autopilot has played its runs.
#include "engine/core/component.h"
#include "game/meta/replay_file.h"

namespace game {

class ReplayPlayer final : public engine::Component {
 public:
  Replay replay;  // set before the first frame

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  bool RunsWhilePaused() const override { return true; }  // the tap that resumes is fed through the pause

 private:
  void OnBought(const std::string& parameter);

  std::size_t _next = 0;       // the next touch to feed
  std::size_t _nextFocus = 0;  // the next focus change to raise
  std::size_t _nextBuy = 0;    // the next recorded purchase to meet
};

}  // namespace game
