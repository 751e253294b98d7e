/*
 * Turns the configured pages into flat listings and keeps each kind's selected key in step with
 * the save. Listings hold plain pointers to assets that the pages refer to.
 */
#include "game/meta/store_library.h"

#include "engine/data/reflector.h"
#include "engine/storage/prefs.h"

namespace game {

void StorePage::Reflect(engine::Reflector& r) {
  r.Field("Name", Name);
  r.Field("storeItemBuyMethod", storeItemBuyMethod);
  r.Field("PageItems", PageItems);
}

StoreItems StoreItemLibrary::GetItems() const {
  StoreItems items;
  // Empty references are skipped, so callers need no null check. An item listed on two pages
  // appears twice.
  for (const StorePage& page : libraryPages)
    for (const auto& item : page.PageItems)
      if (item) items.push_back(item.get());
  return items;
}

StoreItems StoreItemLibrary::GetItemsByMethod(StoreItemBuyMethod method) const {
  StoreItems items;
  for (const StorePage& page : libraryPages)
    if (page.storeItemBuyMethod == method)
      for (const auto& item : page.PageItems)
        if (item) items.push_back(item.get());
  return items;
}

void StoreItemLibrary::Reflect(engine::Reflector& r) {
  r.Field("Name", Name);
  r.Field("itemType", itemType);
  r.Field("libraryPages", libraryPages);
}

// Memory and save change together here; _activeKey is left out of Reflect because it comes from
// the save, not from content.
void StoreItemMetaData::SetActiveKey(engine::Prefs& prefs, std::string_view key) {
  _activeKey = key;
  prefs.SetString(UniqueSaveKey, key);
}

void StoreItemMetaData::Reflect(engine::Reflector& r) {
  r.Field("ItemType", ItemType);
  r.Field("UniqueSaveKey", UniqueSaveKey);
  r.Field("StartKey", StartKey);
}

}  // namespace game
