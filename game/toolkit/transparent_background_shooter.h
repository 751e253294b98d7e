#pragma once
// TransparentBackgroundShooter: records what a camera sees as PNG frames with
// a transparent background, for store art and trailers. Put it on the
// camera's object (or run `dragrace --record DIR`).
//
// When created it fixes the game's capture frame rate to `frameRate`, so game
// time advances by exactly 1 / frameRate per frame however long drawing
// takes, and makes the first free folder of `folderBaseName`,
// `folderBaseName`1, `folderBaseName`2... After each frame is drawn it renders
// the camera once more on white and once on black: where nothing covers the
// background the two differ fully, where something opaque does they agree,
// and the difference of the red channels gives the coverage (alpha); the
// colour is the black rendering divided by it. Each picture is written as
// "<folder>/<frame, 4 digits> shot.png"; the frame number steps by 2, so
// `framesToCapture` 24 writes 12 pictures, 0000 to 0022. Once they are
// written the game quits.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/camera.h"

namespace game {

// The picture over a transparent background from the same frame rendered on black and on white
// (8-bit RGB each, the same size): 8-bit RGBA.
std::vector<std::uint8_t> TransparentFromPair(std::span<const std::uint8_t> black,
                                              std::span<const std::uint8_t> white);

// The first of base, base1, base2... that does not exist yet, made as a folder; empty when none can be made.
std::filesystem::path MakeFreshFolder(const std::filesystem::path& base, std::string& error);

class TransparentBackgroundShooter final : public engine::Component, private engine::WorldSystem {
 public:
  // --- Content
  std::string folderBaseName =
      "Screenshots";         // "A folder will be created with this base name in your project root"
  int frameRate = 24;        // "How many frames should be captured per second of game time"
  int framesToCapture = 24;  // "How many frames should be captured before quitting"

  // --- State
  const std::filesystem::path& folderName() const { return _folderName; }  // the folder made
  int videoFrame() const { return _videoFrame; }                           // also the next file's number
  bool done() const { return _done; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;       // the white and black cameras, the folder, the frame rate
  void LateUpdate() override;  // quits once done, else asks for this frame's picture
  void OnDestroy() override;   // leaves the player loop

 private:
  void OnRender() override;  // after the frame is drawn: the picture
  void Capture();
  engine::Camera& MakeBackgroundCamera(const char* name, engine::Color background);
  void Fail(const std::string& why);

  engine::Camera* _mainCam = nullptr;
  engine::Camera* _whiteCam = nullptr;
  engine::Camera* _blackCam = nullptr;
  std::filesystem::path _folderName;
  int _videoFrame = 0;
  bool _done = false;
  bool _captureDue = false;
};

}  // namespace game
