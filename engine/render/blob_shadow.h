#pragma once
// BlobShadow: a soft dark disc on the ground plane (y = 0) under its object.
//
// Cheap contact shadows for the car and the driver: the renderer draws every
// enabled one in a single batch after the opaque objects, straight below the
// object's position. The disc fades as the object rises and is gone at
// fadeHeight; nothing is drawn while the object is below the ground or while
// a MeshRenderer on the same object has castShadow off.
#include "engine/core/component.h"

namespace engine {

class BlobShadow final : public Component {
 public:
  // --- Settings (content fields)
  float radius = 1.0f;      // m, where the disc has faded out
  float opacity = 0.5f;     // 0..1, darkness at the centre when the object touches the ground
  float fadeHeight = 4.0f;  // m above the ground where the shadow has gone

  // The disc's darkness at the centre for the object's current height: 0 when nothing is drawn.
  float CurrentOpacity() const;

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the world's renderer
  void OnDisable() override;  // leaves it
};

}  // namespace engine
