/*
 * Places an element for the right or the left hand from one remembered placement. Apply computes
 * from that copy and not from the current rectangle, so repeated calls with the same setting do
 * not flip it back.
 */
#include "game/ui/handed_layout.h"

#include "game/core/player_settings.h"

namespace game {

// The x anchors swap roles to keep min below max: 0.75 to 1 becomes 0 to 0.25. An offset of -40
// becomes 40, and the y values stay.
HandedLayout::Placement HandedLayout::Mirrored(const Placement& p) {
  return {{1.0f - p.anchorMax.x, p.anchorMin.y},
          {1.0f - p.anchorMin.x, p.anchorMax.y},
          {1.0f - p.pivot.x, p.pivot.y},
          {-p.anchoredPosition.x, p.anchoredPosition.y}};
}

void HandedLayout::Start() {
  // Copied before the first Apply, which overwrites these values.
  if (auto* rt = GetComponent<engine::RectTransform>())
    _rightHanded = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition()};
  PlayerSettings& settings = PlayerSettingsOf(world());
  Apply(settings.values().leftHanded);
  Listen(settings.OnChanged, [this](const PlayerSettingValues& v) { Apply(v.leftHanded); });
}

void HandedLayout::Apply(bool leftHanded) {
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  const Placement p = leftHanded ? Mirrored(_rightHanded) : _rightHanded;
  rt->anchorMin = p.anchorMin;
  rt->anchorMax = p.anchorMax;
  rt->pivot = p.pivot;
  rt->SetAnchoredPosition(p.anchoredPosition);
}

}  // namespace game
