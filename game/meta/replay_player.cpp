/*
 * Walks one recorded input list with three separate cursors: Update feeds the touches, LateUpdate
 * raises the focus changes and OnBought checks the purchases. Each cursor steps over the kinds the
 * others handle and does not go back, so the inputs must stand in frame order. The two feeding
 * cursors work a frame ahead: during frame 41 they hand out what was recorded for frame 42.
 */
#include "game/meta/replay_player.h"

#include "engine/core/app_events.h"
#include "engine/core/app_settings.h"
#include "engine/input/touch_input.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {

void ReplayPlayer::Start() {
  if (auto* upgrades = IncrementalParameterController::Instance(world()))
    Listen(upgrades->OnParamterUpgrade, [this](const std::string& name) { OnBought(name); });
}

void ReplayPlayer::Update() {
  // Queued now, applied by the next frame's input phase: the frame the touch arrived in.
  const int nextFrame = world().frameCount() + 1;
  engine::TouchInput& touch = engine::TouchInputOf(world());
  for (; _next < replay.inputs.size(); ++_next) {
    const ReplayInput& in = replay.inputs[_next];
    // Tested before the frame, so a purchase or focus change does not hold up the touches behind
    // it.
    if (in.kind != ReplayInput::Kind::Down && in.kind != ReplayInput::Kind::Up) continue;
    if (in.frame > nextFrame) break;
    if (in.kind == ReplayInput::Kind::Down)
      touch.PressDown(in.finger, in.position, in.secondsAgo);
    else
      touch.Release(in.finger, in.position, in.secondsAgo);
  }
  if (!replay.bot && world().frameCount() > replay.endFrame) engine::AppSettingsOf(world()).Quit();
}

void ReplayPlayer::LateUpdate() {
  const int nextFrame = world().frameCount() + 1;
  for (; _nextFocus < replay.inputs.size(); ++_nextFocus) {
    const ReplayInput& in = replay.inputs[_nextFocus];
    if (in.frame > nextFrame) break;
    if (in.kind == ReplayInput::Kind::Away || in.kind == ReplayInput::Kind::Back)
      engine::AppEventsOf(world()).OnFocusChanged.Invoke(in.kind == ReplayInput::Kind::Back);
  }
}

void ReplayPlayer::OnBought(const std::string& parameter) {
  if (world().frameCount() >= replay.endFrame) return;  // after its run: the next replay's purchases
  while (_nextBuy < replay.inputs.size() && replay.inputs[_nextBuy].kind != ReplayInput::Kind::Buy)
    ++_nextBuy;
  // A match needs the same name in the same frame. The cursor then moves past the entry, so two
  // purchases in one frame need two entries.
  if (_nextBuy < replay.inputs.size() && replay.inputs[_nextBuy].parameter == parameter &&
      replay.inputs[_nextBuy].frame == world().frameCount()) {
    ++_nextBuy;
    return;
  }
  world().log.Error("REPLAY", "the replay went its own way: " + parameter + " was bought at frame " +
                                  std::to_string(world().frameCount()) +
                                  ", which the recording does not have");
  engine::AppSettingsOf(world()).Quit(1);
}

}  // namespace game
