#pragma once
// SpriteRenderer: a flat picture in the world — the car's neon strip, a sign,
// a glow — as a quad of `size` metres centred on its object, in a plain
// colour or an image times the colour.
//
// The quad lies in the object's x-y plane (times the object's scale) and
// shows from both sides; with `billboard` it turns to face every camera,
// upright on screen, and keeps only the object's position and scale. Sprites
// are drawn with the particles (particle_render.h): after each camera's
// objects, blended by alpha, depth-tested without writing depth, sorted by
// sortingOrder and then far to near, unlit.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/data/color.h"
#include "engine/render/bounds.h"

namespace engine {

class Texture;

class SpriteRenderer final : public Component {
 public:
  // --- Settings (content fields)
  glm::vec2 size{1.0f};              // m, width and height before the object's scale
  Color color;                       // white unless set; alpha fades the sprite
  bool flipX = false;                // mirror the image left to right
  bool flipY = false;                // mirror the image top to bottom
  bool billboard = false;            // face every camera instead of lying in the object's x-y plane
  int sortingOrder = 0;              // among sprites and particles: higher draws later (over lower)
  std::shared_ptr<Texture> texture;  // nullptr: the plain colour

  Bounds bounds() const;  // world box around the quad (a billboard's as a ball around it)

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the particle pass
  void OnDisable() override;  // leaves it
};

}  // namespace engine
