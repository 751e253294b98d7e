#pragma once
// The game's sounds, synthesized in code rather than loaded from files.
//
// Each clip is made on its first lookup and then kept for the life of the
// process: the samples are the same for every World, immutable, and start-up
// pays only for the clips a scene names. Lookups are safe from any thread.
//
// Clips, by content name:
//   engine      a seamless one-second loop of a running engine: a 40 Hz
//               crank cycle with 80 Hz firing, forty harmonics, combustion
//               noise and a slow amplitude wobble; pitch 0.8..1.3 revs it
//   crash       a heavy impact: low thump, noise burst, metal ring, debris
//   wall_burst  bricks giving way: a low thump under a crumbling noise burst
//   ui_click    a short tick for buttons
//   shift       the gearbox "chunk" of a shift
//   beep        a countdown beep
//   beep_go     the longer, higher beep of the start signal
//   music_menu  the start screen's music loop (music_synth.h)
//   music_race  the race's quieter music loop
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

inline constexpr int kClipSampleRate = 48000;  // every synthesized clip's rate

// The clip of that name, made on first use; empty when no clip has the name.
AudioClip FindClip(std::string_view name);
// Every name FindClip knows, in the order listed above.
std::span<const std::string_view> ClipNames();
// Makes the clip afresh without caching it (the benchmark); empty samples for an unknown name.
ClipData SynthesizeClip(std::string_view name, int sampleRate = kClipSampleRate);

}  // namespace engine
