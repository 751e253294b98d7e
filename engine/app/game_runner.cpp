#include "engine/app/game_runner.h"

#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/app/startup_clock.h"
#include "engine/app/window.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/app_events.h"
#include "engine/core/app_settings.h"
#include "engine/data/content.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/storage/prefs.h"

namespace engine {
namespace {

// Scenes named on the command line may be paths from the working folder or from the content folder.
std::string SceneFile(const AppOptions& options, const GameDefinition& game) {
  if (options.scene.empty()) return game.defaultScene;
  std::error_code ec;
  if (std::filesystem::exists(options.scene, ec)) return std::filesystem::absolute(options.scene, ec).string();
  return options.scene;
}

void RunHeadless(World& world, const AppOptions& options, std::optional<ScreenshotRequest> shot) {
  if (!shot) RendererOf(world).cullWithoutListeners = false;  // nothing is drawn: run as fast as possible
  const double frameTime = 1.0 / options.fps;
  // Auto-play with a number of runs goes on until the game asks to stop.
  const int frames = options.frames.value_or(options.runs ? std::numeric_limits<int>::max() : kDefaultHeadlessFrames);
  AppSettings& settings = AppSettingsOf(world);
  // Only the picture's frame is drawn: nobody reads the others, and drawing them
  // costs time and the GL driver's memory. A run that stops before that frame
  // draws the state it stopped in, for the picture.
  Renderer& renderer = RendererOf(world);
  RenderDevice* const device = renderer.device();
  const int drawnFrame = shot ? shot->FrameOfRun(frames) : 0;
  renderer.AttachDevice(nullptr);
  for (int i = 0; i < frames && !settings.quitRequested; ++i) {
    if (drawnFrame == i + 1) renderer.AttachDevice(device);
    world.Frame(frameTime);
    if (shot && shot->IsDue(world.frameCount(), i + 1 == frames || settings.quitRequested)) {
      if (device && !renderer.drawing()) {
        renderer.AttachDevice(device);
        renderer.OnRender();
      }
      SaveScreenshot(world, shot->path, shot->width, shot->height);
      shot.reset();
      renderer.AttachDevice(nullptr);
    }
  }
}

}  // namespace

int RunGame(const AppOptions& options, const GameDefinition& game) {
  World world(options.seed);
  world.time.SetTimeScale(options.timeScale);
  AppSettings& settings = AppSettingsOf(world);
  if (options.appVersion) settings.version = *options.appVersion;
  settings.debugBuild = options.debug;
  settings.headless = options.headless;
  world.SetService(Prefs::OpenFile(options.dataDir / "prefs.sqlite3", world.log));
  world.SetService(std::make_unique<Content>(world, options.contentDir));
  PublisherSdkOf(world).SetLogFile(options.dataDir / "events.jsonl");
  StartupTimeline& startup = world.Service<StartupTimeline>();
  startup.Mark("set-up");

  std::optional<ScreenshotRequest> shot;
  if (!options.screenshot.empty())
    shot = ScreenshotRequest{options.screenshot, options.screenshotFrame, options.windowSize.x, options.windowSize.y};
  std::unique_ptr<Window> window;
  if (!options.headless) {
    window = Window::Open(world, game.windowTitle, options.windowSize.x, options.windowSize.y);
    if (!window) return 1;
    window->PresentStartFrame(game.startColor);
  } else if (shot) {
    // Headless draws only for a picture; without a context it runs on and says so.
    window = Window::OpenOffscreen(world, options.windowSize.x, options.windowSize.y);
  }
  // The window opens its sound once the first frame is up, so the player does
  // not wait for the driver probe; until then the mix runs unheard, in step.
  // Headless runs are silent unless a driver is named (dummy, or disk to
  // capture the mix); probing the desktop's sound servers would only be noise.
  if (!options.headless)
    AppEventsOf(world).OnFirstFramePresented.Add([&world] { AudioOf(world).Open(AudioClock::Device); });
  else if (std::getenv("SDL_AUDIODRIVER"))
    AudioOf(world).Open(AudioClock::Game);
  try {
    ContentOf(world).LoadScene(SceneFile(options, game));
  } catch (const ContentError& e) {
    for (const ContentIssue& issue : e.issues()) std::cerr << "CONTENT: " << issue.ToString() << "\n";
    std::cerr << "dragrace: the content is broken; not starting.\n";
    return 1;
  }
  startup.Mark("scene");
  if (game.afterSceneLoaded && !game.afterSceneLoaded(world, options)) return 2;
  if (!options.headless)
    window->Run(options.frames, shot);
  else
    RunHeadless(world, options, shot);
  return 0;
}

}  // namespace engine
