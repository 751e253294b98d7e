/*
 * Keeps one manager per world through an id in the world's singleton slot, and drives the social
 * SDK's start and its events. Awake claims the slot before it initialises; SendSocialEvent is
 * static and can start the SDK itself, so it needs no manager.
 */
#include "game/services/social_manager.h"

#include <typeindex>

#include "engine/core/world.h"
#include "engine/sdk/social_sdk.h"

namespace game {
namespace {

engine::ObjectId& Slot(engine::World& world) {
  return world.SingletonSlot<SocialManager>();
}

}  // namespace

// The slot holds an id, resolved again on each call. A manager that is being destroyed counts as
// none, so a new one can take the slot over.
SocialManager* SocialManager::instance(engine::World& world) {
  auto* manager = dynamic_cast<SocialManager*>(world.Resolve(Slot(world)));
  return manager && !manager->IsDestroying() ? manager : nullptr;
}

void SocialManager::Awake() {
  if (SocialManager* other = instance(world()); other && other != this) {
    world().Destroy(gameObject());
    return;
  }
  Slot(world()) = id();
  Initialize(world());
}

void SocialManager::Initialize(engine::World& world) {
  engine::SocialSdk& sdk = engine::SocialSdkOf(world);
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  sdk.Init(
      [&sdk] {
        // Activation is sent only if the SDK reports itself initialised when the callback runs.
        if (sdk.IsInitialized()) sdk.ActivateApp();
      },
      // The network's screens cover the game: it stands still until they are gone.
      [&world](bool gameShown) { world.time.SetTimeScale(gameShown ? 1.0f : 0.0f); });
}

void SocialManager::SendSocialEvent(engine::World& world, const std::string& header,
                                    const std::string& label) {
  engine::SocialSdk& sdk = engine::SocialSdkOf(world);
  if (!sdk.IsInitialized()) {
    Initialize(world);
    return;
  }
  sdk.LogAppEvent(header, std::nullopt, {{"header", header}, {"label", label}});
}

}  // namespace game
