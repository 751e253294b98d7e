#pragma once
// Registers the rendering components under their content names: Camera,
// MeshRenderer, DirectionalLight, BlobShadow.
namespace engine {
void RegisterRenderTypes();  // idempotent
}
