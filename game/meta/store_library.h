#pragma once
// The store's configuration records, set on the StoreController in content:
// libraries of one item kind each, split into pages that share a buy method,
// and one meta-data entry per kind saying where its selection is stored and
// what is selected when nothing is.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"
#include "game/meta/store_item.h"

namespace engine {
class Prefs;
}

namespace game {

using StoreItems = std::vector<StoreItem*>;  // listings; the assets outlive every listing

struct StorePage {
  std::string Name;
  StoreItemBuyMethod storeItemBuyMethod = StoreItemBuyMethod::Money;
  std::vector<engine::AssetRef<StoreItem>> PageItems;

  void Reflect(engine::Reflector& r);
};

struct StoreItemLibrary {
  std::string Name;
  StoreItemType itemType = StoreItemType::Dogs;
  std::vector<StorePage> libraryPages;

  StoreItems GetItems() const;                                   // page by page, in page order
  StoreItems GetItemsByMethod(StoreItemBuyMethod method) const;  // the same, only pages of `method`

  void Reflect(engine::Reflector& r);
};

struct StoreItemMetaData {
  StoreItemType ItemType = StoreItemType::Dogs;
  std::string UniqueSaveKey;  // the save key that holds this kind's selected item
  std::string StartKey;       // the item selected while nothing is stored

  const std::string& ActiveKey() const { return _activeKey; }
  void SetActiveKey(engine::Prefs& prefs, std::string_view key);  // stored under UniqueSaveKey at once

  void Reflect(engine::Reflector& r);

 private:
  std::string _activeKey;
};

}  // namespace game
