/*
 * Records a camera by rendering it twice per picture, on black and on white, and merging the pair
 * into an RGBA PNG. Awake prepares the cameras, the folder and the frame rate, then joins the
 * player loop. From there LateUpdate raises _captureDue, and OnRender clears it and takes the
 * picture once the frame is drawn. When _videoFrame reaches framesToCapture, Capture sets _done
 * and the next LateUpdate quits.
 */
#include "game/toolkit/transparent_background_shooter.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/app_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"

namespace game {

std::vector<std::uint8_t> TransparentFromPair(std::span<const std::uint8_t> black,
                                              std::span<const std::uint8_t> white) {
  // The shorter input sets the size, and leftover bytes that do not fill a pixel are ignored.
  const std::size_t pixels = std::min(black.size(), white.size()) / 3;
  std::vector<std::uint8_t> rgba(pixels * 4, 0);
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* b = &black[i * 3];
    // Covered by alpha, the pixel shows alpha x colour on black and that plus (1 - alpha) on white,
    // so the difference is what shows through. Red alone decides; a rendering that came out
    // brighter on black than on white (never in theory) counts as opaque.
    const int alpha = std::clamp(255 + b[0] - white[i * 3], 0, 255);
    // Leaves the pixel at the zeros it was filled with, and keeps the division below from dividing
    // by 0.
    if (alpha == 0) continue;
    std::uint8_t* out = &rgba[i * 4];
    // Red 100 on black and 155 on white give alpha 200, and (100 * 255 + 100) / 200 = 128. Adding
    // half of alpha rounds to nearest; the cap is needed because green or blue can exceed an alpha
    // taken from red.
    for (int c = 0; c < 3; ++c)
      out[c] = static_cast<std::uint8_t>(std::min(255, (b[c] * 255 + alpha / 2) / alpha));
    out[3] = static_cast<std::uint8_t>(alpha);
  }
  return rgba;
}

std::filesystem::path MakeFreshFolder(const std::filesystem::path& base, std::string& error) {
  // Ends only by returning: the first free name is either made or reported as an error. Later
  // names are not tried after a failure, which would otherwise loop forever on an unwritable
  // place.
  for (int n = 0;; ++n) {
    std::filesystem::path folder = base;
    if (n > 0) folder += std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(folder, ec)) continue;
    if (std::filesystem::create_directories(folder, ec)) return folder;
    // create_directories can return false without an error code, for example when the folder
    // appeared after the check, hence the fallback text.
    error = ec ? ec.message() : "it cannot be made";
    return {};
  }
}

void TransparentBackgroundShooter::Reflect(engine::Reflector& r) {
  r.Field("folderBaseName", folderBaseName);
  r.Field("frameRate", frameRate);
  r.Field("framesToCapture", framesToCapture);
  // Checked only when reading content, so writing never alters the value. A rate below 1 is
  // reported and replaced by the default.
  if (r.mode() == engine::Reflector::Mode::Read && frameRate < 1) {
    r.Error("frameRate: " + std::to_string(frameRate) + " is below 1");
    frameRate = 24;
  }
}

void TransparentBackgroundShooter::Awake() {
  _mainCam = GetComponent<engine::Camera>();
  if (!_mainCam) return Fail("it is not on a camera's object");
  _whiteCam = &MakeBackgroundCamera("White Background Camera", {1.0f, 1.0f, 1.0f, 1.0f});
  _blackCam = &MakeBackgroundCamera("Black Background Camera", {0.0f, 0.0f, 0.0f, 1.0f});
  std::string error;
  _folderName = MakeFreshFolder(folderBaseName, error);
  if (_folderName.empty()) return Fail("cannot make the folder " + folderBaseName + ": " + error);
  engine::AppSettingsOf(world()).captureFrameRate = frameRate;
  engine::RendererOf(world());  // the renderer draws first: the picture is taken after it
  world().AddSystem(*this);
  // Halved because file numbers step by 2: 24 is announced as 12 frames.
  world().log.Info("RECORD", "recording " + std::to_string(framesToCapture / 2) + " frames at " +
                                 std::to_string(frameRate) + " per second of game time into " +
                                 _folderName.string());
}

void TransparentBackgroundShooter::OnDestroy() {
  if (_whiteCam) world().RemoveSystem(*this);
}

engine::Camera& TransparentBackgroundShooter::MakeBackgroundCamera(const char* name,
                                                                   engine::Color background) {
  // A child at no offset: it keeps the recorded camera's place wherever that goes.
  engine::GameObject& go = world().CreateGameObject(name, &gameObject());
  engine::Camera& camera = go.AddComponent<engine::Camera>();
  // The settings are copied once, here; a later change to the recorded camera's view is not
  // followed, while its movement is.
  camera.fieldOfView = _mainCam->fieldOfView;
  camera.nearClipPlane = _mainCam->nearClipPlane;
  camera.farClipPlane = _mainCam->farClipPlane;
  camera.depth = _mainCam->depth;
  camera.cullingMask = _mainCam->cullingMask;
  camera.clearFlags = engine::CameraClearFlags::SolidColor;
  camera.backgroundColor = background;
  camera.SetEnabled(false);  // drawn only for the pictures, never in the frame
  return camera;
}

void TransparentBackgroundShooter::LateUpdate() {
  if (_done) {
    engine::AppSettingsOf(world()).Quit();
    return;
  }
  _captureDue = _whiteCam && !_folderName.empty();
}

void TransparentBackgroundShooter::OnRender() {
  // The flag allows at most one picture per LateUpdate, however often rendering is called.
  if (!_captureDue) return;
  _captureDue = false;
  Capture();
}

void TransparentBackgroundShooter::Capture() {
  // With 24, pictures are taken at 0, 2 and so on to 22, and the call at 24 only finishes. A count
  // of 0 or less finishes without any picture.
  if (_videoFrame >= framesToCapture) {
    _done = true;
    return;
  }
  engine::Renderer& renderer = engine::RendererOf(world());
  if (!renderer.drawing()) return Fail("nothing is drawn (no window or offscreen target)");
  // Each rendering is read back before the next one starts, as both are read from the same target.
  renderer.RenderCamera(*_blackCam);
  const std::vector<std::uint8_t> black = engine::ReadTargetRgb(world());
  renderer.RenderCamera(*_whiteCam);
  const std::vector<std::uint8_t> white = engine::ReadTargetRgb(world());
  char file[32];
  std::snprintf(file, sizeof file, "%04d shot.png", _videoFrame);
  const std::filesystem::path png = _folderName / file;
  const engine::FileResult written =
      engine::WritePng(png, renderer.targetSize(), 4, TransparentFromPair(black, white));
  if (!written.ok) return Fail("cannot write " + png.string() + ": " + written.error);
  // Advanced only after a successful write, so videoFrame() never counts a picture that failed.
  _videoFrame += 2;
}

// Callers use it as `return Fail(...)`, so nothing after the failed step runs.
void TransparentBackgroundShooter::Fail(const std::string& why) {
  LogError("RECORD", "no recording: " + why);
  _done = true;
  engine::AppSettingsOf(world()).Quit(1);
}

}  // namespace game
