/*
 * Carries out a purchase by money or by advert, after checking that the item is locked and sold
 * that way. Both paths unlock before they select, because SelectItem refuses a locked item.
 */
#include "game/meta/store_purchase.h"

#include <memory>

#include "engine/storage/world_prefs.h"
#include "game/core/ad_facade.h"
#include "game/core/game_controller.h"
#include "game/meta/store_controller.h"

namespace game {
namespace {

// The store, when `item` is one of its locked items on a page of `method`.
StoreController* StoreOffering(engine::World& world, const StoreItem& item, StoreItemBuyMethod method) {
  StoreController* store = StoreController::Instance(world);
  // Comparing addresses also refuses an item object that merely shares a key with the store's own.
  if (!store || store->RequestItemWithKey(item.Key) != &item || store->IsUnlocked(item.Key) ||
      store->GetBuyMethodOf(item) != method)
    return nullptr;
  return store;
}

}  // namespace

bool BuyWithMoney(engine::World& world, const StoreItem& item) {
  StoreController* store = StoreOffering(world, item, StoreItemBuyMethod::Money);
  GameController* session = GameController::Instance(world);
  if (!store || !session) return false;
  engine::Prefs::Batch purchase(engine::PrefsOf(world));
  // Payment comes first, so a refusal returns before any unlock or selection is made.
  if (!session->SpendMoney(item.Price)) return false;
  store->UnlockItem(item.Key);
  store->SelectItem(item.Key, item.GetItemType());
  purchase.Commit();
  return true;
}

bool UnlockWithRewardedAdvert(engine::Component& owner, const StoreItem& item, std::function<void()> done) {
  engine::World& world = owner.world();
  TarvoAdvManager* ads = TarvoAdvManager::Instance(world);
  if (!ads || !StoreOffering(world, item, StoreItemBuyMethod::Rewarded)) return false;
  // One completion per request: the listener removes itself when it runs.
  auto listener = std::make_shared<engine::ListenerId>(0);
  *listener = ads->RewardedCompleted.AddOwned(
      &world, owner.id(),
      [&world, key = item.Key, type = item.GetItemType(), listener, done = std::move(done)] {
        if (TarvoAdvManager* facade = TarvoAdvManager::Instance(world))
          facade->RewardedCompleted.Remove(*listener);
        // UnlockItem returns false if the item became owned in the meantime; the selection then
        // stays as it is, but `done` still runs.
        if (StoreController* store = StoreController::Instance(world); store && store->UnlockItem(key))
          store->SelectItem(key, type);
        if (done) done();
      });
  // Started only after the listener is registered, so even an immediate completion is heard.
  ads->ShowRewarded();
  return true;
}

}  // namespace game
