#pragma once
namespace engine {
void RegisterAudioTypes();  // audio sources
}
