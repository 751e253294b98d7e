/*
 * Compares the app's settings with each component's condition at start-up and destroys the object
 * on a match. The release variant acts in Awake, the other two in Start.
 */
#include "game/toolkit/destroy_by_build.h"

#include "engine/core/app_settings.h"
#include "engine/data/reflector.h"

namespace game {
namespace {

// Being false, it switches off the destroyOnEditor half of the test below, which leaves
// destroyOnDebug to decide.
constexpr bool kInsideEditor = false;  // the game has no editor build

}  // namespace

void DestroyOnDebug::Reflect(engine::Reflector& r) {
  r.Field("destroyOnEditor", destroyOnEditor);
  r.Field("destroyOnDebug", destroyOnDebug);
}

void DestroyOnDebug::Start() {
  if ((destroyOnDebug && engine::AppSettingsOf(world()).debugBuild) || (destroyOnEditor && kInsideEditor))
    world().Destroy(gameObject());
}

void DestroyOnAndroid::Start() {
  if (engine::AppSettingsOf(world()).platform == "android") world().Destroy(gameObject());
}

void DestroyOnRelease::Awake() {
  if (!engine::AppSettingsOf(world()).debugBuild) world().Destroy(gameObject());
}

}  // namespace game
