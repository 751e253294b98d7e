#pragma once
// Builders shared by the canvas tests: a canvas on the default 540 x 960
// screen (one canvas unit is half a pixel, the canvas is 1080 x 1920 units)
// and elements placed on it in canvas units from its centre.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ui_test {

inline engine::Canvas& MakeCanvas(engine::World& world, std::string name = "Canvas") {
  return world.CreateGameObject(std::move(name)).AddComponent<engine::Canvas>();
}

// A child of `parent` with a RectTransform of `size` at `position` from the parent's centre.
inline engine::RectTransform& MakeRect(engine::World& world, engine::Component& parent, glm::vec2 position,
                                       glm::vec2 size, std::string name = "Element") {
  engine::GameObject& go = world.CreateGameObject(std::move(name), &parent.gameObject());
  auto& rect = go.AddComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return rect;
}

inline engine::Image& MakeImage(engine::World& world, engine::Component& parent, glm::vec2 position,
                                glm::vec2 size, std::string name = "Image") {
  return MakeRect(world, parent, position, size, std::move(name)).gameObject().AddComponent<engine::Image>();
}

inline engine::Button& MakeButton(engine::World& world, engine::Component& parent, glm::vec2 position,
                                  glm::vec2 size, std::string name = "Button") {
  engine::Image& image = MakeImage(world, parent, position, size, std::move(name));
  return image.gameObject().AddComponent<engine::Button>();
}

// Screen pixels (y up) of a point given in canvas units from the centre, on the default screen.
inline glm::vec2 Pixels(glm::vec2 canvasUnits) {
  return glm::vec2(270.0f, 480.0f) + 0.5f * canvasUnits;
}

}  // namespace ui_test
