#pragma once
// FrameStep: one frame of a run, the same for every platform loop: the
// window's, the headless runner's and the browser's animation frame.
//
// Step advances the world by the frame's time, counts the frame against the
// run's limit and takes the requested screenshot when it is due (at its frame,
// or at the run's last frame at the latest). The run is over once the limit
// is reached or the game asked to quit (AppSettings::quitRequested). The loops
// keep only what is theirs: events, the clock, presenting and pacing.
//
// The frame's time is the loop's real clock, or with a fixed frame time (a
// virtual clock: headless runs, or a window asked for one) exactly that, so
// that a run repeats frame for frame whatever the machine's speed.
#include <functional>
#include <optional>

#include "engine/render/screenshot.h"

namespace engine {

class World;

class FrameStep {
 public:
  FrameStep(World& world, std::optional<int> frames, std::optional<ScreenshotRequest> screenshot,
            std::optional<double> fixedFrameTime = std::nullopt);
  ~FrameStep();  // logs a screenshot that never came
  FrameStep(const FrameStep&) = delete;
  FrameStep& operator=(const FrameStep&) = delete;

  // --- Running
  // One frame of `realSeconds` (ignored under a fixed frame time); false when it was the run's last.
  bool Step(double realSeconds);
  bool done() const;  // the frame limit reached, or the game asked to quit
  int framesRun() const { return _ran; }
  bool screenshotPending() const { return _screenshot.has_value(); }
  // Runs just before the screenshot is taken (headless draws only the picture's frame).
  std::function<void()> beforeScreenshot;

 private:
  World& _world;
  std::optional<int> _frames;
  std::optional<ScreenshotRequest> _screenshot;  // reset once taken
  std::optional<double> _fixedFrameTime;
  int _ran = 0;
};

}  // namespace engine
