#pragma once
// SelectedPetView: shows the store's selected pet of one kind at this object:
// on the driver's head bone a dog head (in place of `replaces`, the plain head),
// on the car's rear deck a sitting cat (PetDresser puts it on both, so the race's
// templates need not know of the store). It builds the pet before its first
// frame and again whenever the store selects another item of its kind, so the
// driver in the car at the start screen changes as soon as the player picks a
// head. Without a store, or with nothing selected, the plain look stays.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/meta/store_item.h"

namespace game {

class SelectedPetView final : public engine::Component {
 public:
  // --- Settings (content fields)
  StoreItemType kind = StoreItemType::Dogs;
  engine::Ref<engine::GameObject> replaces;  // hidden while a pet is shown; empty: nothing to hide

  // --- State
  const StoreItem* shown() const { return _shown; }  // the item built here; nullptr: none

  // --- Lifecycle
  void Start() override;  // builds the selected pet, follows the store's selections
  void Reflect(engine::Reflector& r) override;

 private:
  void Show(const StoreItem* item);

  engine::Ref<engine::GameObject> _model;
  const StoreItem* _shown = nullptr;
};

}  // namespace game
