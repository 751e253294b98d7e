#pragma once
// Test scaffolding for the game-flow core: the race scene's flow objects built
// in one batch, as a loaded scene is (every Awake before any Start), a
// recorder of the session events, and a probe that scene-configured events
// can call.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/storage/world_prefs.h"
#include "game/core/core_types.h"
#include "game/core/level_data.h"
#include "game/core/level_manager.h"
#include "tests/support/race_flow.h"

namespace flow_test {

inline constexpr double kFrame = 1.0 / 60.0;

// A target for scene-configured events: every call is written down.
class Probe final : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Poke() { calls.push_back("Poke"); }
  void Take(int value) { calls.push_back("Take " + std::to_string(value)); }
  void Reflect(engine::Reflector& r) override {
    r.Method("Poke", &Probe::Poke);
    r.Method("Take", &Probe::Take);
  }
};

// Registers the flow, level and probe types the content of these tests names.
inline void RegisterTypes() {
  game::RegisterCoreTypes();
  engine::Types().RegisterComponent<Probe>("FlowProbe");
}

// A content folder of its own, removed with the fixture.
struct TempContent {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("dragrace-flow-" + std::to_string(getpid()) + "-" +
                                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  TempContent() { std::filesystem::create_directories(root); }
  ~TempContent() { std::filesystem::remove_all(root); }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;
  void Write(const std::string& file, const std::string& text) const {
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }
};

// The flow objects of the race scene on one "Game" object, in the scene's order.
class FlowScene {
 public:
  engine::World world;
  game::GameController* game = nullptr;
  game::GameManager* race = nullptr;
  game::GlobalActionController* actions = nullptr;
  game::LevelManager* levels = nullptr;  // only with WithLevels

  FlowScene() { RegisterTypes(); }

  engine::Prefs& prefs() { return engine::PrefsOf(world); }

  // Adds a LevelManager with `count` levels of one 200 m template (end point at z = 200) to the build.
  FlowScene& WithLevels(int count) {
    _levelCount = count;
    return *this;
  }
  // Builds the scene; `configure` runs before any Awake, as the values of a scene file would apply.
  void Build(const std::function<void(FlowScene&)>& configure = {}) {
    if (_levelCount > 0) WriteLevels();
    world.BeginBatch();
    const test_support::RaceFlow flow = test_support::RaceFlow::Add(world);
    game = flow.game;
    race = flow.manager;
    actions = flow.actions;
    if (_levelCount > 0) {
      levels = &world.CreateGameObject("Levels").AddComponent<game::LevelManager>();
      for (int i = 0; i < _levelCount; ++i) {
        const std::string file = "data/level_" + std::to_string(i) + ".asset.json";
        levels->Levels.push_back({file, engine::ContentOf(world).LoadAsset<game::LevelData>(file)});
      }
    }
    if (configure) configure(*this);
    world.EndBatch();
  }
  void Frames(int count, double frameTime = kFrame) {
    for (int i = 0; i < count; ++i) world.Frame(frameTime);
  }
  // The levels spawned under the level manager and still alive.
  int LiveLevels() const {
    int live = 0;
    for (engine::Transform* child : levels->transform().children())
      if (!child->gameObject().IsDestroying()) ++live;
    return live;
  }

 private:
  void WriteLevels() {
    _content.Write("prefabs/level.prefab.json", R"({"name": "Level",
      "components": [{"type": "LevelController", "levelEndPoint": "EndPoint"}],
      "children": [{"name": "EndPoint", "position": [0, 0, 200]}]})");
    for (int i = 0; i < _levelCount; ++i)
      _content.Write("data/level_" + std::to_string(i) + ".asset.json",
                     R"({"type": "LevelData", "levelTemplate": "prefabs/level.prefab.json"})");
    world.SetService(std::make_unique<engine::Content>(world, _content.root));
  }

  TempContent _content;
  int _levelCount = 0;
};

// Writes down the session events of a GameController, in the order raised.
inline void RecordSessionEvents(game::GameController& game, std::vector<std::string>& out) {
  game.OnGameStarted.Add([&out] { out.push_back("OnGameStarted"); });
  game.OnGameWin.Add([&out] { out.push_back("OnGameWin"); });
  game.OnGameLost.Add([&out] { out.push_back("OnGameLost"); });
  game.OnGameRestarted.Add([&out] { out.push_back("OnGameRestarted"); });
  game.OnNewLevelLoaded.Add([&out] { out.push_back("OnNewLevelLoaded"); });
  game.OnLevelChanged.Add([&out](int level) { out.push_back("OnLevelChanged " + std::to_string(level)); });
  game.OnMoneyChanged.Add([&out](int money) { out.push_back("OnMoneyChanged " + std::to_string(money)); });
}

}  // namespace flow_test
