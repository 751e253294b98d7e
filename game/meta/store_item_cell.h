#pragma once
// StoreItemCell: one item of the store screen's grid (the root of the cell
// template, on a Button). It shows the item's portrait and, on its tag, what a
// tap does: "IN USE" on the selected item (framed), "SELECT" on an owned one,
// the price of a locked money item (dimmed while the player cannot afford it)
// or "WATCH AD" for a locked rewarded one; locked items show a padlock over the
// portrait. The screen fills it (Show) and hears its taps through the button.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/meta/store_item.h"

namespace game {

enum class StoreCellState { Selected, Owned, Affordable, TooDear, ForAdvert };

class StoreItemCell final : public engine::Component {
 public:
  // --- Settings (content fields of the cell template)
  engine::Ref<engine::Image> frame;          // the border, lit on the selected item
  engine::Ref<engine::Image> icon;           // the portrait
  engine::Ref<engine::GameObject> lockMark;  // the padlock over a locked portrait
  engine::Ref<engine::Image> tag;            // the pill at the bottom
  engine::Ref<engine::Text> tagText;
  engine::Color frameColor{0.15f, 0.17f, 0.22f, 1.0f};
  engine::Color selectedFrameColor{1.0f, 0.82f, 0.25f, 1.0f};

  // --- State
  const StoreItem* item() const { return _item; }
  StoreCellState state() const { return _state; }
  engine::Button* button() const { return gameObject().GetComponent<engine::Button>(); }

  void Show(const StoreItem& item, StoreCellState state);  // repaints the whole cell
  void Pop();                                              // a short swell: something just changed here

  void Reflect(engine::Reflector& r) override;

 private:
  const StoreItem* _item = nullptr;
  StoreCellState _state = StoreCellState::Owned;
};

}  // namespace game
