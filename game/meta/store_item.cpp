/*
 * Loads the item fields from content and passes the selection question to the store, since an item
 * holds no selection state itself.
 */
#include "game/meta/store_item.h"

#include "engine/data/reflector.h"
#include "game/meta/store_controller.h"

namespace game {

bool StoreItem::IsSelected(engine::World& world) const {
  // In a world without a store nothing counts as selected.
  const StoreController* store = StoreController::Instance(world);
  return store && store->IsSelected(*this);
}

void StoreItem::Reflect(engine::Reflector& r) {
  r.Field("Key", Key);
  r.Field("UnlockedAtStart", UnlockedAtStart);
  r.Field("Price", Price);
}

void DogsData::Reflect(engine::Reflector& r) {
  StoreItem::Reflect(r);
  r.Field("DogTexture", DogTexture);
}

void CatsData::Reflect(engine::Reflector& r) {
  StoreItem::Reflect(r);
  r.Field("CatTexture", CatTexture);
}

}  // namespace game
