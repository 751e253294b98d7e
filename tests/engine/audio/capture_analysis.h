#pragma once
// Reading back a mix captured by SDL's disk driver (interleaved stereo floats)
// and measuring it in windows of time: loudness and the pitch of a tone.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace audio_test {

// Sets an environment variable for a scope and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

class Capture {
 public:
  static Capture Read(const std::filesystem::path& file, int rate) {
    Capture c;
    c._rate = rate;
    std::ifstream in(file, std::ios::binary);
    float frame[2];
    bool started = false;
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
      // SDL opens a device paused and its disk thread writes silence until the
      // mix starts; how much depends on the machine's load, so time starts at
      // the first sound.
      started = started || frame[0] != 0.0f || frame[1] != 0.0f;
      if (started) c._left.push_back(frame[0]);
    }
    return c;
  }

  double seconds() const { return static_cast<double>(_left.size()) / _rate; }

  double Rms(double from, double to) const {
    const auto [a, b] = Window(from, to);
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(_left[i]) * _left[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
  }

  // Upward zero crossings per second: the pitch of a plain tone.
  double Frequency(double from, double to) const {
    const auto [a, b] = Window(from, to);
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i) crossings += _left[i - 1] < 0.0f && _left[i] >= 0.0f;
    return b > a ? crossings / (static_cast<double>(b - a) / _rate) : 0.0;
  }

 private:
  std::pair<std::size_t, std::size_t> Window(double from, double to) const {
    const auto clampIndex = [&](double t) {
      return std::min(_left.size(), static_cast<std::size_t>(std::max(0.0, t) * _rate));
    };
    return {clampIndex(from), clampIndex(to)};
  }

  int _rate = 48000;
  std::vector<float> _left;
};

}  // namespace audio_test
