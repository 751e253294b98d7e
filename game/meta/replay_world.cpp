#include "game/meta/replay_world.h"

#include "engine/core/app_settings.h"
#include "engine/data/content.h"
#include "engine/render/renderer.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/storage/world_prefs.h"
#include "game/meta/replay_player.h"
#include "game/vehicle/autopilot.h"

namespace game {

ReplayWorld::ReplayWorld(std::uint64_t seed) : _world(seed) {}

std::unique_ptr<ReplayWorld> ReplayWorld::Start(const Replay& replay, engine::World& player,
                                                std::string& error) {
  std::unique_ptr<ReplayWorld> self(new ReplayWorld(replay.seed));
  engine::World& world = self->_world;
  world.log.SetEcho(false);  // its start-up lines are the player's again
  world.time.SetTimeScale(replay.timeScale);
  const engine::AppSettings& from = engine::AppSettingsOf(player);
  engine::AppSettings& settings = engine::AppSettingsOf(world);
  settings.version = from.version;
  settings.debugBuild = from.debugBuild;
  settings.headless = from.headless;
  settings.platform = from.platform;
  replay.RestoreSave(engine::PrefsOf(world));  // in memory: it cannot fail to be kept
  // The touches were recorded in the player's pixels: the same screen lays the canvas out the same.
  const engine::Renderer& screen = engine::RendererOf(player);
  engine::Renderer& renderer = engine::RendererOf(world);
  renderer.SetTarget(screen.targetFramebuffer(), screen.targetSize());
  // What is seen is part of what the race does (pieces out of sight are cleared away): a headless
  // session culls only for those who listen, and so must its replay.
  renderer.cullWithoutListeners = screen.cullWithoutListeners;
  renderer.neverDrawn = screen.neverDrawn;
  engine::PublisherSdkOf(world).Initialize();
  // The player's parsed files are the replay's too: read once, and held once.
  const engine::Content& content = engine::ContentOf(player);
  world.SetService(std::make_unique<engine::Content>(world, content.root())).ShareParsedFiles(content);
  try {
    engine::ContentOf(world).LoadScene(replay.scene.empty() ? "scenes/Race.scene.json" : replay.scene);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  auto& playback = world.CreateGameObject("ReplayPlayer").AddComponent<ReplayPlayer>();
  playback.replay = replay;
  self->_playback = &playback;
  if (replay.bot) {
    auto& pilot = world.CreateGameObject("Autopilot").AddComponent<Autopilot>();
    pilot.tapToStart = false;  // the recorded taps start the runs
    pilot.successRate = *replay.bot;
    pilot.maxRuns = -1;  // it is stepped no further than the recording goes
    pilot.buy = BuyPolicyNamed(replay.buy);
  }
  return self;
}

const Replay& ReplayWorld::replay() const {
  return _playback->replay;
}

double ReplayWorld::FrameTime(int frame) const {
  return replay().FrameTime(frame);
}

bool ReplayWorld::CanStep() const {
  return _world.frameCount() + 1 < replay().endFrame;
}

void ReplayWorld::Step() {
  _world.Frame(FrameTime(_world.frameCount() + 1));
}

bool ReplayWorld::over() {
  return engine::AppSettingsOf(_world).quitRequested || _world.frameCount() > replay().endFrame;
}

std::string ReplayWorld::LastError() const {
  const std::vector<engine::LogEntry>& lines = _world.log.Entries();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->level == engine::LogLevel::Error) return it->message;
  return {};
}

void ReplayWorld::Follow(const Replay& session, int liveFrame) {
  const auto takeNew = [](auto& copy, const auto& recorded) {
    if (copy.size() < recorded.size())
      copy.insert(copy.end(), recorded.begin() + static_cast<long>(copy.size()), recorded.end());
  };
  Replay& copy = _playback->replay;
  takeNew(copy.inputs, session.inputs);
  takeNew(copy.frameTimes, session.frameTimes);
  copy.endFrame = liveFrame;
}

}  // namespace game
