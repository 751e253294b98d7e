// The recipes of the synthesized clips (clip_library.h). Everything here runs
// once at start-up, so it avoids a sine call per sample per partial: partials
// of fixed frequency run as rotating phasors, envelopes as per-sample factors,
// and the engine tiles one crank cycle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/music_synth.h"

namespace engine {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Deterministic noise: the clips are the same on every run and machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1u) {}
  float Next() {  // -1..1
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  std::uint32_t _state;
};

// A sine of fixed frequency by rotating a unit phasor one step per sample.
class Phasor {
 public:
  Phasor(double hz, int rate, double phase = 0.0)
      : _c(std::cos(phase)), _s(std::sin(phase)), _dc(std::cos(kTau * hz / rate)), _ds(std::sin(kTau * hz / rate)) {}
  float Next() {
    const float out = static_cast<float>(_s);
    const double c = _c * _dc - _s * _ds;
    _s = _c * _ds + _s * _dc;
    _c = c;
    return out;
  }

 private:
  double _c, _s, _dc, _ds;
};

// Per-sample factor of an exponential decay with time constant `seconds`.
float DecayFactor(float seconds, int rate) { return std::exp(-1.0f / (seconds * static_cast<float>(rate))); }

// One-pole low pass coefficient for a cutoff in Hz.
float LowPassCoefficient(float hz, int rate) { return 1.0f - std::exp(-static_cast<float>(kTau) * hz / static_cast<float>(rate)); }

std::vector<float> Buffer(float seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))), 0.0f);
}

void Normalize(std::vector<float>& samples, float peak) {
  float max = 0.0f;
  for (float s : samples) max = std::max(max, std::fabs(s));
  if (max <= 0.0f) return;
  const float gain = peak / max;
  for (float& s : samples) s *= gain;
}

// A few milliseconds of fade at both ends, so no clip starts or stops with a click.
void FadeEnds(std::vector<float>& samples, int rate, float inSeconds, float outSeconds) {
  const auto fade = [&](float seconds, bool atStart) {
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < n; ++i) {
      const float g = static_cast<float>(i) / static_cast<float>(n);
      samples[atStart ? i : samples.size() - 1 - i] *= g;
    }
  };
  fade(inSeconds, true);
  fade(outSeconds, false);
}

// A low thump whose frequency glides from `fromHz` to `toHz` while it dies away.
void AddThump(std::vector<float>& out, int rate, float fromHz, float toHz, float glideSeconds, float decaySeconds,
              float amplitude) {
  const float decay = DecayFactor(decaySeconds, rate);
  const float glide = DecayFactor(glideSeconds, rate);
  double phase = 0.0;
  float hz = fromHz;
  float env = amplitude;
  for (float& s : out) {
    s += env * static_cast<float>(std::sin(phase));
    phase += kTau * hz / rate;
    hz = toHz + (hz - toHz) * glide;
    env *= decay;
    if (env < 1e-5f) break;
  }
}

// Filtered noise under an exponential envelope; the low pass closes from `brightHz` to `darkHz` as it decays.
void AddNoiseBurst(std::vector<float>& out, int rate, Noise& noise, float brightHz, float darkHz, float decaySeconds,
                   float amplitude, std::size_t start = 0) {
  const float decay = DecayFactor(decaySeconds, rate);
  const float close = DecayFactor(decaySeconds * 0.7f, rate);
  float env = amplitude;
  float hz = brightHz;
  float y = 0.0f;
  for (std::size_t i = start; i < out.size(); ++i) {
    y += LowPassCoefficient(hz, rate) * (noise.Next() - y);
    out[i] += env * y;
    env *= decay;
    hz = darkHz + (hz - darkHz) * close;
    if (env < 1e-5f) break;
  }
}

// A decaying sine partial starting at sample `start`.
void AddRing(std::vector<float>& out, int rate, float hz, float decaySeconds, float amplitude, std::size_t start = 0,
             double phase = 0.0) {
  Phasor osc(hz, rate, phase);
  const float decay = DecayFactor(decaySeconds, rate);
  float env = amplitude;
  for (std::size_t i = start; i < out.size() && env > 1e-5f; ++i) {
    out[i] += env * osc.Next();
    env *= decay;
  }
}

// Short knocks at random moments in [from, to) seconds, thinning out towards the end.
void AddDebris(std::vector<float>& out, int rate, Noise& noise, int count, float from, float to, float loHz,
               float hiHz, float grainSeconds, float amplitude) {
  for (int i = 0; i < count; ++i) {
    const float u = noise.Range(0.0f, 1.0f);
    const float t = from + (to - from) * u * u;  // denser early
    const auto start = static_cast<std::size_t>(t * static_cast<float>(rate));
    AddRing(out, rate, noise.Range(loHz, hiHz), grainSeconds, amplitude * noise.Range(0.4f, 1.0f) * (1.0f - 0.6f * u),
            start, noise.Range(0.0f, static_cast<float>(kTau)));
  }
}

// --- The clips

std::vector<float> Engine(int rate) {
  // One crank cycle at 40 Hz holds two firings (80 Hz); the loop is a whole
  // number of cycles, firings and wobble periods, so it wraps without a seam.
  constexpr int kCrankHz = 40;
  constexpr int kFiringsPerCycle = 2;
  constexpr int kHarmonics = 40;
  const int period = rate / kCrankHz;
  const int length = period * kCrankHz;  // one second
  Noise noise(0xE61E);

  std::vector<float> cycle(static_cast<std::size_t>(period), 0.0f);
  for (int k = 1; k <= kHarmonics; ++k) {
    // Firing harmonics carry the tone; the half orders between them give the uneven, mechanical rumble.
    const bool firing = k % kFiringsPerCycle == 0;
    const float order = static_cast<float>(k) / kFiringsPerCycle;
    const float amplitude = firing ? 1.0f / std::pow(order, 0.85f) : 0.45f / std::pow(order + 0.5f, 1.1f);
    Phasor osc(static_cast<double>(k) * kCrankHz, rate, noise.Range(0.0f, static_cast<float>(kTau)));
    for (float& s : cycle) s += amplitude * osc.Next();
  }

  // Each firing a little stronger or weaker than the last, blended so no step clicks.
  const int firings = kCrankHz * kFiringsPerCycle;
  const int firingLength = length / firings;
  std::vector<float> strength(static_cast<std::size_t>(firings));
  for (float& g : strength) g = noise.Range(0.82f, 1.18f);

  // Combustion noise: low-passed noise, bursting at each firing; filtered round the loop twice so it wraps cleanly.
  std::vector<float> hiss(static_cast<std::size_t>(length));
  for (float& s : hiss) s = noise.Next();
  const float a = LowPassCoefficient(1400.0f, rate);
  float y = 0.0f;
  for (int pass = 0; pass < 2; ++pass)
    for (float& s : hiss) {
      y += a * (s - y);
      if (pass == 1) s = y;
    }

  std::vector<float> out(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const int f = i / firingLength;
    const float within = static_cast<float>(i % firingLength) / static_cast<float>(firingLength);
    const float blend = 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * within);
    const float g = strength[static_cast<std::size_t>(f)] * (1.0f - blend) +
                    strength[static_cast<std::size_t>((f + 1) % firings)] * blend;
    const float pulse = std::pow(1.0f - within, 6.0f);  // noise right after each firing
    const double t = static_cast<double>(i) / rate;
    const float wobble = 1.0f + 0.07f * static_cast<float>(std::sin(kTau * 3.0 * t)) +
                         0.04f * static_cast<float>(std::sin(kTau * 7.0 * t + 1.3));
    out[static_cast<std::size_t>(i)] =
        wobble * (g * cycle[static_cast<std::size_t>(i % period)] + 2.2f * (0.25f + pulse) * hiss[static_cast<std::size_t>(i)]);
  }
  // Begin at a rising zero crossing, so the engine starts without a click (a loop has no other start).
  std::size_t start = 0;
  for (std::size_t i = 1; i < out.size(); ++i)
    if (out[i - 1] < 0.0f && out[i] >= 0.0f && std::fabs(out[i]) < std::fabs(out[start])) start = i;
  std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
  Normalize(out, 0.3f);  // a bed under the effects, which play on the same source at the same volume
  return out;
}

std::vector<float> Crash(int rate) {
  std::vector<float> out = Buffer(1.4f, rate);
  Noise noise(0xC7A5);
  AddThump(out, rate, 95.0f, 35.0f, 0.12f, 0.2f, 1.0f);
  AddNoiseBurst(out, rate, noise, 7000.0f, 700.0f, 0.32f, 1.6f);
  for (float hz : {523.0f, 1187.0f, 1741.0f, 2493.0f}) AddRing(out, rate, hz, 0.35f, 0.1f);
  AddDebris(out, rate, noise, 28, 0.04f, 1.1f, 2500.0f, 6500.0f, 0.006f, 0.35f);
  FadeEnds(out, rate, 0.001f, 0.05f);
  Normalize(out, 0.85f);
  return out;
}

std::vector<float> WallBurst(int rate) {
  std::vector<float> out = Buffer(0.9f, rate);
  Noise noise(0xB41C);
  AddThump(out, rate, 75.0f, 40.0f, 0.1f, 0.13f, 1.0f);
  AddNoiseBurst(out, rate, noise, 3000.0f, 500.0f, 0.16f, 1.4f);
  AddDebris(out, rate, noise, 22, 0.02f, 0.65f, 180.0f, 650.0f, 0.025f, 0.45f);
  FadeEnds(out, rate, 0.001f, 0.05f);
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> UiClick(int rate) {
  std::vector<float> out = Buffer(0.04f, rate);
  Noise noise(0xC11C);
  AddRing(out, rate, 1900.0f, 0.006f, 1.0f);
  AddNoiseBurst(out, rate, noise, 9000.0f, 4000.0f, 0.0015f, 0.8f);
  FadeEnds(out, rate, 0.0003f, 0.005f);
  Normalize(out, 0.4f);
  return out;
}

std::vector<float> Shift(int rate) {
  std::vector<float> out = Buffer(0.2f, rate);
  Noise noise(0x5A1F);
  AddThump(out, rate, 130.0f, 60.0f, 0.03f, 0.05f, 1.0f);
  AddNoiseBurst(out, rate, noise, 2500.0f, 900.0f, 0.02f, 0.9f);
  AddRing(out, rate, 910.0f, 0.03f, 0.3f);
  FadeEnds(out, rate, 0.0005f, 0.02f);
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> Beep(int rate, float hz, float seconds) {
  std::vector<float> out = Buffer(seconds, rate);
  Phasor tone(hz, rate);
  Phasor overtone(2.0 * hz, rate);
  for (float& s : out) s = tone.Next() + 0.2f * overtone.Next();
  FadeEnds(out, rate, 0.005f, std::min(0.08f, seconds * 0.25f));
  Normalize(out, 0.4f);
  return out;
}

}  // namespace

ClipData SynthesizeClip(std::string_view name, int sampleRate) {
  ClipData clip{std::string(name), sampleRate, {}};
  if (name == "engine") clip.samples = Engine(sampleRate);
  else if (name == "crash") clip.samples = Crash(sampleRate);
  else if (name == "wall_burst") clip.samples = WallBurst(sampleRate);
  else if (name == "ui_click") clip.samples = UiClick(sampleRate);
  else if (name == "shift") clip.samples = Shift(sampleRate);
  else if (name == "beep") clip.samples = Beep(sampleRate, 880.0f, 0.16f);
  else if (name == "beep_go") clip.samples = Beep(sampleRate, 1760.0f, 0.6f);
  else clip.samples = SynthesizeMusic(name, sampleRate);
  return clip;
}

}  // namespace engine
