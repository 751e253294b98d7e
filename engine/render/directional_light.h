#pragma once
// DirectionalLight: sunlight from one direction, the Transform's forward.
//
// The renderer lights every face with the first enabled light (in the order
// they were enabled) plus the ambient colour of RenderSettings; without a
// light faces get the ambient colour alone. A face turned straight at the
// light gets colour x intensity on top of the ambient.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/data/color.h"

namespace engine {

class World;

class DirectionalLight final : public Component {
 public:
  // --- Settings (content fields)
  Color color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 1.0f;  // scales the colour; 0 leaves only the ambient light

  glm::vec3 direction() const { return transform().forward(); }  // the way the light travels
  // The first enabled light of the world, nullptr when there is none.
  static DirectionalLight* Main(World& world);

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the world's renderer
  void OnDisable() override;  // leaves it
};

}  // namespace engine
