#pragma once
// Screenshots: the picture of the last frame drawn, saved as a PNG.
//
// The window takes a requested shot right after the frame is drawn and before
// it is shown; headless runs take it from their offscreen target. Everything
// drawn into the frame is in it: the world, the passes, the canvas.
#include <algorithm>
#include <filesystem>

namespace engine {

class World;

struct ScreenshotRequest {
  std::filesystem::path path;  // the PNG to write; folders are made as needed
  int frame = -1;   // taken after the frame that makes World::frameCount this; -1: the run's last frame
  int width = 540;  // pixels of the image; the frame is scaled when its size differs
  int height = 960;

  // Whether it is time, right after a frame: its frame has come, or this frame is the run's last.
  bool IsDue(int frameCount, bool lastFrame) const {
    return lastFrame || (frame >= 0 && frameCount >= frame);
  }
  // The frame it shows in a run of exactly `frames` frames.
  int FrameOfRun(int frames) const { return frame >= 0 && frame < frames ? std::max(frame, 1) : frames; }
};

// Saves the last frame the world's renderer drew as a `width` x `height` PNG.
// False (with a RENDER line) when nothing is drawn or the file cannot be written.
bool SaveScreenshot(World& world, const std::filesystem::path& png, int width, int height);

}  // namespace engine
