#pragma once
// Registers the rendering components under their content names: Camera,
// MeshRenderer, DirectionalLight, BlobShadow, ParticleSystem, SpriteRenderer,
// WorldText.
namespace engine {
void RegisterRenderTypes();  // idempotent
}
