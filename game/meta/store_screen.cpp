/*
 * Shows one kind of store item at a time in a grid of cells and turns a tap into a selection, a
 * purchase or an advert. Drawing goes through ShowKind: opening, the tabs and the money and store
 * events all end there, and it works out each cell's state afresh. Tap later reads the item and
 * state back from the cell and acts on them. Cells are made on demand, kept in _cells and shared
 * by both kinds.
 */
#include "game/meta/store_screen.h"

#include <algorithm>

#include "engine/data/content.h"
#include "engine/data/reflector.h"
#include "game/core/game_controller.h"
#include "game/meta/store_controller.h"
#include "game/meta/store_purchase.h"
#include "game/ui/ui_manager.h"

namespace game {

void StoreScreen::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("cellTemplate", cellTemplate);
  r.Field("grid", grid);
  r.Field("columns", columns);
  r.Field("cellSize", cellSize);
  r.Field("cellSpacing", cellSpacing);
  r.Field("dogsTab", dogsTab);
  r.Field("catsTab", catsTab);
  r.Field("caption", caption);
  r.Field("tabColor", tabColor);
  r.Field("activeTabColor", activeTabColor);
  r.Field("tabLabelColor", tabLabelColor);
  r.Field("activeTabLabelColor", activeTabLabelColor);
  r.Method("Open", &StoreScreen::Open);
  r.Method("Close", &StoreScreen::Close);
  r.Method("ShowDogs", &StoreScreen::ShowDogs);
  r.Method("ShowCats", &StoreScreen::ShowCats);
}

void StoreScreen::Initialize() {
  UIElement::Initialize();
  // A change of balance can move a locked item between Affordable and TooDear, so money redraws
  // the cells just as the store's own events do.
  if (GameController) Listen(GameController->OnMoneyChanged, [this](int) { Refresh(); });
  if (StoreController* store = StoreController::Instance(world())) {
    Listen(store->OnItemSelected, [this](StoreItemType, StoreItem*) { Refresh(); });
    Listen(store->OnItemUnlocked, [this](StoreItemType, StoreItem*) { Refresh(); });
  }
  Deactivate();
}

void StoreScreen::LateUpdate() {
  engine::RectTransform* parent = grid.get();
  if (!parent || _cells.empty() || columns <= 0) return;
  // Rounds up, so a part-filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  // Hidden cells count too, so the scale does not change between tabs once both have been shown.
  const int rows = (static_cast<int>(_cells.size()) + columns - 1) / columns;
  const float needed = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * cellSpacing.y;
  if (needed <= 0.0f) return;
  // Three rows at the default sizes need 3 * 340 + 2 * 26 = 1072 units, so a grid 804 high scales
  // to 0.75. The rows never grow past full size nor shrink below half.
  const float fit = std::clamp(parent->size().y / needed, 0.5f, 1.0f);
  parent->transform().SetLocalScale(glm::vec3(fit, fit, 1.0f));
}

void StoreScreen::Open() {
  // Called directly rather than through Refresh, which does nothing while the screen is inactive.
  ShowKind(StoreItemType::Dogs);
  Activate();
}

void StoreScreen::Close() {
  Deactivate();
}
void StoreScreen::ShowDogs() {
  ShowKind(StoreItemType::Dogs);
}
void StoreScreen::ShowCats() {
  ShowKind(StoreItemType::Cats);
}

void StoreScreen::ShowKind(StoreItemType kind) {
  _kind = kind;
  LightTab(dogsTab.get(), kind == StoreItemType::Dogs);
  LightTab(catsTab.get(), kind == StoreItemType::Cats);
  if (caption)
    caption->SetText(kind == StoreItemType::Dogs ? "Your driver wears the head in every throw"
                                                 : "Your cat rides along on the car");
  const StoreController* store = StoreController::Instance(world());
  const StoreItems items = store ? store->GetItemsByType(kind) : StoreItems{};
  // The pool only grows: with 4 cells and 6 items, cells 4 and 5 are made. Without a store the
  // list is empty and the loop below hides every cell.
  for (std::size_t i = _cells.size(); i < items.size(); ++i)
    if (!MakeCell(static_cast<int>(i))) return;
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    StoreItemCell* cell = _cells[i].get();
    if (!cell) continue;
    // Cells beyond the item count are hidden, not destroyed, so the longer kind finds them again.
    cell->gameObject().SetActive(i < items.size());
    if (i < items.size()) cell->Show(*items[i], StateOf(*items[i]));
  }
}

void StoreScreen::LightTab(engine::Image* tab, bool active) const {
  if (!tab) return;
  tab->color = active ? activeTabColor : tabColor;
  if (auto* label = tab->gameObject().GetComponentInChildren<engine::Text>(true))
    label->color = active ? activeTabLabelColor : tabLabelColor;
}

// Builds the cell for a fixed slot and adds it to _cells; returns null, leaving the pool as it
// was, when the grid, the template or a needed component is missing.
StoreItemCell* StoreScreen::MakeCell(int index) {
  if (!grid || !cellTemplate) return nullptr;
  engine::GameObject* made = engine::ContentOf(world()).Instantiate(cellTemplate, &grid->gameObject());
  auto* cell = made ? made->GetComponent<StoreItemCell>() : nullptr;
  auto* rect = made ? made->GetComponent<engine::RectTransform>() : nullptr;
  if (!cell || !rect || !cell->button()) {
    world().log.Error("STORE",
                      "the cell template \"" + cellTemplate.file + "\" needs a StoreItemCell on a Button");
    if (made) world().Destroy(*made);
    return nullptr;
  }
  // Row-major order: with 3 columns, index 4 lands in column 1 of row 1.
  const int column = index % columns, row = index / columns;
  const float gridWidth =
      static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * cellSpacing.x;
  // Anchored at the top centre, so x runs from the grid's middle and y goes negative downwards.
  rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->sizeDelta = cellSize;
  // With the defaults the grid is 3 * 310 + 2 * 30 = 990 wide, which puts the column centres at
  // -340, 0 and 340 and the second row at y = -366.
  rect->SetAnchoredPosition(
      {-0.5f * gridWidth + 0.5f * cellSize.x + static_cast<float>(column) * (cellSize.x + cellSpacing.x),
       -static_cast<float>(row) * (cellSize.y + cellSpacing.y)});
  Listen(cell->button()->OnClicked, [this, ref = engine::Ref<StoreItemCell>(cell)] {
    if (ref) Tap(*ref);
  });
  _cells.emplace_back(cell);
  if (UIManager* canvas = UIManager::Request(world())) canvas->DisableRaycasters();
  return cell;
}

// The order of the tests decides: selection comes before ownership, and ownership before any way
// of buying, so an owned item is never offered again. Without a store everything reads Selected, a
// state Tap ignores.
StoreCellState StoreScreen::StateOf(const StoreItem& item) const {
  const StoreController* store = StoreController::Instance(world());
  if (!store || store->IsSelected(item)) return StoreCellState::Selected;
  if (store->IsUnlocked(item.Key)) return StoreCellState::Owned;
  if (store->GetBuyMethodOf(item) == StoreItemBuyMethod::Rewarded) return StoreCellState::ForAdvert;
  const int money = GameController ? GameController->Money() : 0;
  // A price equal to the balance is affordable. With no GameController the balance counts as 0.
  return item.Price <= money ? StoreCellState::Affordable : StoreCellState::TooDear;
}

void StoreScreen::Refresh() {
  if (isActive) ShowKind(_kind);
}

void StoreScreen::Tap(StoreItemCell& cell) {
  const StoreItem* item = cell.item();
  StoreController* store = StoreController::Instance(world());
  if (!item || !store) return;
  switch (cell.state()) {
    case StoreCellState::Selected:
    case StoreCellState::TooDear:
      return;
    case StoreCellState::Owned:
      store->SelectItem(item->Key, item->GetItemType());
      break;
    case StoreCellState::Affordable:
      // A purchase that fails leaves without the pop, which marks success only.
      if (!BuyWithMoney(world(), *item)) return;
      break;
    case StoreCellState::ForAdvert:
      // The cell swells when the advert has been watched, which may be later than now.
      UnlockWithRewardedAdvert(*this, *item, [ref = engine::Ref<StoreItemCell>(&cell)] {
        if (ref) ref->Pop();
      });
      // Returns rather than breaks, so the cell does not pop before the advert has been watched.
      return;
  }
  cell.Pop();
}

}  // namespace game
