// Sound costs: synthesizing every clip at start-up (budget: well under 20 ms
// in release), and mixing one device buffer of a busy race moment.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mix_core.h"

namespace {

void BM_SynthesizeEveryClip(benchmark::State& state) {
  for (auto _ : state)
    for (std::string_view name : engine::ClipNames()) benchmark::DoNotOptimize(engine::SynthesizeClip(name));
}
BENCHMARK(BM_SynthesizeEveryClip)->Unit(benchmark::kMillisecond);

void BM_SynthesizeOneClip(benchmark::State& state) {
  const std::string_view name = engine::ClipNames()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(name));
  for (auto _ : state) benchmark::DoNotOptimize(engine::SynthesizeClip(name));
}
BENCHMARK(BM_SynthesizeOneClip)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// The engine loop, a crash, a wall burst and two beeps at odd pitches: one 512-frame buffer.
void BM_MixOneDeviceBuffer(benchmark::State& state) {
  engine::MixCore core(engine::AudioDevice::kRate);
  engine::VoiceId id = 0;
  core.Start(++id, engine::FindClip("engine"), {.volume = 0.7f, .pitch = 1.17f, .loop = true});
  for (const char* name : {"crash", "wall_burst", "beep", "shift"})
    core.Start(++id, engine::FindClip(name), {.pitch = 1.03f, .loop = true});
  std::vector<float> out(2 * engine::AudioDevice::kBufferFrames);
  for (auto _ : state) {
    core.Render(out.data(), engine::AudioDevice::kBufferFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneDeviceBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
