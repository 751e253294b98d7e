// The end card's REPLAY in the shipped race: the film replays the run's crash
// in a world of its own and throws the driver exactly as far as the run did;
// the player's save is byte for byte what it was before; a tap ends the film
// at once and leaves the card as it was; and there is no REPLAY before a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/data/content.h"
#include "engine/storage/prefs.h"
#include "game/game_types.h"
#include "game/meta/replay_recorder.h"
#include "game/meta/replay_theater.h"
#include "game/ui/level_end_ui_controller.h"
#include "game/vehicle/autopilot.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One auto-played run on a save kept on disk, its session recorded, up to its end card.
struct PlayedRun {
  fs::path dir;
  std::unique_ptr<engine::World> world;
  game::ReplayTheater* theater = nullptr;
  float distanceFt = -1.0f;

  PlayedRun(std::uint64_t seed, float rate) {
    std::string name = (fs::temp_directory_path() / "replay-theater-XXXXXX").string();
    dir = mkdtemp(name.data());
    game::RegisterGameTypes();
    world = std::make_unique<engine::World>(seed);
    world->log.SetEcho(false);
    world->SetService(engine::Prefs::OpenFile(dir / "prefs.sqlite3", world->log));
    world->SetService(std::make_unique<engine::Content>(*world, engine::DefaultContentRoot()));
    engine::ContentOf(*world).LoadScene("scenes/Race.scene.json");
    auto& recorder = world->CreateGameObject("ReplayRecorder").AddComponent<game::ReplayRecorder>();
    recorder.folder = dir / "replays";
    recorder.contentDir = engine::DefaultContentRoot();
    recorder.session.seed = seed;
    recorder.session.bot = rate;
    recorder.session.buy = "cheapest";
    auto& pilot = world->CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    pilot.successRate = rate;
    pilot.maxRuns = 1;
    pilot.buy = game::BuyPolicy::Cheapest;
    pilot.restartDelay = 1e6f;  // the card stays up
    theater = game::ReplayTheater::Instance(*world);
    if (RunUntil([this] { return theater->replayButton->activeInHierarchy(); }))
      distanceFt = game::ReplayTheater::ThrowFt(*world);
  }
  ~PlayedRun() {
    world.reset();
    fs::remove_all(dir);
  }
  void Frame() { world->Frame(1.0 / 60.0); }
  // Frames until `done` (or two minutes of them); false when it never came.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 7200; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // The save as it lies on disk: the database and its journal.
  std::string Save() const { return Bytes(dir / "prefs.sqlite3") + Bytes(dir / "prefs.sqlite3-wal"); }
};

TEST(ReplayTheater, ReplaysTheCrashToTheRunsDistanceAndLeavesTheSaveByteForByte) {
  struct Case {
    std::uint64_t seed;
    float rate;
  };
  for (const Case c : {Case{1, 1.0f}, Case{4, 0.5f}, Case{9, 0.8f}}) {
    PlayedRun run(c.seed, c.rate);
    ASSERT_GT(run.distanceFt, 100.0f) << "seed " << c.seed;
    ASSERT_TRUE(run.theater->CanPlay()) << "seed " << c.seed;
    const std::string before = run.Save();
    ASSERT_FALSE(before.empty());

    run.theater->Play();
    ASSERT_TRUE(run.theater->IsPlaying());
    EXPECT_TRUE(run.RunUntil([&] { return run.theater->IsShowing(); })) << "seed " << c.seed;
    float replayed = -1.0f;
    int filmFrames = 0;
    EXPECT_TRUE(run.RunUntil([&] {
      if (!run.theater->IsPlaying()) return true;
      replayed = run.theater->ReplayedDistanceFt();
      ++filmFrames;
      return false;
    })) << "seed "
        << c.seed;
    EXPECT_EQ(replayed, run.distanceFt) << "seed " << c.seed;
    EXPECT_GT(filmFrames, 4 * 30) << "the crash is shown slowed";
    EXPECT_EQ(run.Save(), before) << "seed " << c.seed;
    EXPECT_EQ(run.world->log.ErrorCount(), 0);
    EXPECT_TRUE(run.theater->CanPlay()) << "it can be watched again";
  }
}

TEST(ReplayTheater, ATapSkipsBackToTheCardAtOnceWhileItRunsUnseenOrShows) {
  PlayedRun run(2, 0.9f);
  ASSERT_TRUE(run.theater->CanPlay());
  const game::LevelEndUIController* card = run.world->FindFirstActive<game::LevelEndUIController>();
  ASSERT_NE(card, nullptr);
  for (const bool showing : {false, true}) {
    run.theater->Play();
    ASSERT_TRUE(run.theater->skipButton->activeInHierarchy());
    if (showing) {
      ASSERT_TRUE(run.RunUntil([&] { return run.theater->IsShowing(); }));
    }
    run.theater->Skip();
    EXPECT_FALSE(run.theater->IsPlaying()) << (showing ? "showing" : "unseen");
    EXPECT_FALSE(run.theater->skipButton->activeInHierarchy());
    run.Frame();
    EXPECT_TRUE(card->levelFailPanel->gameObject().activeInHierarchy()) << "the card is still up";
    EXPECT_TRUE(run.theater->replayButton->activeInHierarchy());
  }
}

TEST(ReplayTheater, OffersNoReplayBeforeTheRunHasCrashed) {
  game::RegisterGameTypes();
  engine::World world(3);
  world.log.SetEcho(false);
  world.SetService(std::make_unique<engine::Content>(world, engine::DefaultContentRoot()));
  engine::ContentOf(world).LoadScene("scenes/Race.scene.json");
  world.CreateGameObject("ReplayRecorder").AddComponent<game::ReplayRecorder>();
  game::ReplayTheater* theater = game::ReplayTheater::Instance(world);
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
  EXPECT_FALSE(theater->CanPlay());
  theater->Play();
  EXPECT_FALSE(theater->IsPlaying());
  EXPECT_FALSE(theater->replayButton->activeInHierarchy());
}

}  // namespace
