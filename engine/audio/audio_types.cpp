/*
 * Registers the AudioSource component with the type registry, keyed by the string "AudioSource".
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace engine {

void RegisterAudioTypes() {
  Types().RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace engine
