// The recipes of the synthesized clips (clip_library.h). Everything here runs
// once at start-up, so it avoids a sine call per sample per partial: partials
// of fixed frequency run as rotating phasors, envelopes as per-sample factors,
// and the engine tiles one crank cycle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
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
      : _c(std::cos(phase)),
        _s(std::sin(phase)),
        _dc(std::cos(kTau * hz / rate)),
        _ds(std::sin(kTau * hz / rate)) {}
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
float DecayFactor(float seconds, int rate) {
  return std::exp(-1.0f / (seconds * static_cast<float>(rate)));
}

// One-pole low pass coefficient for a cutoff in Hz.
float LowPassCoefficient(float hz, int rate) {
  return 1.0f - std::exp(-static_cast<float>(kTau) * hz / static_cast<float>(rate));
}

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
    const std::size_t n =
        std::min(samples.size(), static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < n; ++i) {
      const float g = static_cast<float>(i) / static_cast<float>(n);
      samples[atStart ? i : samples.size() - 1 - i] *= g;
    }
  };
  fade(inSeconds, true);
  fade(outSeconds, false);
}

// A low thump whose frequency glides from `fromHz` to `toHz` while it dies away.
void AddThump(std::vector<float>& out, int rate, float fromHz, float toHz, float glideSeconds,
              float decaySeconds, float amplitude) {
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
void AddNoiseBurst(std::vector<float>& out, int rate, Noise& noise, float brightHz, float darkHz,
                   float decaySeconds, float amplitude, std::size_t start = 0) {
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
void AddRing(std::vector<float>& out, int rate, float hz, float decaySeconds, float amplitude,
             std::size_t start = 0, double phase = 0.0) {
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
    AddRing(out, rate, noise.Range(loHz, hiHz), grainSeconds,
            amplitude * noise.Range(0.4f, 1.0f) * (1.0f - 0.6f * u), start,
            noise.Range(0.0f, static_cast<float>(kTau)));
  }
}

// A tone whose frequency glides exponentially from `fromHz` to `toHz` over the clip, with a few harmonics.
void AddSweep(std::vector<float>& out, int rate, float fromHz, float toHz,
              std::initializer_list<float> harmonics, std::size_t start = 0) {
  const double n = static_cast<double>(out.size() - start);
  double phase = 0.0;
  for (std::size_t i = start; i < out.size(); ++i) {
    const double u = static_cast<double>(i - start) / n;
    const double hz = fromHz * std::pow(static_cast<double>(toHz) / fromHz, u);
    float k = 1.0f, s = 0.0f;
    for (float a : harmonics) s += a * static_cast<float>(std::sin(phase * k++));
    out[i] += s;
    phase += kTau * hz / rate;
  }
}

// Multiplies the samples by an attack-then-decay envelope (seconds).
void Envelope(std::vector<float>& out, int rate, float attackSeconds, float decaySeconds) {
  const auto attack = static_cast<std::size_t>(attackSeconds * static_cast<float>(rate));
  const float decay = DecayFactor(decaySeconds, rate);
  float env = 1.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i < attack)
      out[i] *= static_cast<float>(i) / static_cast<float>(attack);
    else
      out[i] *= (env *= decay);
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

  // Combustion noise: low-passed noise, bursting at each firing; filtered round the loop twice so it wraps
  // cleanly.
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
    out[static_cast<std::size_t>(i)] = wobble * (g * cycle[static_cast<std::size_t>(i % period)] +
                                                 2.2f * (0.25f + pulse) * hiss[static_cast<std::size_t>(i)]);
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

// A right shift: the gearbox chunk under a bright chime that rises a fifth.
std::vector<float> ShiftRight(int rate) {
  std::vector<float> out = Buffer(0.45f, rate);
  Noise noise(0x6E1C);
  std::vector<float> chime = Buffer(0.42f, rate);
  AddSweep(chime, rate, 1046.5f, 1568.0f, {1.0f, 0.0f, 0.25f, 0.0f, 0.1f});
  Envelope(chime, rate, 0.01f, 0.14f);
  for (std::size_t i = 0; i < chime.size(); ++i) out[i + out.size() - chime.size()] += 0.5f * chime[i];
  AddRing(out, rate, 2093.0f, 0.12f, 0.18f, static_cast<std::size_t>(0.06f * static_cast<float>(rate)));
  AddThump(out, rate, 130.0f, 60.0f, 0.03f, 0.05f, 0.7f);
  AddNoiseBurst(out, rate, noise, 2500.0f, 900.0f, 0.015f, 0.25f);
  FadeEnds(out, rate, 0.0005f, 0.04f);
  Normalize(out, 0.6f);
  return out;
}

// A wrong shift: gears grinding, a low rasping buzz that sags in pitch, kept dark (two low-pass poles at 900
// Hz).
std::vector<float> ShiftWrong(int rate) {
  std::vector<float> out = Buffer(0.45f, rate);
  Noise noise(0x961D);
  AddSweep(out, rate, 110.0f, 70.0f, {1.0f, 0.7f, 0.55f, 0.4f, 0.3f, 0.2f});
  // The grit of teeth missing teeth: the tone rattles at a few hundred hertz, never hisses.
  const float grit = LowPassCoefficient(260.0f, rate);
  const float dark = LowPassCoefficient(900.0f, rate);
  float g = 0.0f, y1 = 0.0f, y2 = 0.0f;
  for (float& s : out) {
    g += grit * (noise.Next() - g);
    y1 += dark * (s * (0.55f + 2.5f * g) - y1);
    y2 += dark * (y1 - y2);
    s = y2;
  }
  Envelope(out, rate, 0.005f, 0.16f);
  AddThump(out, rate, 90.0f, 45.0f, 0.05f, 0.08f, 0.5f);
  FadeEnds(out, rate, 0.0005f, 0.04f);
  Normalize(out, 0.6f);
  return out;
}

// A neutral shift: a soft click of the lever, no tone to judge by.
std::vector<float> ShiftNeutral(int rate) {
  std::vector<float> out = Buffer(0.12f, rate);
  Noise noise(0x4E07);
  AddThump(out, rate, 220.0f, 160.0f, 0.01f, 0.02f, 0.6f);
  AddRing(out, rate, 660.0f, 0.025f, 0.4f);
  AddNoiseBurst(out, rate, noise, 4000.0f, 1500.0f, 0.01f, 0.5f);
  FadeEnds(out, rate, 0.0005f, 0.02f);
  Normalize(out, 0.45f);
  return out;
}

// The nitrous: a roaring whoosh, noise whose filter opens and closes while a low burner hum rises.
std::vector<float> Nitrous(int rate) {
  std::vector<float> out = Buffer(1.2f, rate);
  Noise noise(0x7105);
  float y = 0.0f, y2 = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(out.size());
    const float hz = 300.0f + 5000.0f * std::sin(static_cast<float>(std::numbers::pi) * std::sqrt(u));
    y += LowPassCoefficient(hz, rate) * (noise.Next() - y);
    y2 += LowPassCoefficient(hz * 0.25f, rate) * (y - y2);
    out[i] = (y - 0.5f * y2) * std::sin(static_cast<float>(std::numbers::pi) * std::pow(u, 0.6f));
  }
  std::vector<float> hum = Buffer(1.2f, rate);
  AddSweep(hum, rate, 70.0f, 140.0f, {1.0f, 0.5f, 0.3f});
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(out.size());
    out[i] += 0.15f * hum[i] * std::sin(static_cast<float>(std::numbers::pi) * u);
  }
  FadeEnds(out, rate, 0.01f, 0.1f);
  Normalize(out, 0.7f);
  return out;
}

// The air rushing past the flying driver: a gust that swells while the body is fast, eases as it slows and
// leaves a breeze over the field until the run's card comes up.
std::vector<float> Wind(int rate) {
  constexpr double kGust = 2.6;  // seconds of the flight's rush
  std::vector<float> out = Buffer(6.0f, rate);
  Noise noise(0x3147);
  float y = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double gust = t < kGust ? std::pow(1.0 - t / kGust, 1.5) : 0.0;
    const double breeze = 0.12 * (1.0 + 0.3 * std::sin(kTau * 0.7 * t));
    const float hz = 350.0f + static_cast<float>(1000.0 * gust);
    y += LowPassCoefficient(hz, rate) * (noise.Next() - y);
    out[i] = y * static_cast<float>(std::max(gust, breeze));
  }
  FadeEnds(out, rate, 0.08f, 0.6f);
  Normalize(out, 0.4f);
  return out;
}

// The body hitting the road: a dull thud with a little grit.
std::vector<float> Thud(int rate) {
  std::vector<float> out = Buffer(0.35f, rate);
  Noise noise(0x7D0D);
  AddThump(out, rate, 110.0f, 45.0f, 0.04f, 0.09f, 1.0f);
  AddNoiseBurst(out, rate, noise, 1500.0f, 300.0f, 0.05f, 0.7f);
  AddDebris(out, rate, noise, 6, 0.01f, 0.2f, 1500.0f, 4000.0f, 0.004f, 0.25f);
  FadeEnds(out, rate, 0.0005f, 0.04f);
  Normalize(out, 0.75f);
  return out;
}

// A fanfare of three rising notes (a new best, a new level): bright, with a shimmer on the last.
std::vector<float> Fanfare(int rate, float rootHz) {
  std::vector<float> out = Buffer(0.9f, rate);
  const float steps[] = {1.0f, 1.2599f, 1.4983f, 2.0f};
  for (int k = 0; k < 4; ++k) {
    const auto start = static_cast<std::size_t>(0.09f * static_cast<float>(k * rate));
    const float hz = rootHz * steps[k];
    const float decay = k == 3 ? 0.35f : 0.12f;
    AddRing(out, rate, hz, decay, 0.5f, start);
    AddRing(out, rate, 2.0f * hz, decay * 0.6f, 0.2f, start);
    AddRing(out, rate, 3.0f * hz * 1.003f, decay * 0.4f, 0.08f, start);
  }
  FadeEnds(out, rate, 0.001f, 0.08f);
  Normalize(out, 0.6f);
  return out;
}

// The float samples of the clip of that name; empty for a name that is no clip.
std::vector<float> Synthesize(std::string_view name, int sampleRate) {
  if (name == "engine") return Engine(sampleRate);
  if (name == "crash") return Crash(sampleRate);
  if (name == "wall_burst") return WallBurst(sampleRate);
  if (name == "ui_click") return UiClick(sampleRate);
  if (name == "shift") return Shift(sampleRate);
  if (name == "beep") return Beep(sampleRate, 880.0f, 0.16f);
  if (name == "beep_go") return Beep(sampleRate, 1760.0f, 0.6f);
  if (name == "shift_right") return ShiftRight(sampleRate);
  if (name == "shift_wrong") return ShiftWrong(sampleRate);
  if (name == "shift_neutral") return ShiftNeutral(sampleRate);
  if (name == "nitrous") return Nitrous(sampleRate);
  if (name == "wind") return Wind(sampleRate);
  if (name == "thud") return Thud(sampleRate);
  if (name == "new_best") return Fanfare(sampleRate, 783.99f);
  if (name == "level_up") return Fanfare(sampleRate, 523.25f);
  return SynthesizeMusic(name, sampleRate);
}

}  // namespace

ClipData SynthesizeClip(std::string_view name, int sampleRate) {
  return {std::string(name), sampleRate, {}, QuantizeSamples(Synthesize(name, sampleRate))};
}

}  // namespace engine
