#pragma once
// StoreController: the scene's store of cosmetic pets (dogs worn as the
// driver's head, cats riding on the car). It remembers which items are
// unlocked and which one of each kind is selected, and answers what a store
// screen or an offer asks: the items of a kind or a buy method, the locked
// ones (cheapest first), the next rewarded item to offer, whether a new head
// is affordable. It takes no money and shows no advert itself: the store
// screen (store_purchase.h) pays or runs the advert, then calls UnlockItem and
// SelectItem.
//
// Stored keys: "unlocked_items" and "rejected_item_keys" (string arrays in the
// PrefsX encoding) and each kind's `UniqueSaveKey` (text: the selected key).
// Unlocks only grow; the items marked UnlockedAtStart are added again on every
// start (in memory; they reach the save with the next unlock).
//
// Start-up (Awake): register; index the meta data by kind; load the stored
// unlocks (a non-empty stored list replaces the configured one) and each
// kind's selection (else its StartKey, stored at once); index the items by
// key, adding the UnlockedAtStart keys. A configured or stored key that names
// no item is dropped with one STORE warning naming it, and a stored selection
// that names no item of its kind falls back to the StartKey. A StartKey that
// names no item, or a kind without meta data, is a content error at load.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game/core/singleton.h"
#include "game/meta/store_library.h"

namespace game {

using StoreItemEvent = engine::Event<StoreItemType, StoreItem*>;

class StoreController final : public Singleton<StoreController> {
 public:
  // --- Stored keys
  static constexpr std::string_view UNLOCKED_ITEMS_SAVE_KEY = "unlocked_items";     // string array
  static constexpr std::string_view REJECTED_ITEM_SAVE_KEY = "rejected_item_keys";  // string array

  // --- Configuration (content fields)
  std::vector<StoreItemLibrary> Libraries;      // every item; this order is the order of every listing
  std::vector<StoreItemMetaData> ItemMetaData;  // one per kind; Dogs and Cats must both be there
  std::vector<std::string> UnlockedItems;       // unlocked keys: configured ones, then the save's
  std::vector<int> RewardedUnlockLevels;        // sorted ascending at start-up; nothing reads it yet

  // --- Events (run-time listeners only: both are made anew at start-up)
  StoreItemEvent OnItemSelected;  // after SelectItem changed the selection
  StoreItemEvent OnItemUnlocked;  // after UnlockItem stored a new unlock

  // --- Items
  const std::map<std::string, StoreItem*, std::less<>>& StoreHashMap() const { return _storeHashMap; }
  StoreItem* RequestItemWithKey(std::string_view key) const;       // nullptr: no such item
  StoreItem* RequestUnlockedItem(std::string_view key) const;      // nullptr unless unlocked
  StoreItemType GetItemTypeOfKey(std::string_view key) const;      // Count: no such item
  const StoreItemMetaData* MetaData(StoreItemType type) const;     // nullptr: kind not configured
  StoreItemBuyMethod GetBuyMethodOf(const StoreItem& item) const;  // of the first page listing it

  // --- Unlocking and selecting
  bool UnlockItem(std::string_view itemKey);  // false for an unknown or already unlocked key; stores the list
  // Only for an unlocked item of kind `type`: stores it as the kind's selection, then OnItemSelected.
  void SelectItem(std::string_view itemKey, StoreItemType type);
  bool IsUnlocked(std::string_view itemKey) const;
  bool IsSelected(const StoreItem& item) const;
  StoreItem* GetActiveItemOfType(
      StoreItemType type) const;  // the selected item; nullptr only when misconfigured

  // --- Listings (libraries, pages and items in configured order; locked ones sorted by price)
  StoreItems GetItemsByType(StoreItemType type) const;
  StoreItems GetLockedItemsByType(StoreItemType type) const;
  StoreItems GetItemsByMethod(StoreItemBuyMethod method) const;
  StoreItems GetLockedItemsByMethod(StoreItemBuyMethod method) const;

  // --- Rewarded offers
  StoreItem* GetNextLockedNonRejectedRewardedItem() const;  // cheapest locked rewarded item not turned down
  void MarkItemAsRejected(std::string_view itemKey);        // stored once, however often it is turned down
  void ClearAllRejectedKeys();                              // every locked rewarded item can be offered again

  // --- Money
  // Some locked dog on a money page costs no more than the player's money. Dogs of rewarded pages are left
  // out: their price only orders the offers, and counting them would light the store's badge for heads that
  // money does not buy.
  bool CanAffordNewHead() const;

  // --- Debug
  void HackStore();  // unlocks every item

  // --- Lifecycle
  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void Load();
  void LoadSelection(StoreItemMetaData& meta);
  void IndexItems();
  void DropUnknownUnlocks();
  StoreItems Locked(StoreItems items) const;
  bool SelectionFits(std::string_view key, StoreItemType type) const;

  std::map<StoreItemType, StoreItemMetaData> _hashMap;  // the meta data by kind
  std::map<std::string, StoreItem*, std::less<>> _storeHashMap;
};

}  // namespace game
