/*
 * Runs single frames for a platform loop: picks the frame's duration, advances the world, then
 * decides whether the run is over and whether the screenshot is due. The pending request doubles
 * as state: while it is set, the picture is still owed.
 */
#include "engine/app/frame_step.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app_settings.h"
#include "engine/core/world.h"

namespace engine {

FrameStep::FrameStep(World& world, std::optional<int> frames, std::optional<ScreenshotRequest> screenshot,
                     FrameClock clock)
    : _world(world), _frames(frames), _screenshot(std::move(screenshot)), _clock(std::move(clock)) {}

FrameStep::~FrameStep() {
  if (_screenshot)
    _world.log.Warning("RENDER",
                       "the run ended before the screenshot " + _screenshot->path.string() + " was due");
}

bool FrameStep::done() const {
  return (_frames && _ran >= *_frames) || AppSettingsOf(_world).quitRequested;
}

double FrameStep::FrameTime(double realSeconds) {
  // A recording is indexed by the world's frame, as its recorder noted it.
  if (const auto next = static_cast<std::size_t>(_world.frameCount()); next < _clock.recorded.size())
    return _clock.recorded[next];
  if (const int captureRate = AppSettingsOf(_world).captureFrameRate; captureRate > 0)
    return 1.0 / captureRate;
  if (_clock.fixedFrameTime) return *_clock.fixedFrameTime;
  // At 16.7 ms a frame, the first gets 16 ms and carries 0.7; the next owes 17.4, gets 17 and
  // carries 0.4. A negative reading counts as zero.
  const double owed = _owedMilliseconds + std::max(0.0, realSeconds) * 1000.0;
  const double whole = std::floor(owed);
  _owedMilliseconds = owed - whole;
  return whole / 1000.0;
}

bool FrameStep::Step(double realSeconds) {
  _world.Frame(FrameTime(realSeconds));
  ++_ran;
  // Taken after the frame, so a quit requested during it makes it the last.
  const bool last = done();
  if (_screenshot && _screenshot->IsDue(_world.frameCount(), last)) {
    if (beforeScreenshot) beforeScreenshot();
    if (!SaveScreenshot(_world, _screenshot->path, _screenshot->width, _screenshot->height))
      AppSettingsOf(_world).Quit(1);
    _screenshot.reset();
  }
  return !last;
}

}  // namespace engine
