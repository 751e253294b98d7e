#pragma once
// The game's sounds, synthesized in code rather than loaded from files.
//
// Each clip is made on its first lookup and then kept for the life of the
// process: the samples are the same for every World, immutable, and start-up
// pays only for the clips a scene names. Lookups are safe from any thread. A
// long clip (the music) can be made ahead on a worker thread with PrepareClip;
// a lookup then waits for that worker instead of making it again.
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
//   shift_right   a right shift: the chunk under a bright chime rising a fifth
//   shift_wrong   a wrong shift: a low, gritty grind sagging in pitch
//   shift_neutral a neutral shift: a soft lever click with no tone
//   nitrous     the nitrous burn: a roaring whoosh over a rising burner hum
//   wind        a gust of rushing air easing over 2.6 s, then a breeze to 6 s (the flight)
//   thud        a body hitting the road
//   new_best    three rising notes and a shimmer: a new best distance
//   level_up    the same fanfare a fifth lower: a new level
//   music_menu  the start screen's music loop (music_synth.h)
//   music_race  the race's quieter music loop
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

inline constexpr int kClipSampleRate = 48000;  // every synthesized clip's rate

// The clip of that name, made on first use; empty when no clip has the name.
AudioClip FindClip(std::string_view name);
// Starts making the clip on a worker thread unless it is made or being made (at once in the browser,
// which has no threads); nothing for an unknown name.
void PrepareClip(std::string_view name);
// Whether the clip is made, so FindClip returns it without making or waiting.
bool IsClipReady(std::string_view name);
// Every name FindClip knows, in the order listed above.
std::span<const std::string_view> ClipNames();
// Makes the clip afresh without caching it (the benchmark); empty samples for an unknown name.
ClipData SynthesizeClip(std::string_view name, int sampleRate = kClipSampleRate);

}  // namespace engine
