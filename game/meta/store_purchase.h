#pragma once
// Getting a store item: the two ways the store screen and the level-end offer
// pay for one, each ending with the item unlocked and selected.
//
// With money the whole purchase (money spent, item unlocked, item selected) is
// one save transaction, so a purchase cut short at any point leaves the save
// with all of it or none of it. With a rewarded advert the ad facade runs the
// advert and the item is unlocked when it reports the advert completed.
#include <functional>

#include "engine/core/component.h"
#include "game/meta/store_item.h"

namespace game {

// False, changing nothing, unless the item is locked, on a money page, and the player has its price.
bool BuyWithMoney(engine::World& world, const StoreItem& item);
// Runs the rewarded advert for a locked item of a rewarded page; on its completion unlocks and selects the
// item, then calls `done`. Both wait for the advert and are dropped when `owner` goes first. False, with
// nothing started, when the item cannot be had this way or there is no ad facade.
bool UnlockWithRewardedAdvert(engine::Component& owner, const StoreItem& item,
                              std::function<void()> done = {});

}  // namespace game
