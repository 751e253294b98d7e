// The end card's REPLAY in the shipped race: the film replays the run's crash
// in a world of its own and throws the driver exactly as far as the run did,
// whether that world followed the session or started on the tap, also for a
// later run and when watched again; following, it starts at once however many
// runs came before, and a second viewing starts at once too and shows the very
// same pictures; the side shot keeps the wall the car hit in view while the car
// reaches it and the driver flies out; uneven and stalling frames show as much of it as smooth ones; the
// player's save is byte for byte what it was before; a tap ends the film at once and leaves the card as it
// was; and there is no REPLAY before a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/content.h"
#include "engine/storage/prefs.h"
#include "game/core/game_manager.h"
#include "game/driver/driver_controller.h"
#include "game/game_types.h"
#include "game/meta/replay_recorder.h"
#include "game/meta/replay_theater.h"
#include "game/ui/level_end_ui_controller.h"
#include "game/vehicle/autopilot.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wall.h"
#include "tests/support/race_flow.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Auto-played runs on a save kept on disk, their session recorded, up to the last one's end card.
struct PlayedRun {
  const test_support::ScratchDir scratch{"replay-theater"};  // outlives the world, which holds its save
  const fs::path& dir = scratch.path;
  std::unique_ptr<engine::World> world;
  game::ReplayTheater* theater = nullptr;
  game::Autopilot* pilot = nullptr;
  float distanceFt = -1.0f;

  PlayedRun(std::uint64_t seed, float rate, int runs = 1, bool follow = true) {
    game::RegisterGameTypes();
    world = std::make_unique<engine::World>(seed);
    world->log.SetEcho(false);
    world->SetService(engine::Prefs::OpenFile(dir / "prefs.sqlite3", world->log));
    test_support::LoadRaceScene(*world);
    auto& recorder = world->CreateGameObject("ReplayRecorder").AddComponent<game::ReplayRecorder>();
    recorder.folder = dir / "replays";
    recorder.contentDir = engine::DefaultContentRoot();
    recorder.session.seed = seed;
    recorder.session.bot = rate;
    recorder.session.buy = "cheapest";
    pilot = &world->CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    pilot->successRate = rate;
    pilot->buy = game::BuyPolicy::Cheapest;
    theater = game::ReplayTheater::Instance(*world);
    theater->followsSession = follow;
    for (int run = 1; run < runs; ++run) {
      EXPECT_TRUE(RunUntil([this] { return theater->replayButton->activeInHierarchy(); }));
      EXPECT_TRUE(RunUntil([this] { return !theater->replayButton->activeInHierarchy(); }));
    }
    PlayOn();
  }
  // The next run, up to its end card, which then stays up.
  void PlayOn() {
    pilot->restartDelay = 1e6f;
    if (RunUntil([this] { return theater->replayButton->activeInHierarchy(); }))
      distanceFt = game::ReplayTheater::ThrowFt(*world);
  }

  void Frame(double seconds = 1.0 / 60.0) { world->Frame(seconds); }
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

// Plays the film to its end, its frames lasting `pace(i)` real seconds: the replayed throw it ended on,
// the frames it lasted and the replay's last frame it showed.
struct Film {
  float throwFt = -1.0f;
  int frames = 0;
  int lastShown = 0;
  std::vector<std::pair<int, float>> pictures;  // the replay's frame and throw before each of the player's
};
Film Watch(
    PlayedRun& run, const std::function<double(int)>& pace = [](int) { return 1.0 / 60.0; }) {
  Film film;
  run.theater->Play();
  EXPECT_TRUE(run.theater->IsPlaying());
  for (int i = 0; i < 7200 && run.theater->IsPlaying() && !run.theater->IsShowing(); ++i) run.Frame();
  EXPECT_TRUE(run.theater->IsShowing());
  for (; run.theater->IsPlaying() && film.frames < 7200; ++film.frames) {
    film.throwFt = run.theater->ReplayedDistanceFt();
    film.lastShown = run.theater->replay()->frame();
    film.pictures.emplace_back(film.lastShown, film.throwFt);
    run.Frame(pace(film.frames));
  }
  EXPECT_FALSE(run.theater->IsPlaying());
  return film;
}

TEST(ReplayTheater, ReplaysTheCrashToTheRunsDistanceAndLeavesTheSaveByteForByte) {
  struct Case {
    std::uint64_t seed;
    float rate;
    int runs;
    bool follow;
  };
  for (const Case c : {Case{1, 1.0f, 1, true}, Case{4, 0.5f, 1, true}, Case{9, 0.8f, 1, false},
                       Case{6, 0.7f, 3, true}, Case{7, 0.9f, 2, false}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", run " + std::to_string(c.runs) +
                 (c.follow ? ", followed" : ", started on the tap"));
    PlayedRun run(c.seed, c.rate, c.runs, c.follow);
    ASSERT_GT(run.distanceFt, 100.0f);
    ASSERT_TRUE(run.theater->CanPlay());
    const std::string before = run.Save();
    ASSERT_FALSE(before.empty());

    for (const char* time : {"first", "again"}) {
      SCOPED_TRACE(time);
      const Film film = Watch(run);
      EXPECT_EQ(film.throwFt, run.distanceFt);
      EXPECT_GT(film.frames, 4 * 30) << "the crash is shown slowed";
      EXPECT_EQ(run.Save(), before);
      EXPECT_EQ(run.world->log.ErrorCount(), 0);
      EXPECT_TRUE(run.theater->CanPlay()) << "it can be watched again";
    }
  }
}

TEST(ReplayTheater, FollowingTheSessionTheFilmStartsAtOnceHoweverManyRunsCameBefore) {
  for (const int runs : {1, 4}) {
    PlayedRun run(3, 0.8f, runs);
    ASSERT_TRUE(run.theater->CanPlay()) << runs << " runs";
    run.theater->Play();
    run.Frame();
    EXPECT_TRUE(run.theater->IsShowing()) << "the picture the frame after the tap, after " << runs << " runs";
  }
}

// The first viewing prepares the second's world while it is watched, whether the first followed the
// session or started on the tap; the second film then starts the frame after its tap, and every viewing
// shows the same film, picture for picture.
TEST(ReplayTheater, ASecondViewingStartsAtOnceWithTheWorldTheFirstPreparedAndShowsTheSameFilm) {
  for (const bool follow : {true, false}) {
    SCOPED_TRACE(follow ? "followed" : "started on the tap");
    PlayedRun run(5, 0.8f, 2, follow);
    ASSERT_TRUE(run.theater->CanPlay());
    run.theater->Play();
    ASSERT_TRUE(run.RunUntil([&] { return run.theater->IsShowing(); }));
    const int start = run.theater->replay()->frame();
    run.Frame();
    const game::ReplayWorld* encore = run.theater->encore();
    ASSERT_NE(encore, nullptr) << "the next viewing's world is there while the first is watched";
    run.theater->Skip();
    ASSERT_EQ(run.theater->replay(), encore) << "and takes the watched one's place";
    EXPECT_TRUE(run.RunUntil([&] { return encore->frame() == start; }))
        << "it waits at the film's first frame";
    run.theater->Play();
    run.Frame();
    EXPECT_TRUE(run.theater->IsShowing()) << "the picture the frame after the tap";
    run.theater->Skip();
    const Film first = Watch(run);
    const Film again = Watch(run);
    ASSERT_FALSE(first.pictures.empty());
    EXPECT_EQ(first.pictures.front().first, start);
    EXPECT_EQ(again.pictures, first.pictures);
    EXPECT_EQ(again.throwFt, run.distanceFt);
    EXPECT_EQ(run.world->log.ErrorCount(), 0);
  }
}

// The side shot stands by the wall the car hit: the wall is in its picture from before the car reaches
// it until the camera swings away, the car is in it as it hits, and so is the driver as it flies out.
TEST(ReplayTheater, TheSideShotKeepsTheWallInViewAsTheCarHitsItAndTheDriverFliesOut) {
  for (const std::uint64_t seed : {2, 11}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    PlayedRun run(seed, 0.9f, 2);
    ASSERT_TRUE(run.theater->CanPlay());
    run.theater->Play();
    run.Frame();
    ASSERT_TRUE(run.theater->IsShowing());
    game::ReplayWorld& replay = *run.theater->replay();
    engine::World& replayed = replay.world();
    const auto inView = [&](const glm::vec3& point) {
      const glm::vec3 at = run.theater->sideCamera()->WorldToViewportPoint(point);
      return at.z > 0.0f && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
    };
    // Until the crash: which walls still stood, and in which of its frames each was in the picture.
    const std::vector<game::Wall*> walls = replayed.FindAll<game::Wall>(true);
    std::vector<bool> standing;
    std::vector<std::vector<bool>> seenBefore;
    const game::Wall* hit = nullptr;
    int crashFrame = 0, wallSeen = 0, wallFrames = 0, driverSeen = 0;
    // Half a second of the replay after the crash: the camera swings away only after a second.
    for (; run.theater->IsShowing() && (crashFrame == 0 || replay.frame() < crashFrame + 30); run.Frame()) {
      ASSERT_NE(run.theater->sideCamera(), nullptr);
      if (game::GameManager::Instance(replayed)->ActiveStage() == game::RaceStage::Car) {
        standing.clear();
        seenBefore.emplace_back();
        for (const game::Wall* wall : walls) {
          standing.push_back(!wall->IsBroken());
          seenBefore.back().push_back(inView(wall->transform().position()));
        }
        continue;
      }
      if (!hit) {
        crashFrame = replay.frame();
        std::size_t index = 0;
        while (index < walls.size() && !(standing[index] && walls[index]->IsBroken())) ++index;
        ASSERT_LT(index, walls.size()) << "the car broke a wall as it crashed";
        hit = walls[index];
        EXPECT_TRUE(inView(game::VehicleController::Instance(replayed)->transform().position()))
            << "the car as it hits the wall";
        // The player's last 16 frames before the crash: four of the slowed replay's, the car's last metres.
        ASSERT_GT(seenBefore.size(), 16u);
        for (std::size_t i = seenBefore.size() - 16; i < seenBefore.size(); ++i)
          EXPECT_TRUE(seenBefore[i][index])
              << "the wall as the car comes up to it, " << seenBefore.size() - i << " frames before";
      }
      ++wallFrames;
      wallSeen += inView(hit->transform().position());
      driverSeen += inView(game::DriverController::ActiveDriver(replayed)->transform().position());
    }
    EXPECT_GT(wallFrames, 60);
    EXPECT_EQ(wallSeen, wallFrames) << "the wall stays in the picture";
    EXPECT_GT(driverSeen, 0) << "the driver flies out through the picture";
  }
}

TEST(ReplayTheater, AFilmWatchedThroughUnevenAndStallingFramesShowsAsMuchOfTheRunAsASmoothOne) {
  PlayedRun run(8, 0.9f);
  ASSERT_TRUE(run.theater->CanPlay());
  const Film smooth = Watch(run);
  const Film uneven = Watch(run, [](int i) { return i % 7 == 6 ? 0.4 : (1 + i % 3) / 60.0; });
  EXPECT_EQ(smooth.throwFt, run.distanceFt);
  EXPECT_EQ(uneven.throwFt, run.distanceFt);
  // Seen before each of the player's frames, which may step the film up to four.
  EXPECT_GE(uneven.lastShown + 4, smooth.lastShown) << "it ends on the replay's clock, not the window's";
  EXPECT_EQ(run.world->log.ErrorCount(), 0);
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
  test_support::LoadRaceScene(world);
  world.CreateGameObject("ReplayRecorder").AddComponent<game::ReplayRecorder>();
  game::ReplayTheater* theater = game::ReplayTheater::Instance(world);
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
  EXPECT_FALSE(theater->CanPlay());
  theater->Play();
  EXPECT_FALSE(theater->IsPlaying());
  EXPECT_FALSE(theater->replayButton->activeInHierarchy());
}

}  // namespace
