/*
 * Keeps an index of items by key, the list of unlocked keys and, for each kind, the meta data that
 * holds its selection. Start-up builds the index first and then checks the stored keys against it.
 * Queries walk the configured libraries or look a key up in the index. Changes during play go
 * through UnlockItem and SelectItem, which write the save before they raise their event, and an
 * item must be unlocked before it can be selected. Rejected offers are held only in the save and
 * read afresh for each query.
 */
#include "game/meta/store_controller.h"

#include <algorithm>

#include "engine/data/reflector.h"
#include "engine/storage/world_prefs.h"
#include "game/core/game_controller.h"
#include "game/core/prefs_x.h"

namespace game {
namespace {

bool Contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string_view KindName(StoreItemType type) {
  return type == StoreItemType::Dogs ? "Dogs" : "Cats";
}

}  // namespace

void StoreController::Reflect(engine::Reflector& r) {
  r.Field("Libraries", Libraries);
  r.Field("ItemMetaData", ItemMetaData);
  r.Field("UnlockedItems", UnlockedItems);
  r.Field("RewardedUnlockLevels", RewardedUnlockLevels);
  r.Method("HackStore", &StoreController::HackStore);
  r.Method("ClearAllRejectedKeys", &StoreController::ClearAllRejectedKeys);
  // The checks below need filled fields, so they run only when content is read in.
  if (r.mode() != engine::Reflector::Mode::Read) return;

  // Selections must always name an item, so a start key that names none is refused with the content.
  for (std::size_t i = 0; i < ItemMetaData.size(); ++i) {
    const std::string& key = ItemMetaData[i].StartKey;
    const bool found = std::any_of(Libraries.begin(), Libraries.end(), [&](const StoreItemLibrary& library) {
      const StoreItems items = library.GetItems();
      return std::any_of(items.begin(), items.end(), [&](const StoreItem* item) { return item->Key == key; });
    });
    if (!found)
      r.Error("ItemMetaData[" + std::to_string(i) + "].StartKey", "\"" + key + "\" names no store item");
  }
  // Each kind is checked by itself: a list holding only a Dogs entry gives one error, for Cats.
  for (StoreItemType type : {StoreItemType::Dogs, StoreItemType::Cats})
    if (std::none_of(ItemMetaData.begin(), ItemMetaData.end(),
                     [type](const StoreItemMetaData& meta) { return meta.ItemType == type; }))
      r.Error("ItemMetaData", "no entry for " + std::string(KindName(type)));
}

// The order matters: Load walks _hashMap and drops keys that _storeHashMap lacks, so both maps
// must be filled before it runs. With an empty item index every stored unlock would be thrown
// away.
void StoreController::Awake() {
  Singleton::Awake();
  _hashMap.clear();
  // The map holds copies, and selections change the copy, not the entry in ItemMetaData. If two
  // entries share a kind, the later one wins.
  for (const StoreItemMetaData& meta : ItemMetaData) _hashMap[meta.ItemType] = meta;
  // Resetting the events drops their listeners, so listeners have to subscribe after this, as
  // StoreEntryButton does in Start.
  OnItemSelected = {};
  OnItemUnlocked = {};
  IndexItems();
  Load();
  // Must follow Load, because a stored list replaces UnlockedItems as a whole. With "a" in the
  // save and "b" marked UnlockedAtStart, the list ends as "a", "b"; the Contains test keeps a key
  // from entering twice.
  for (const StoreItemLibrary& library : Libraries)
    for (const StoreItem* item : library.GetItems())
      if (item->UnlockedAtStart && !Contains(UnlockedItems, item->Key)) UnlockedItems.push_back(item->Key);
  std::sort(RewardedUnlockLevels.begin(), RewardedUnlockLevels.end());
}

void StoreController::IndexItems() {
  _storeHashMap.clear();
  for (const StoreItemLibrary& library : Libraries)
    for (StoreItem* item : library.GetItems()) _storeHashMap[item->Key] = item;
}

void StoreController::Load() {
  const engine::Prefs& prefs = engine::PrefsOf(world());
  std::vector<std::string> stored = PrefsX::GetStringArray(prefs, UNLOCKED_ITEMS_SAVE_KEY);
  // An empty result, as on a first start, leaves the configured list in place.
  if (!stored.empty()) UnlockedItems = std::move(stored);
  DropUnknownUnlocks();
  for (StoreItemType type : {StoreItemType::Dogs, StoreItemType::Cats})
    if (auto it = _hashMap.find(type); it != _hashMap.end()) LoadSelection(it->second);
}

// Filters the list in memory only; the save keeps an unknown key until UnlockItem next writes the
// list.
void StoreController::DropUnknownUnlocks() {
  std::erase_if(UnlockedItems, [this](const std::string& key) {
    if (_storeHashMap.contains(key)) return false;
    world().log.Warning("STORE", "unlocked item \"" + key + "\" names no store item; dropped");
    return true;
  });
}

// Ends by writing the chosen key back even when it is unchanged, so memory and save agree from
// here on. `meta` must be the entry inside _hashMap, since that is the one later queries read.
void StoreController::LoadSelection(StoreItemMetaData& meta) {
  engine::Prefs& prefs = engine::PrefsOf(world());
  std::string key = prefs.GetString(meta.UniqueSaveKey);
  // An empty key means no selection is stored, so it takes the StartKey without a warning.
  if (!key.empty() && !SelectionFits(key, meta.ItemType)) {
    world().log.Warning("STORE", "selected " + std::string(KindName(meta.ItemType)) + " item \"" + key +
                                     "\" (" + meta.UniqueSaveKey + ") names no store item; dropped");
    key.clear();
  }
  meta.SetActiveKey(prefs, key.empty() ? meta.StartKey : key);
}

bool StoreController::SelectionFits(std::string_view key, StoreItemType type) const {
  const StoreItem* item = RequestItemWithKey(key);
  return item && item->GetItemType() == type;
}

// The pointer leads into _hashMap, so its ActiveKey follows later selections.
const StoreItemMetaData* StoreController::MetaData(StoreItemType type) const {
  auto it = _hashMap.find(type);
  return it == _hashMap.end() ? nullptr : &it->second;
}

// Matches by address, not by key, and the first page found decides. An item on no page counts as
// Money.
StoreItemBuyMethod StoreController::GetBuyMethodOf(const StoreItem& item) const {
  for (const StoreItemLibrary& library : Libraries)
    for (const StorePage& page : library.libraryPages)
      for (const auto& listed : page.PageItems)
        if (listed.get() == &item) return page.storeItemBuyMethod;
  return StoreItemBuyMethod::Money;
}

StoreItem* StoreController::RequestItemWithKey(std::string_view key) const {
  auto it = _storeHashMap.find(key);
  return it == _storeHashMap.end() ? nullptr : it->second;
}

StoreItem* StoreController::RequestUnlockedItem(std::string_view key) const {
  return IsUnlocked(key) ? RequestItemWithKey(key) : nullptr;
}

StoreItemType StoreController::GetItemTypeOfKey(std::string_view key) const {
  const StoreItem* item = RequestItemWithKey(key);
  return item ? item->GetItemType() : StoreItemType::Count;
}

// An unknown or already owned key returns before anything changes: no second entry, no write, no
// event. Otherwise the list is extended and stored first, so listeners already find the item
// unlocked.
bool StoreController::UnlockItem(std::string_view itemKey) {
  StoreItem* item = RequestItemWithKey(itemKey);
  if (!item || IsUnlocked(itemKey)) return false;
  UnlockedItems.emplace_back(itemKey);
  PrefsX::SetStringArray(engine::PrefsOf(world()), UNLOCKED_ITEMS_SAVE_KEY, UnlockedItems);
  OnItemUnlocked.Invoke(item->GetItemType(), item);
  return true;
}

// A locked item, a wrong kind or a kind without meta data is refused silently. Selecting the
// current item again still stores it and raises the event.
void StoreController::SelectItem(std::string_view itemKey, StoreItemType type) {
  StoreItem* item = RequestUnlockedItem(itemKey);
  auto meta = _hashMap.find(type);
  if (!item || item->GetItemType() != type || meta == _hashMap.end()) return;
  meta->second.SetActiveKey(engine::PrefsOf(world()), itemKey);
  OnItemSelected.Invoke(type, item);
}

bool StoreController::IsUnlocked(std::string_view itemKey) const {
  return _storeHashMap.contains(itemKey) && Contains(UnlockedItems, itemKey);
}

bool StoreController::IsSelected(const StoreItem& item) const {
  const StoreItemMetaData* meta = MetaData(item.GetItemType());
  return meta && meta->ActiveKey() == item.Key;
}

StoreItem* StoreController::GetActiveItemOfType(StoreItemType type) const {
  const StoreItemMetaData* meta = MetaData(type);
  return meta ? RequestItemWithKey(meta->ActiveKey()) : nullptr;
}

// The kind is taken from each library's itemType; the items themselves are not asked.
StoreItems StoreController::GetItemsByType(StoreItemType type) const {
  StoreItems items;
  for (const StoreItemLibrary& library : Libraries) {
    if (library.itemType != type) continue;
    const StoreItems found = library.GetItems();
    items.insert(items.end(), found.begin(), found.end());
  }
  return items;
}

StoreItems StoreController::GetItemsByMethod(StoreItemBuyMethod method) const {
  StoreItems items;
  for (const StoreItemLibrary& library : Libraries) {
    const StoreItems found = library.GetItemsByMethod(method);
    items.insert(items.end(), found.begin(), found.end());
  }
  return items;
}

// Works on its own copy of the listing, so the caller's stays whole. The stable sort keeps
// configured order among equal prices: A 300, B 100, C 100 becomes B, C, A.
StoreItems StoreController::Locked(StoreItems items) const {
  std::erase_if(items, [this](const StoreItem* item) { return IsUnlocked(item->Key); });
  std::stable_sort(items.begin(), items.end(),
                   [](const StoreItem* a, const StoreItem* b) { return a->Price < b->Price; });
  return items;
}

StoreItems StoreController::GetLockedItemsByType(StoreItemType type) const {
  return Locked(GetItemsByType(type));
}

StoreItems StoreController::GetLockedItemsByMethod(StoreItemBuyMethod method) const {
  return Locked(GetItemsByMethod(method));
}

StoreItem* StoreController::GetNextLockedNonRejectedRewardedItem() const {
  const std::vector<std::string> rejected =
      PrefsX::GetStringArray(engine::PrefsOf(world()), REJECTED_ITEM_SAVE_KEY);
  // The listing is already sorted by price, so the first key not rejected is the cheapest. With
  // locked items at 10, 20 and 30 and the first rejected, the one at 20 is returned.
  for (StoreItem* item : GetLockedItemsByMethod(StoreItemBuyMethod::Rewarded))
    if (!Contains(rejected, item->Key)) return item;
  return nullptr;
}

void StoreController::MarkItemAsRejected(std::string_view itemKey) {
  engine::Prefs& prefs = engine::PrefsOf(world());
  std::vector<std::string> rejected = PrefsX::GetStringArray(prefs, REJECTED_ITEM_SAVE_KEY);
  if (Contains(rejected, itemKey)) return;
  rejected.emplace_back(itemKey);
  PrefsX::SetStringArray(prefs, REJECTED_ITEM_SAVE_KEY, rejected);
}

void StoreController::ClearAllRejectedKeys() {
  engine::PrefsOf(world()).DeleteKey(REJECTED_ITEM_SAVE_KEY);
}

bool StoreController::CanAffordNewHead() const {
  const GameController* session = GameController::Instance(world());
  // Without a session the player counts as having 0, so only an item priced 0 or less could pass.
  const int money = session ? session->Money() : 0;
  const StoreItems locked = GetLockedItemsByType(StoreItemType::Dogs);
  return std::any_of(locked.begin(), locked.end(), [this, money](const StoreItem* item) {
    // Testing the price first spares the page search for items that cost too much.
    return item->Price <= money && GetBuyMethodOf(*item) == StoreItemBuyMethod::Money;
  });
}

void StoreController::HackStore() {
  // Goes through UnlockItem, so each new unlock is stored and announced singly and owned items are
  // passed over.
  for (const StoreItemLibrary& library : Libraries)
    for (const StoreItem* item : library.GetItems()) UnlockItem(item->Key);
}

}  // namespace game
