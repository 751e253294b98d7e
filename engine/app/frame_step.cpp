#include "engine/app/frame_step.h"

#include "engine/core/app_settings.h"
#include "engine/core/world.h"

namespace engine {

FrameStep::FrameStep(World& world, std::optional<int> frames, std::optional<ScreenshotRequest> screenshot,
                     std::optional<double> fixedFrameTime)
    : _world(world), _frames(frames), _screenshot(std::move(screenshot)), _fixedFrameTime(fixedFrameTime) {}

FrameStep::~FrameStep() {
  if (_screenshot)
    _world.log.Warning("RENDER",
                       "the run ended before the screenshot " + _screenshot->path.string() + " was due");
}

bool FrameStep::done() const {
  return (_frames && _ran >= *_frames) || AppSettingsOf(_world).quitRequested;
}

bool FrameStep::Step(double realSeconds) {
  const int captureRate = AppSettingsOf(_world).captureFrameRate;
  _world.Frame(captureRate > 0 ? 1.0 / captureRate : _fixedFrameTime.value_or(realSeconds));
  ++_ran;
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
