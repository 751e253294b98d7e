// The end of a run and the restart on the shipped race, frame by frame: the
// end card shows this run's distance in the frame it appears, it is never
// drawn together with the start screen, and the world stays covered after a
// restart until the car stands at the fresh start and the camera films it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/app_settings.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/level_manager.h"
#include "game/driver/distance_counter.h"
#include "game/driver/distance_labels.h"
#include "game/driver/driver_controller.h"
#include "game/game_types.h"
#include "game/ui/level_end_ui_controller.h"
#include "game/ui/level_start_ui_controller.h"
#include "game/ui/restart_cover.h"
#include "game/vehicle/autopilot.h"
#include "game/vehicle/vehicle_controller.h"
#include "tests/support/race_flow.h"

namespace {

TEST(LevelEndUIController, TheCardOpensOnThisRunAndARestartShowsTheWorldOnlyWithTheCarAtTheStart) {
  game::RegisterGameTypes();
  engine::World world(1);
  world.log.SetEcho(false);
  test_support::LoadRaceScene(world);
  auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
  pilot.maxRuns = 3;
  pilot.buy = game::BuyPolicy::Cheapest;  // a fresh save's tutorial holds the second start for a gear level
  game::GameController& session = *game::GameController::Instance(world);
  std::vector<game::LevelEndUIController*> cards = world.FindAll<game::LevelEndUIController>(true);
  std::vector<game::LevelStartUIController*> starts = world.FindAll<game::LevelStartUIController>(true);
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_EQ(starts.size(), 1u);
  engine::GameObject& failPanel = cards[0]->levelFailPanel->gameObject();
  auto* cardDistance = failPanel.GetComponentInChildren<game::DistanceCounter>(true);
  ASSERT_NE(cardDistance, nullptr);
  const auto* cardText = cardDistance->GetComponent<engine::Text>();
  ASSERT_NE(cardText, nullptr);
  const auto* cover = world.FindFirstActive<game::RestartCover>();
  ASSERT_NE(cover, nullptr);
  const auto* coverImage = cover->GetComponent<engine::Graphic>();

  bool lostThisFrame = false;
  bool restarting = false;  // from a restart to the next game start
  session.OnGameLost.Add([&] { lostThisFrame = true; });
  session.OnGameRestarted.Add([&] { restarting = true; });
  session.OnGameStarted.Add([&] { restarting = false; });

  std::vector<std::string> cardFirstFrames, runDistances;
  int uncoveredFrames = 0;
  for (int frame = 0; frame < 60 * 90 && !engine::AppSettingsOf(world).quitRequested; ++frame) {
    world.Frame(1.0 / 60.0);
    ASSERT_FALSE(failPanel.activeInHierarchy() && starts[0]->IsActive())
        << "the end card and the start screen drawn together in frame " << world.frameCount();
    if (lostThisFrame) {
      lostThisFrame = false;
      const game::DriverController* driver = game::DriverController::ActiveDriver(world);
      ASSERT_NE(driver, nullptr);
      cardFirstFrames.push_back(cardText->text());
      runDistances.push_back(game::CounterLabel(game::ShownFeet(world, driver->GetCumulativeDistance()),
                                                *game::ParseCounterFormat(cardDistance->counterFormat)) +
                             cardDistance->suffix);
    }
    if (restarting && coverImage->alpha() < 1.0f) {
      // Some of the world shows: only the car at the fresh start, filmed there.
      if (!cover->covering()) ++uncoveredFrames;
      const game::LevelController* level = game::LevelManager::Instance(world)->ActiveLevelController.get();
      ASSERT_NE(level, nullptr);
      const glm::vec3 start = level->carStartPoint();
      const glm::vec3 car = game::VehicleController::Instance(world)->transform().position();
      ASSERT_LT(glm::distance(car, start), 0.01f) << "the car shown where it crashed, frame " << frame;
      const glm::vec3 eye = engine::Camera::Main(world)->transform().position();
      ASSERT_LT(glm::distance(eye, start), 25.0f) << "the start screen films the crash site, frame " << frame;
    }
  }
  ASSERT_EQ(cardFirstFrames.size(), 3u);
  EXPECT_EQ(cardFirstFrames, runDistances) << "each card opens on its own run's distance";
  EXPECT_NE(runDistances[0], runDistances[1]) << "runs of equal distance would hide a stale card";
  EXPECT_GT(uncoveredFrames, 0) << "the cover never lifted";
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

}  // namespace
