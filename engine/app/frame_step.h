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
// The frame's time comes from its FrameClock: a fixed frame time (a virtual
// clock: headless runs, or a window asked for one), so that a run repeats
// frame for frame whatever the machine's speed; or the loop's real clock, in
// whole milliseconds with the remainder carried to the next frame, so that a
// run played on it can be written down frame by frame and played again
// exactly (a replay). The frame times of such a recording come before
// everything else; after them a capture frame rate the game asks for
// (AppSettings::captureFrameRate) overrides the other two.
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/screenshot.h"

namespace engine {

class World;

struct FrameClock {
  std::optional<double> fixedFrameTime;  // seconds every frame lasts; none: the real clock
  std::vector<double> recorded;          // the seconds of the world's first frames, as recorded
};

class FrameStep {
 public:
  FrameStep(World& world, std::optional<int> frames, std::optional<ScreenshotRequest> screenshot,
            FrameClock clock = {});
  ~FrameStep();  // logs a screenshot that never came
  FrameStep(const FrameStep&) = delete;
  FrameStep& operator=(const FrameStep&) = delete;

  // --- Running
  // One frame of `realSeconds` on the real clock (else ignored); false when it was the run's last.
  bool Step(double realSeconds);
  bool done() const;  // the frame limit reached, or the game asked to quit
  int framesRun() const { return _ran; }
  bool screenshotPending() const { return _screenshot.has_value(); }
  // Runs just before the screenshot is taken (headless draws only the picture's frame).
  std::function<void()> beforeScreenshot;

 private:
  // This frame's seconds by the clock: whole milliseconds of the real one.
  double FrameTime(double realSeconds);

  World& _world;
  std::optional<int> _frames;
  std::optional<ScreenshotRequest> _screenshot;  // reset once taken
  FrameClock _clock;
  double _owedMilliseconds = 0.0;  // real time not yet given to a frame
  int _ran = 0;
};

}  // namespace engine
