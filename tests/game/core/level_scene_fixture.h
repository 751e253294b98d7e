#pragma once
// A small race scene for the level tests: the session, the race stages, the
// global actions, the tunables, a LevelManager over level templates of given
// lengths, and a stand-in car (an object tagged "Player") that the test moves
// along z. The content lives in a temporary folder written at construction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/app_settings.h"
#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/storage/world_prefs.h"
#include "game/core/core_types.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/global_action_controller.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"

namespace level_test {

using Json = nlohmann::json;

struct SceneOptions {
  std::vector<float> lengths = {100.0f, 100.0f, 100.0f, 100.0f, 100.0f};  // metres, one level each
  int savedLevel = -1;                       // stored "game_level"; -1: a first session
  Json remoteParameters = Json::object();    // fields of the scene's RemoteParameters
  Json levelManager = Json::object();        // further fields of the LevelManager
  Json levelRootComponents = Json::array();  // more components on every level template's root
  bool debugBuild = false;
};

class LevelScene {
 public:
  explicit LevelScene(SceneOptions options = {}) {
    game::RegisterCoreTypes();
    world.log.SetEcho(false);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    static int scenes = 0;  // a test may hold two scenes at once
    _root = std::filesystem::temp_directory_path() / (std::string("level_scene_") + test->test_suite_name() +
                                                      "_" + test->name() + "_" + std::to_string(++scenes));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "levels");

    Json levels = Json::array();
    for (std::size_t i = 0; i < options.lengths.size(); ++i) {
      const std::string name = "level_" + std::to_string(i);
      Json components = Json::array({{{"type", "LevelController"}, {"levelEndPoint", "EndPoint"}}});
      for (const Json& extra : options.levelRootComponents) components.push_back(extra);
      Write("levels/" + name + ".prefab.json",
            {{"name", name},
             {"components", components},
             {"children",
              Json::array({{{"name", "EndPoint"}, {"position", {0.0f, 0.0f, options.lengths[i]}}}})}});
      Write("levels/" + name + ".asset.json",
            {{"type", "LevelData"}, {"levelTemplate", "levels/" + name + ".prefab.json"}});
      levels.push_back("levels/" + name + ".asset.json");
    }
    Json params = options.remoteParameters;
    params["type"] = "RemoteParameters";
    Json manager = options.levelManager;
    manager["type"] = "LevelManager";
    if (!manager.contains("Levels")) manager["Levels"] = levels;
    Write("race.scene.json", {{"objects",
                               {{{"name", "Game"},
                                 {"components",
                                  {{{"type", "GameController"}},
                                   {{"type", "GameManager"}},
                                   {{"type", "GlobalActionController"}},
                                   params}}},
                                {{"name", "Levels"}, {"components", {manager}}},
                                {{"name", "Car"}, {"tag", "Player"}}}}});

    if (options.savedLevel >= 0) engine::PrefsOf(world).SetInt("game_level", options.savedLevel);
    engine::AppSettingsOf(world).debugBuild = options.debugBuild;
    world.SetService(std::make_unique<engine::Content>(world, _root));
  }
  ~LevelScene() { std::filesystem::remove_all(_root); }
  LevelScene(const LevelScene&) = delete;
  LevelScene& operator=(const LevelScene&) = delete;

  // Loads the scene; its first level appears in the second frame.
  void Load() { engine::ContentOf(world).LoadScene("race.scene.json"); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(1.0 / 60.0);
  }
  // Loaded, first level spawned, race stage Car: the car may drive.
  void LoadAndRace() {
    Load();
    Frames(2);
    stage().StartCar();
  }

  game::GameController& session() { return *game::GameController::Request(world); }
  game::GameManager& stage() { return *game::GameManager::Request(world); }
  game::GlobalActionController& actions() { return *game::GlobalActionController::Request(world); }
  game::LevelManager& manager() { return *game::LevelManager::Request(world); }
  engine::GameObject& car() { return *world.Find("Car"); }
  void SetCarZ(float z) { car().transform().SetPosition({0.0f, 0.0f, z}); }

  // The levels that exist and are not on their way out, in creation order.
  std::vector<game::LevelController*> LiveLevels() const {
    std::vector<game::LevelController*> out;
    for (game::LevelController* level : world.FindAll<game::LevelController>(true))
      if (!level->gameObject().IsDestroying()) out.push_back(level);
    return out;
  }
  // The template file a spawned level was made from ("levels/level_3.prefab.json" gives 3).
  static int TemplateOf(const game::LevelController& level) {
    return std::stoi(level.gameObject().name().substr(std::string("level_").size()));
  }

  engine::World world;

 private:
  void Write(const std::string& file, const Json& json) const {
    std::ofstream(_root / file, std::ios::binary) << json.dump(2);
  }

  std::filesystem::path _root;
};

}  // namespace level_test
