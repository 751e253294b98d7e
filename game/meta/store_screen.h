#pragma once
// StoreScreen: the store, opened from the level-start screen. Two tabs (dogs,
// the driver's heads; cats, the car's companions) over a grid of the kind's
// items, in the store's order, one cell each (store_item_cell.h); a back
// button closes it. A tap on a cell does what its tag says: selects an owned
// item, buys a locked money item the player can afford (store_purchase.h), or
// runs the rewarded advert for a locked rewarded one; either way the new item
// is selected at once. A direct child of the root canvas, hidden until opened;
// its backdrop is a button, so no touch reaches the screens beneath. The rows
// hang from the grid's top; where the grid is too short for them (a short
// screen with safe-area insets) they shrink evenly about its top centre.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/data/prefab_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/meta/store_item.h"
#include "game/meta/store_item_cell.h"
#include "game/ui/ui_element.h"

namespace game {

class StoreScreen final : public UIElement {
 public:
  // --- Settings (content fields)
  engine::PrefabRef cellTemplate;           // a StoreItemCell on a Button
  engine::Ref<engine::RectTransform> grid;  // the cells' parent; cells fill it row by row from the top
  int columns = 3;
  glm::vec2 cellSize{310.0f, 340.0f};  // canvas units
  glm::vec2 cellSpacing{30.0f, 26.0f};
  engine::Ref<engine::Image> dogsTab;  // lit while its kind is shown; its label is the Text below it
  engine::Ref<engine::Image> catsTab;
  engine::Ref<engine::Text> caption;  // what the shown kind is for
  engine::Color tabColor{0.17f, 0.19f, 0.24f, 1.0f};
  engine::Color activeTabColor{1.0f, 0.82f, 0.25f, 1.0f};
  engine::Color tabLabelColor{0.62f, 0.66f, 0.74f, 1.0f};
  engine::Color activeTabLabelColor{0.07f, 0.08f, 0.11f, 1.0f};

  // --- State
  StoreItemType shownKind() const { return _kind; }
  const std::vector<engine::Ref<StoreItemCell>>& cells() const { return _cells; }

  // --- Handlers (buttons in content)
  void Open();  // shows the dogs
  void Close();
  void ShowDogs();
  void ShowCats();
  void Tap(StoreItemCell& cell);  // what a cell's button does

  // --- Protocol
  void Initialize() override;  // hidden; follows money and the store so open cells stay true
  void LateUpdate() override;  // fits the rows into the grid

  void Reflect(engine::Reflector& r) override;

 private:
  void ShowKind(StoreItemType kind);
  void LightTab(engine::Image* tab, bool active) const;
  void Refresh();
  StoreCellState StateOf(const StoreItem& item) const;
  StoreItemCell* MakeCell(int index);

  StoreItemType _kind = StoreItemType::Dogs;
  std::vector<engine::Ref<StoreItemCell>> _cells;
};

}  // namespace game
