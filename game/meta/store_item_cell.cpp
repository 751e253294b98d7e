/*
 * Paints one store item into a cell according to the state the caller passes in. Show derives the
 * lock, tint, frame and tag from that state alone and asks no store, so the caller must call it
 * again after a purchase or selection. Pop only animates the cell.
 */
#include "game/meta/store_item_cell.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

struct TagLook {
  const char* text;  // nullptr: the price
  engine::Color pill;
  engine::Color label;
};

TagLook LookOf(StoreCellState state) {
  static const engine::Color dark{0.07f, 0.08f, 0.1f, 1.0f};
  switch (state) {
    case StoreCellState::Selected:
      return {"IN USE", {1.0f, 0.82f, 0.25f, 1.0f}, dark};
    case StoreCellState::Owned:
      return {"SELECT", {0.24f, 0.86f, 0.52f, 1.0f}, dark};
    case StoreCellState::ForAdvert:
      return {"WATCH AD", {0.18f, 0.66f, 1.0f, 1.0f}, dark};
    case StoreCellState::Affordable:
      return {nullptr, {1.0f, 0.82f, 0.25f, 1.0f}, dark};
    case StoreCellState::TooDear:
      return {nullptr, {0.3f, 0.33f, 0.4f, 1.0f}, {0.7f, 0.72f, 0.78f, 1.0f}};
  }
  // Reached only by a value outside the enum; the empty text is not nullptr, so no price is shown.
  return {"", {}, dark};
}

}  // namespace

void StoreItemCell::Reflect(engine::Reflector& r) {
  r.Field("frame", frame);
  r.Field("icon", icon);
  r.Field("lockMark", lockMark);
  r.Field("tag", tag);
  r.Field("tagText", tagText);
  r.Field("frameColor", frameColor);
  r.Field("selectedFrameColor", selectedFrameColor);
}

void StoreItemCell::Show(const StoreItem& item, StoreCellState state) {
  // Only the address is kept, so the item must outlive its time in this cell.
  _item = &item;
  _state = state;
  const bool locked = state == StoreCellState::Affordable || state == StoreCellState::TooDear ||
                      state == StoreCellState::ForAdvert;
  if (frame) frame->color = state == StoreCellState::Selected ? selectedFrameColor : frameColor;
  if (icon) {
    icon->texture = item.StoreIcon();
    // The unlocked branch sets the default color explicitly, or a cell once shown locked would
    // keep its grey tint.
    icon->color = locked ? engine::Color{0.72f, 0.72f, 0.76f, 1.0f} : engine::Color{};
  }
  if (lockMark) lockMark->SetActive(locked);
  const TagLook look = LookOf(state);
  if (tag) tag->color = look.pill;
  if (tagText) {
    // A price of 250 reads "$ 250".
    tagText->SetText(look.text ? std::string(look.text) : "$ " + std::to_string(item.Price));
    tagText->color = look.label;
  }
}

void StoreItemCell::Pop() {
  engine::Transform& t = transform();
  // Finishes a pop still running, so the new punch starts from the resting scale and quick repeats
  // don't add up.
  engine::TweensOf(world()).CompleteTweensOf(&t, false);
  engine::PunchScale(t, glm::vec3(0.12f), 0.35f, 6, 1.0f).SetRealTime();
}

}  // namespace game
