// The debug build's level tools and version label, and their absence elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/app_settings.h"
#include "engine/ui/text.h"
#include "game/ui/debug_panel_controller.h"
#include "game/ui/version_ui.h"
#include "tests/game/core/flow_scene.h"
#include "tests/game/core/tutorial_save.h"

namespace {

// The session with three levels, a debug panel and a version label, in a debug build unless told.
struct DebugScene : flow_test::FlowScene {
  game::DebugPanelController* panel = nullptr;
  engine::Text* label = nullptr;
  engine::Text* version = nullptr;

  explicit DebugScene(bool debugBuild = true) {
    // Set before Build, so the components already find the build kind and version when they are
    // created and first run.
    engine::AppSettingsOf(world).debugBuild = debugBuild;
    engine::AppSettingsOf(world).version = "1.4.2";
    WithLevels(3);
    Build([this](FlowScene&) {
      game->autoStart = false;  // as in the race: between runs until a touch
      engine::GameObject& go = world.CreateGameObject("Debug Panel");
      panel = &go.AddComponent<game::DebugPanelController>();
      label = &world.CreateGameObject("Level", &go).AddComponent<engine::Text>();
      // Linked before the first frame, so the panel can write the stored level into it; a test
      // reads "0" there straight after construction.
      panel->debugLevelLabel = label;
      engine::GameObject& versionObject = world.CreateGameObject("Version");
      version = &versionObject.AddComponent<engine::Text>();
      versionObject.AddComponent<game::VersionUI>();
    });
    // The panel and version label have had their first frame by the time a test body starts, so a
    // build without debug tools has already removed them.
    Frames(2);
  }
};

// One scene serves the whole table, because every case overwrites the label before stepping it.
// Stepping has no lower bound, as "-1" becomes "-2", and text that is only partly a number, such
// as "2x", counts as no number and stays as it is.
TEST(DebugPanelController, TheArrowsStepANumberInTheLabelAndLeaveAnythingElse) {
  struct Case {
    const char* shown;
    int step;
    const char* expected;
  };
  const Case cases[] = {
      {"0", -1, "-1"}, {"0", 1, "1"}, {"-1", -1, "-2"}, {"abc", -1, "abc"}, {"", 1, ""}, {"2x", 1, "2x"},
  };
  DebugScene scene;
  for (const Case& c : cases) {
    scene.label->SetText(c.shown);
    if (c.step > 0)
      scene.panel->IncreaseDebugLevelField();
    else
      scene.panel->DecreaseDebugLevelField();
    EXPECT_EQ(scene.label->text(), c.expected) << "\"" << c.shown << "\" " << c.step;
  }
  EXPECT_EQ(scene.game->Level(), 0) << "stepping stores nothing";
}

TEST(DebugPanelController, GoLoadsTheLevelInTheLabelAndResetStartsAfresh) {
  DebugScene scene;
  EXPECT_EQ(scene.label->text(), "0") << "the stored level, counted from 0";
  int restarts = 0;
  scene.game->OnGameRestarted.Add([&] { ++restarts; });

  // The arrows can produce this value, so Go has to refuse it: neither the level nor the restart
  // count may change.
  scene.label->SetText("-1");
  scene.panel->GoDebugLevelField();
  EXPECT_EQ(scene.game->Level(), 0) << "not a level index";
  EXPECT_EQ(restarts, 0);

  // The last valid index, since three levels count from 0.
  scene.label->SetText("2");
  scene.panel->GoDebugLevelField();
  EXPECT_EQ(scene.game->Level(), 2);
  EXPECT_EQ(restarts, 1) << "between runs the level is reloaded at once";
  // The fallback of -1 tells a missing key apart from a stored level.
  EXPECT_EQ(engine::PrefsOf(scene.world).GetInt(std::string(game::GameController::LevelSaveKey), -1), 2);

  // Puts the session in a run, the other branch of Go: the level changes from 2 to 1 while the
  // restart count stays at 1.
  scene.game->StartGame();
  scene.label->SetText("1");
  scene.panel->GoDebugLevelField();
  EXPECT_EQ(scene.game->Level(), 1) << "mid-run the level is stored for the next restart";
  EXPECT_EQ(restarts, 1) << "and the run goes on";

  // A key the game does not own, so its loss shows that the reset clears the whole store and not
  // just the game's keys.
  engine::PrefsOf(scene.world).SetInt("some_other_key", 7);
  scene.panel->ResetGameData();
  EXPECT_FALSE(engine::PrefsOf(scene.world).HasKey("some_other_key"));
  EXPECT_EQ(scene.game->Level(), 0);
  EXPECT_EQ(scene.label->text(), "0");
}

TEST(DebugPanelController, ResetTutorialForgetsTheTutorialsStepsAndKeepsTheRestOfTheSave) {
  DebugScene scene;
  engine::Prefs& prefs = engine::PrefsOf(scene.world);
  // Gives the reset something to forget; without stored steps the HasKey checks would pass even if
  // it did nothing. The 40 earned next must survive.
  tutorial_test::MarkRaceStepsShown(prefs);
  scene.game->EarnMoney(40);
  scene.panel->ResetTutorial();
  for (std::string_view key : game::TutorialFlags::All) EXPECT_FALSE(prefs.HasKey(key)) << key;
  EXPECT_EQ(prefs.GetInt(std::string(game::GameController::MoneySaveKey)), 40);
}

TEST(DebugPanelController, OnlyADebugBuildKeepsThePanelAndTheVersionLabel) {
  {
    DebugScene scene(true);
    EXPECT_FALSE(scene.panel->IsDestroying());
    EXPECT_EQ(scene.version->text(), "v 1.4.2");
  }
  {
    DebugScene scene(false);
    // Looked up by name because the scene's panel and version pointers may refer to destroyed
    // objects in this build.
    EXPECT_EQ(scene.world.Find("Debug Panel"), nullptr) << "gone after its first frame";
    EXPECT_EQ(scene.world.Find("Version"), nullptr);
  }
}

}  // namespace
