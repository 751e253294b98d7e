#pragma once
// The music loops, synthesized like the effects (clip_library.h names them):
//   music_menu  the start screen: a relaxed 100 bpm minor progression with a
//               plucked arpeggio, a round bass and a soft kick, 4 bars
//   music_race  the race: a driving 120 bpm pulse (eighth-note bass, kick on
//               every beat, off-beat hats) mixed low so the engine leads, 4 bars
// Each loop is a whole number of beats; notes that ring past the end carry on
// at its start, so it wraps without a seam.
#include <string_view>
#include <vector>

namespace engine {

// The samples of a music loop, or empty for a name that is not one.
std::vector<float> SynthesizeMusic(std::string_view name, int sampleRate);

}  // namespace engine
