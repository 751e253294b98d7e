#include "engine/app/game_runner.h"

#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/app/command_line.h"
#include "engine/app/frame_step.h"
#include "engine/app/startup_clock.h"
#include "engine/app/window.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/app_events.h"
#include "engine/core/app_settings.h"
#include "engine/data/content.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/storage/prefs.h"

namespace engine {
namespace {

// Scenes named on the command line may be paths from the working folder or from the content folder,
// or the bare file name of one of the content's scenes.
std::string SceneFile(const AppOptions& options, const GameDefinition& game) {
  if (options.scene.empty()) return game.DefaultScene();
  std::error_code ec;
  if (std::filesystem::exists(options.scene, ec))
    return std::filesystem::absolute(options.scene, ec).string();
  const std::filesystem::path inScenes = std::filesystem::path("scenes") / options.scene;
  if (!std::filesystem::path(options.scene).has_parent_path() &&
      std::filesystem::exists(std::filesystem::path(options.contentDir) / inScenes, ec))
    return inScenes.string();
  return options.scene;
}

void RunHeadless(World& world, const AppOptions& options, std::optional<ScreenshotRequest> shot) {
  if (!shot && !options.drawHeadless) {  // nothing is drawn: run as fast as possible
    RendererOf(world).cullWithoutListeners = false;
    RendererOf(world).neverDrawn = true;  // so no particle is simulated for nobody to see
  }
  // Auto-play with a number of runs goes on until the game asks to stop.
  const int frames =
      options.frames.value_or(options.untilQuit ? std::numeric_limits<int>::max() : kDefaultHeadlessFrames);
  // Only the picture's frame is drawn: nobody reads the others, and drawing them
  // costs time and the GL driver's memory. A run that stops before that frame
  // draws the state it stopped in, for the picture. A run asked to draw every
  // frame (a recording) keeps the device throughout.
  Renderer& renderer = RendererOf(world);
  RenderDevice* const device = renderer.device();
  const bool everyFrame = options.drawHeadless;
  const int drawnFrame = shot ? shot->FrameOfRun(frames) : 0;
  if (!everyFrame) renderer.AttachDevice(nullptr);
  FrameStep step(world, frames, std::move(shot),
                 {1.0 / options.fps.value_or(kDefaultHeadlessFps), options.frameTimes});
  step.beforeScreenshot = [&] {
    if (device && !renderer.drawing()) {
      renderer.AttachDevice(device);
      renderer.OnRender();
    }
  };
  while (!step.done()) {
    const bool drawn = step.screenshotPending() && step.framesRun() + 1 == drawnFrame;
    if (drawn) renderer.AttachDevice(device);
    step.Step(0.0);
    if (!everyFrame && !step.screenshotPending()) renderer.AttachDevice(nullptr);
  }
}

// One run's world and window. In the browser the frames come after RunGame
// has returned, so they live on the heap, where the page keeps them.
struct Session {
  explicit Session(std::uint64_t seed) : world(seed) {}
  World world;
  std::unique_ptr<Window> window;  // goes before the world
};

}  // namespace

int RunProgram(int argc, const char* const* argv, GameDefinition& game) {
  CommandLine line(game);
  game.RegisterTypes();
  if (std::optional<int> exitCode = line.Parse(argc, argv)) return *exitCode;
  if (std::optional<int> exitCode = game.BeforeRun(line.options())) return *exitCode;
  return RunGame(line.options(), game);
}

int RunGame(const AppOptions& options, GameDefinition& game) {
  auto session = std::make_unique<Session>(options.seed);
  World& world = session->world;
  world.time.SetTimeScale(options.timeScale);
  AppSettings& settings = AppSettingsOf(world);
  if (options.appVersion) settings.version = *options.appVersion;
  settings.debugBuild = options.debug;
  settings.headless = options.headless;
  world.SetService(Prefs::OpenFile(options.dataDir / "prefs.sqlite3", world.log));
  world.SetService(std::make_unique<Content>(world, options.contentDir));
  PublisherSdkOf(world).SetLogFile(options.dataDir / "events.jsonl");
  PublisherSdkOf(world).Initialize();  // nothing to wait for: the layer writes locally
  StartupTimeline& startup = world.Service<StartupTimeline>();
  startup.Mark("set-up");

  Screen& screen = ScreenOf(world);
  screen.safeTop = static_cast<float>(options.safeArea.x);
  screen.safeBottom = static_cast<float>(options.safeArea.y);
  std::optional<ScreenshotRequest> shot;
  if (!options.screenshot.empty())
    shot = ScreenshotRequest{options.screenshot, options.screenshotFrame, options.windowSize.x,
                             options.windowSize.y};
  std::unique_ptr<Window>& window = session->window;
  if (!options.headless) {
    window = Window::Open(world, game.WindowTitle(), options.windowSize.x, options.windowSize.y);
    if (!window) return 1;
    window->PresentStartFrame(game.StartColor());
  } else if (shot || options.drawHeadless) {
    // Headless draws only for pictures; without a context it runs on and says so.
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
  if (!game.AfterSceneLoaded(world)) return 2;
  if (options.headless) {
    RunHeadless(world, options, shot);
    return settings.exitCode;
  }
  window->Run(options.frames, shot,
              {options.fps ? std::optional(1.0 / *options.fps) : std::nullopt, options.frameTimes});
#ifdef __EMSCRIPTEN__
  session.release();  // the browser's animation frames run it from now on
#endif
  return settings.exitCode;
}

}  // namespace engine
