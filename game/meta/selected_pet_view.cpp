/*
 * Shows the store's active item of one kind as a model built on this object, at start and again
 * whenever a selection of that kind is announced.
 */
#include "game/meta/selected_pet_view.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/meta/pet_model.h"
#include "game/meta/store_controller.h"

namespace game {

void SelectedPetView::Reflect(engine::Reflector& r) {
  r.Field("kind", kind);
  r.Field("replaces", replaces);
}

void SelectedPetView::Start() {
  StoreController* store = StoreController::Instance(world());
  if (!store) return;
  Show(store->GetActiveItemOfType(kind));
  Listen(store->OnItemSelected, [this](StoreItemType type, StoreItem* item) {
    if (type == kind) Show(item);
  });
}

void SelectedPetView::Show(const StoreItem* item) {
  // Selecting the shown item again keeps its model instead of rebuilding it.
  if (item == _shown) return;
  if (_model) {
    _model->SetActive(false);  // the removal itself waits for the frame's end
    world().Destroy(*_model);
    _model = nullptr;
  }
  _shown = item;
  if (replaces) replaces->SetActive(!item);
  if (!item) return;
  _model = kind == StoreItemType::Dogs ? &BuildDogHead(gameObject(), item->Look())
                                       : &BuildSittingCat(gameObject(), item->Look());
}

}  // namespace game
