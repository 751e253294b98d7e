// The game screens following the session: the level-start screen that a touch
// outside its buttons starts the game from, the in-game screen and the
// level-end screen with its panels.
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/level_end_ui_controller.h"
#include "game/ui/level_start_ui_controller.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/game/core/flow_scene.h"

namespace {

using game::InGameUIController;
using game::LevelEndUIController;
using game::LevelStartUIController;

// The session with one level, started by touch only, and a canvas holding the three screens. Each screen
// shows and hides one "Content" object; the start screen has an upgrade button and a decorative banner.
struct ScreensScene : flow_test::FlowScene {
  LevelStartUIController* start = nullptr;
  InGameUIController* inGame = nullptr;
  LevelEndUIController* end = nullptr;
  engine::RectTransform* failPanel = nullptr;
  engine::RectTransform* winPanel = nullptr;
  static inline const glm::vec2 kButton{0.0f, -600.0f};  // canvas units from the centre
  static inline const glm::vec2 kBanner{0.0f, 300.0f};

  ScreensScene() {
    WithLevels(1);
    Build([this](FlowScene&) {
      game->autoStart = false;
      engine::Canvas& canvas = ui_test::MakeCanvas(world);
      canvas.gameObject().AddComponent<game::UIManager>();
      start = &MakeScreen<LevelStartUIController>(canvas, "Level Start");
      engine::RectTransform& content = *start->uiObjects.front();
      ui_test::MakeButton(world, content, kButton, {300, 200}, "Upgrade");
      ui_test::MakeImage(world, content, kBanner, {600, 200}, "Banner").raycastTarget = true;
      inGame = &MakeScreen<InGameUIController>(canvas, "In Game");
      end = &MakeScreen<LevelEndUIController>(canvas, "Level End");
      failPanel = &ui_test::MakeRect(world, *end, {0, 0}, {800, 800}, "Fail Panel");
      winPanel = &ui_test::MakeRect(world, *end, {0, 0}, {800, 800}, "Win Panel");
      end->levelFailPanel = failPanel;
      end->levelWinPanel = winPanel;
    });
    Frames(2);  // every Start has run and the first level is spawned
  }

  template <class T>
  T& MakeScreen(engine::Canvas& canvas, const char* name) {
    T& screen = ui_test::MakeRect(world, canvas, {0, 0}, {1080, 1920}, name).gameObject().AddComponent<T>();
    screen.uiObjects.push_back(&ui_test::MakeRect(world, screen, {0, 0}, {1080, 1920}, "Content"));
    return screen;
  }
  void Tap(glm::vec2 canvasUnits) {
    engine::TouchInput& touch = engine::TouchInputOf(world);
    touch.PressDown(0, ui_test::Pixels(canvasUnits));
    touch.Release(0, ui_test::Pixels(canvasUnits));
    Frames(1);
  }
  static bool Shown(const game::UIElement& screen) {
    return screen.uiObjects.front()->gameObject().activeSelf();
  }
};

TEST(LevelStartUIController, WalkthroughOfOneRaceThroughTheThreeScreens) {
  ScreensScene scene;
  EXPECT_TRUE(ScreensScene::Shown(*scene.start)) << "the level-start screen is up from the first frame";
  EXPECT_FALSE(ScreensScene::Shown(*scene.inGame));
  EXPECT_FALSE(ScreensScene::Shown(*scene.end));
  EXPECT_FALSE(scene.game->IsGameStarted()) << "the loaded level waits for the player";

  // A touch on the upgrade button is the button's; one on the decorative banner starts the game.
  scene.Tap(ScreensScene::kButton);
  EXPECT_FALSE(scene.game->IsGameStarted());
  scene.Tap(ScreensScene::kBanner);
  EXPECT_TRUE(scene.game->IsGameStarted());
  EXPECT_FALSE(ScreensScene::Shown(*scene.start));
  EXPECT_TRUE(ScreensScene::Shown(*scene.inGame));

  // The run ends: the level-end screen with its fail panel.
  scene.game->LostGame();
  EXPECT_FALSE(ScreensScene::Shown(*scene.inGame));
  EXPECT_TRUE(ScreensScene::Shown(*scene.end));
  EXPECT_TRUE(scene.failPanel->gameObject().activeSelf());
  EXPECT_FALSE(scene.winPanel->gameObject().activeSelf());

  // Restart: back to the level-start screen, and the reloaded level waits for a touch again.
  scene.end->RestartLevel();
  EXPECT_FALSE(ScreensScene::Shown(*scene.end));
  EXPECT_TRUE(ScreensScene::Shown(*scene.start));
  scene.Frames(2);
  EXPECT_FALSE(scene.game->IsGameStarted());
  scene.Tap({300.0f, 700.0f});  // on nothing at all
  EXPECT_TRUE(scene.game->IsGameStarted());
}

TEST(LevelStartUIController, TouchesStartNothingWhileTheTutorialHoldsTheStartOrTheScreenIsHidden) {
  ScreensScene scene;
  scene.start->disableGameStart = true;
  scene.Tap(ScreensScene::kBanner);
  EXPECT_FALSE(scene.game->IsGameStarted()) << "disableGameStart";
  scene.start->disableGameStart = false;

  scene.game->StartGame();
  scene.game->LostGame();  // not started, with the level-end screen up and the start screen hidden
  scene.Tap(ScreensScene::kBanner);
  EXPECT_FALSE(scene.game->IsGameStarted()) << "a hidden start screen does not listen";
}

TEST(LevelEndUIController, HidingHidesBothPanelsSoTheNextEndShowsOnlyTheFailPanel) {
  ScreensScene scene;
  scene.game->StartGame();
  scene.game->LostGame();
  scene.winPanel->gameObject().SetActive(true);  // as a won game's content might

  scene.end->Deactivate();
  EXPECT_FALSE(scene.failPanel->gameObject().activeSelf());
  EXPECT_FALSE(scene.winPanel->gameObject().activeSelf());

  scene.game->StartGame();
  scene.game->LostGame();
  EXPECT_TRUE(scene.failPanel->gameObject().activeSelf());
  EXPECT_FALSE(scene.winPanel->gameObject().activeSelf());
}

TEST(LevelEndUIController, ANewlyLoadedLevelHidesItAndNextLevelRaisesTheLevel) {
  ScreensScene scene;
  scene.game->StartGame();
  scene.game->LostGame();
  scene.game->OnNewLevelLoaded.Invoke();
  EXPECT_FALSE(ScreensScene::Shown(*scene.end));

  scene.game->StartGame();
  scene.game->LostGame();
  scene.end->NextLevel();
  EXPECT_FALSE(ScreensScene::Shown(*scene.end));
  EXPECT_EQ(scene.game->Level(), 1);
}

}  // namespace
