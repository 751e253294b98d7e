/*
 * Sums playing voices into interleaved stereo, each voice being a cursor in clip samples that
 * moves by a fractional step per output frame. Render mixes the live voices through Mix and
 * MixSamples and then applies the ramped master gain, or, without a buffer, moves the cursors
 * through Advance. A voice that runs out is only flagged; Render skips it, but it stays in the
 * list until TakeEnded reports and removes it, or Stop drops it.
 */
#include "engine/audio/mix_core.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Clip samples a voice moves per output frame.
double StepOf(const AudioClip& clip, const VoiceSettings& settings, int outputRate) {
  // A 24000 Hz clip at pitch 2 on a 48000 Hz output steps 2 * 24000 / 48000 = 1 sample per frame.
  return static_cast<double>(std::max(0.0f, settings.pitch)) * clip.sampleRate() / outputRate;
}

}  // namespace

MixCore::MixCore(int outputRate) : _outputRate(outputRate) {
  assert(outputRate > 0 && "MixCore: the output rate must be positive");
  _voices.reserve(64);
  _ended.reserve(64);
}

void MixCore::SetOutputRate(int rate) {
  assert(rate > 0 && "MixCore: the output rate must be positive");
  _outputRate = rate;
}

void MixCore::Start(VoiceId id, const AudioClip& clip, const VoiceSettings& settings) {
  assert(id != 0 && !Find(id) && "MixCore::Start: voice ids must be non-zero and unique");
  // Such a clip adds no voice, so the id stays unknown to the other calls and is not reported by
  // TakeEnded.
  if (!clip) return;
  Voice voice;
  voice.id = id;
  voice.clip = clip;
  voice.settings = settings;
  _voices.push_back(std::move(voice));
}

void MixCore::Set(VoiceId id, const VoiceSettings& settings) {
  if (Voice* voice = Find(id)) voice->settings = settings;
}

void MixCore::Stop(VoiceId id) {
  std::erase_if(_voices, [id](const Voice& v) { return v.id == id; });
}

bool MixCore::IsActive(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && !voice->ended;
}

double MixCore::Position(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? voice->position / voice->clip.sampleRate() : 0.0;
}

void MixCore::Render(float* out, int frames) {
  if (frames <= 0) return;
  if (!out) {
    for (Voice& voice : _voices)
      if (!voice.ended && !voice.settings.paused) Advance(voice, frames);
    return;
  }
  std::fill(out, out + 2 * frames, 0.0f);
  for (Voice& voice : _voices)
    if (!voice.ended && !voice.settings.paused) Mix(voice, out, frames);

  // The gain moves linearly across the block: muting from 1.0 over 480 frames lowers it by 1/480
  // per frame. Clamping comes after the gain, so a loud sum can still be brought into range by the
  // master volume.
  const float target = muted ? 0.0f : masterVolume;
  float gain = _masterGain;
  const float step = (target - gain) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    gain += step;  // the last frame is at the new gain
    out[2 * i] = std::clamp(out[2 * i] * gain, -1.0f, 1.0f);
    out[2 * i + 1] = std::clamp(out[2 * i + 1] * gain, -1.0f, 1.0f);
  }
  // Storing the target itself keeps rounding in the ramp from building up over renders.
  _masterGain = target;
}

const std::vector<VoiceId>& MixCore::TakeEnded() {
  _ended.clear();
  for (const Voice& voice : _voices)
    if (voice.ended) _ended.push_back(voice.id);
  std::erase_if(_voices, [](const Voice& v) { return v.ended; });
  return _ended;
}

void MixCore::Mix(Voice& voice, float* out, int frames) {
  const double step = StepOf(voice.clip, voice.settings, _outputRate);
  const float target = voice.settings.volume;
  float gain = voice.started ? voice.gain : target;
  const float gainStep = (target - gain) / static_cast<float>(frames);
  // Stored before the held-voice return below, so a voice at pitch 0 resumes at its latest volume.
  voice.gain = target;
  voice.started = true;
  if (step <= 0.0) return;  // held: silent where it stands
  if (voice.clip.samples().empty())
    MixSamples(voice, voice.clip.pcm16(), 1.0f / kClipFullScale, step, gain, gainStep, out, frames);
  else
    MixSamples(voice, voice.clip.samples(), 1.0f, step, gain, gainStep, out, frames);
}

template <typename Sample>
void MixCore::MixSamples(Voice& voice, std::span<const Sample> s, float scale, double step, float gain,
                         float gainStep, float* out, int frames) {
  const double n = static_cast<double>(s.size());
  const bool loop = voice.settings.loop;
  double position = voice.position;
  for (int i = 0; i < frames; ++i) {
    // Position is below n here, as the wrap or the end check restores that after each step, so the
    // index stays in range.
    const auto index = static_cast<std::size_t>(position);
    const float frac = static_cast<float>(position - static_cast<double>(index));
    const float a = s[index];
    const float b = index + 1 < s.size() ? s[index + 1] : (loop ? s[0] : 0.0f);
    gain += gainStep;
    const float v = (a + (b - a) * frac) * (gain * scale);
    out[2 * i] += v;
    out[2 * i + 1] += v;
    position += step;
    if (position >= n) {
      if (!loop) {
        voice.ended = true;
        break;
      }
      // The remainder keeps the fraction and copes with steps longer than the clip: 9.5 in 4
      // samples becomes 1.5.
      position = std::fmod(position, n);
    }
  }
  voice.position = position;
}

void MixCore::Advance(Voice& voice, int frames) {
  const double n = static_cast<double>(voice.clip.sampleCount());
  // The volume settles at once, so the next audible render does not ramp from an outdated gain.
  voice.gain = voice.settings.volume;
  voice.started = true;
  voice.position += StepOf(voice.clip, voice.settings, _outputRate) * frames;
  if (voice.position < n) return;
  if (voice.settings.loop)
    voice.position = std::fmod(voice.position, n);
  else
    voice.ended = true;
}

MixCore::Voice* MixCore::Find(VoiceId id) {
  for (Voice& v : _voices)
    if (v.id == id) return &v;
  return nullptr;
}

const MixCore::Voice* MixCore::Find(VoiceId id) const {
  for (const Voice& v : _voices)
    if (v.id == id) return &v;
  return nullptr;
}

}  // namespace engine
