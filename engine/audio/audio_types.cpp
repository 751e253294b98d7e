#include "engine/audio/audio_types.h"

namespace engine {

void RegisterAudioTypes() {}

}  // namespace engine
