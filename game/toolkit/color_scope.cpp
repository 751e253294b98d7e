/*
 * Pushes an ImGui text colour on construction and pops it on destruction.
 */
#include "game/toolkit/color_scope.h"

#include <imgui.h>

namespace game {

ColorScope::ColorScope(const engine::Color& color) {
  if (color == engine::Color{0.0f, 0.0f, 0.0f, 0.0f}) return;
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
  // Remembered so that the destructor pops only what was pushed, keeping ImGui's style stack
  // balanced.
  _pushed = true;
}

ColorScope::~ColorScope() {
  if (_pushed) ImGui::PopStyleColor();
}

}  // namespace game
