#include "engine/audio/music_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

double NoteHz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A loop being written: every sound wraps round its end.
class Loop {
 public:
  Loop(int rate, double bpm, int beats)
      : _rate(rate),
        _beat(60.0 / bpm),
        _out(static_cast<std::size_t>(std::lround(beats * 60.0 / bpm * rate))) {}

  std::size_t At(double beat) const { return static_cast<std::size_t>(std::lround(beat * _beat * _rate)); }

  // A tone of a few decaying harmonics (`brightness` is the second's share, the third's half of it).
  // The partials run as rotating phasors, so a note costs no sine call per sample.
  void Note(int midi, double beat, double beats, float amplitude, float brightness, double decaySeconds) {
    const std::size_t start = At(beat);
    const std::size_t length = static_cast<std::size_t>(beats * _beat * _rate);
    const double fall = std::exp(-1.0 / (decaySeconds * _rate));
    const std::size_t attack = static_cast<std::size_t>(0.006 * _rate);
    const std::size_t release = static_cast<std::size_t>(0.03 * _rate);
    const double weights[] = {1.0, brightness, 0.5 * brightness};
    double c[3], s[3], dc[3], ds[3];
    for (int k = 0; k < 3; ++k) {
      c[k] = 1.0;
      s[k] = 0.0;
      dc[k] = std::cos(kTau * (k + 1) * NoteHz(midi) / _rate);
      ds[k] = std::sin(kTau * (k + 1) * NoteHz(midi) / _rate);
    }
    double envelope = 1.0;
    for (std::size_t i = 0; i < length; ++i, envelope *= fall) {
      double shape = std::min(1.0, static_cast<double>(i) / attack);
      if (i + release > length) shape *= static_cast<double>(length - i) / release;
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) {
        sum += weights[k] * s[k];
        const double nc = c[k] * dc[k] - s[k] * ds[k];
        s[k] = c[k] * ds[k] + s[k] * dc[k];
        c[k] = nc;
      }
      Add(start + i, static_cast<float>(amplitude * envelope * shape * sum));
    }
  }

  // A drum thump gliding down from `fromHz` to `toHz`.
  void Kick(double beat, float amplitude, double fromHz = 120.0, double toHz = 45.0) {
    const std::size_t start = At(beat);
    const std::size_t length = static_cast<std::size_t>(0.25 * _rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
      const double t = static_cast<double>(i) / _rate;
      phase += kTau * (toHz + (fromHz - toHz) * std::exp(-t / 0.04)) / _rate;
      Add(start + i, static_cast<float>(amplitude * std::exp(-t / 0.09) * std::sin(phase)));
    }
  }

  // A short burst of bright noise.
  void Hat(double beat, float amplitude) {
    const std::size_t start = At(beat);
    const std::size_t length = static_cast<std::size_t>(0.05 * _rate);
    float last = 0.0f;
    for (std::size_t i = 0; i < length; ++i) {
      _noise ^= _noise << 13;
      _noise ^= _noise >> 17;
      _noise ^= _noise << 5;
      const float n = static_cast<float>(_noise) / 2147483648.0f - 1.0f;
      const float high = n - last;  // a first difference keeps only the hiss
      last = n;
      Add(start + i,
          amplitude * static_cast<float>(std::exp(-static_cast<double>(i) / (0.012 * _rate))) * high);
    }
  }

  std::vector<float> Take(float peak) {
    float top = 0.0f;
    for (float s : _out) top = std::max(top, std::fabs(s));
    if (top > 0.0f)
      for (float& s : _out) s *= peak / top;
    return std::move(_out);
  }

 private:
  void Add(std::size_t i, float v) { _out[i % _out.size()] += v; }

  int _rate;
  double _beat;  // seconds
  std::vector<float> _out;
  std::uint32_t _noise = 0x9E3779B9u;
};

// Four bars of four beats over four chords (root notes, MIDI), each with its third and fifth.
struct Chord {
  int root;
  bool minor;
};

std::vector<float> Menu(int rate) {
  constexpr Chord kChords[] = {{57, true}, {53, false}, {48, false}, {55, false}};  // Am F C G
  Loop loop(rate, 100.0, 16);
  for (int bar = 0; bar < 4; ++bar) {
    const Chord c = kChords[bar];
    const int third = c.root + (c.minor ? 3 : 4);
    const int fifth = c.root + 7;
    const double b = bar * 4.0;
    // Pad: the chord held through the bar, soft and dark.
    for (int n : {c.root, third, fifth}) loop.Note(n, b, 4.0, 0.06f, 0.1f, 2.5);
    // Arpeggio: eighths up and down the chord an octave higher.
    const int arp[] = {c.root + 12, third + 12, fifth + 12,  c.root + 24,
                       fifth + 12,  third + 12, c.root + 12, fifth};
    for (int i = 0; i < 8; ++i) loop.Note(arp[i], b + 0.5 * i, 0.5, 0.11f, 0.35f, 0.25);
    // Bass on one and three, a push on the and of two.
    loop.Note(c.root - 12, b, 1.5, 0.22f, 0.2f, 0.6);
    loop.Note(c.root - 12, b + 1.5, 0.5, 0.14f, 0.2f, 0.3);
    loop.Note(c.root - 12, b + 2.0, 2.0, 0.2f, 0.2f, 0.6);
    loop.Kick(b, 0.35f);
    loop.Kick(b + 2.0, 0.3f);
    loop.Hat(b + 1.0, 0.05f);
    loop.Hat(b + 3.0, 0.05f);
  }
  return loop.Take(0.5f);
}

std::vector<float> Race(int rate) {
  constexpr Chord kChords[] = {{52, true}, {48, false}, {55, false}, {50, false}};  // Em C G D
  Loop loop(rate, 120.0, 16);
  for (int bar = 0; bar < 4; ++bar) {
    const Chord c = kChords[bar];
    const int fifth = c.root + 7;
    const double b = bar * 4.0;
    for (int i = 0; i < 8; ++i)
      loop.Note((i % 4 == 3 ? fifth : c.root) - 12, b + 0.5 * i, 0.45, 0.18f, 0.5f, 0.15);
    for (int beat = 0; beat < 4; ++beat) {
      loop.Kick(b + beat, 0.4f, 140.0, 50.0);
      loop.Hat(b + beat + 0.5, 0.08f);
    }
    // A stab of the chord on the and of four leads into the next bar.
    for (int n : {c.root + 12, c.root + (c.minor ? 15 : 16), fifth + 12})
      loop.Note(n, b + 3.5, 0.4, 0.05f, 0.5f, 0.12);
  }
  return loop.Take(0.4f);
}

}  // namespace

std::vector<float> SynthesizeMusic(std::string_view name, int sampleRate) {
  if (name == "music_menu") return Menu(sampleRate);
  if (name == "music_race") return Race(sampleRate);
  return {};
}

}  // namespace engine
