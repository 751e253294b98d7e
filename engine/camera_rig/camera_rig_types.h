#pragma once
namespace engine {
void RegisterCameraRigTypes();  // virtual cameras and the brain
}
