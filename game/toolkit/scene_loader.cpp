/*
 * Swaps scenes in two stages: LoadScene marks every root object for destruction and leaves behind
 * a helper object, whose Start builds the new scene and then removes the helper.
 */
#include "game/toolkit/scene_loader.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"

namespace game {
namespace {

constexpr const char* kTag = "TOOLKIT";

// Builds the scene in its Start, which comes after the old scene's objects were freed.
class PendingSceneLoad final : public engine::Component {
 public:
  std::string file;
  void Start() override {
    try {
      engine::ContentOf(world()).LoadScene(file);
    } catch (const engine::ContentError& e) {
      world().log.Error(kTag, "scene " + file + " does not load: " + e.what());
    }
    world().Destroy(gameObject());
  }
};

}  // namespace

void SceneLoader::Reflect(engine::Reflector& r) {
  r.Field("scenes", scenes);
  r.Method("LoadScene", &SceneLoader::LoadScene);
}

void SceneLoader::LoadScene(int index) {
  ENGINE_FAIL_IF(index < 1 || index > static_cast<int>(scenes.size()), *this, kTag,
                 "no scene number " + std::to_string(index));
  engine::World& w = world();
  // The list is counted from 1, so index 1 reads scenes[0].
  std::string file = scenes[static_cast<std::size_t>(index - 1)];
  // The loop runs over a copy of the root list, so destroying objects cannot disturb the
  // iteration. The helper is created afterwards, which keeps it out of the loop.
  for (engine::GameObject* root : std::vector<engine::GameObject*>(w.rootObjects())) w.Destroy(*root);
  w.CreateGameObject("Scene Loading").AddComponent<PendingSceneLoad>().file = std::move(file);
}

}  // namespace game
