/*
 * Opens SDL's audio output and feeds its callback in one of two ways. On the device clock the
 * callback renders the core directly, and Lock and Unlock keep the game thread out of its way. On
 * the game clock Push writes rendered frames into a ring and Pull copies them out on the audio
 * thread; both work under one mutex and wake each other through one condition variable. Closing
 * drains first, while the callback can still run.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/mix_core.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kCaptureQueueSeconds = 1.0f;  // the disk driver empties it at once; this only bounds a stall
constexpr float kListenQueueSeconds = 0.25f;  // other drivers on the game clock
constexpr auto kListenWait = std::chrono::milliseconds(100);  // an underrun plays silence after this
constexpr auto kCaptureRoomWait = std::chrono::seconds(1);    // a full capture queue drops after this
constexpr auto kDrainWait = std::chrono::seconds(2);

}  // namespace

AudioDevice::AudioDevice(AudioClock clock, MixCore& core) : _clock(clock), _core(core) {}

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioClock clock, MixCore& core, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning("AUDIO", std::string("no sound: the audio subsystem did not start (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice(clock, core));
  const char* driver = SDL_GetCurrentAudioDriver();
  device->_driver = driver ? driver : "";
  device->_capture = clock == AudioClock::Game && device->_driver == "disk";
  // The disk driver waits a buffer's real time between buffers unless told otherwise; a capture is paced by
  // the game.
  if (device->_capture) SDL_setenv("SDL_DISKAUDIODELAY", "0", 0);

  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &AudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // With no changes allowed, SDL converts to the hardware's format itself, so the callback can
  // count on stereo floats.
  device->_id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->_id == 0) {
    log.Warning("AUDIO", "no sound: the output device did not open on \"" + device->_driver + "\" (" +
                             SDL_GetError() + ")");
    return nullptr;  // the destructor quits the subsystem again
  }
  device->_rate = have.freq;
  core.SetOutputRate(device->_rate);
  if (clock == AudioClock::Game) {
    const float seconds = device->_capture ? kCaptureQueueSeconds : kListenQueueSeconds;
    // Two floats per frame: at 48000 Hz a quarter of a second is 12000 frames, or 24000 floats.
    // The device opens paused, so the ring and the core's rate are in place before the first
    // callback.
    device->_ring.assign(2 * static_cast<std::size_t>(seconds * static_cast<float>(device->_rate)), 0.0f);
  }
  SDL_PauseAudioDevice(device->_id, 0);
  log.Info("AUDIO", std::to_string(device->_rate) + " Hz stereo on \"" + device->_driver +
                        "\", paced by the " + (clock == AudioClock::Device ? "device" : "game"));
  return device;
}

AudioDevice::~AudioDevice() {
  if (_id != 0) {
    // Drain needs the callback running to empty the queue, so it comes before the close. After a
    // failed open the id is 0 and only the subsystem is left to quit.
    if (_clock == AudioClock::Game) Drain();
    SDL_CloseAudioDevice(_id);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Lock() {
  if (_clock == AudioClock::Device) SDL_LockAudioDevice(_id);
}

void AudioDevice::Unlock() {
  if (_clock == AudioClock::Device) SDL_UnlockAudioDevice(_id);
}

void AudioDevice::SetPaused(bool paused) {
  // On the game clock the audio thread may be waiting for frames inside SDL's device lock, which pausing
  // takes.
  if (_clock == AudioClock::Device) SDL_PauseAudioDevice(_id, paused ? 1 : 0);
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto& device = *static_cast<AudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  // A stereo frame is two 4-byte floats, so a buffer of 4096 bytes holds 512 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (device._clock == AudioClock::Device)
    device._core.Render(out, frames);
  else
    device.Pull(out, frames);
}

void AudioDevice::Pull(float* out, int frames) {
  std::unique_lock lock(_mutex);
  const auto want = static_cast<std::size_t>(frames);
  // A capture waits with no time limit, so only enough pushed frames or Drain let it go on;
  // without the _draining test, closing could hang here.
  const auto ready = [&] { return _queued >= want || _draining; };
  if (_capture)
    _changed.wait(lock, ready);  // every frame of the run, in order, however long the game takes
  else
    _changed.wait_for(lock, kListenWait, ready);
  const std::size_t capacity = _ring.size() / 2;
  const std::size_t n = std::min(_queued, want);
  for (std::size_t i = 0; i < n; ++i) {
    // Indices count frames and wrap at the ring's end: with 12000 frames of capacity and _head at
    // 11900, a 512-frame read takes 100 from the end and 412 from the start.
    const std::size_t at = (_head + i) % capacity;
    out[2 * i] = _ring[2 * at];
    out[2 * i + 1] = _ring[2 * at + 1];
  }
  std::fill(out + 2 * n, out + 2 * want, 0.0f);
  _head = (_head + n) % capacity;
  _queued -= n;
  lock.unlock();
  // Wakes a Push waiting for room or a Drain waiting for the queue to empty.
  _changed.notify_all();
}

bool AudioDevice::Push(const float* stereo, int frames) {
  if (_clock != AudioClock::Game || _ring.empty() || frames <= 0) return true;
  std::unique_lock lock(_mutex);
  const std::size_t capacity = _ring.size() / 2;
  auto left = static_cast<std::size_t>(frames);
  bool complete = true;
  while (left > 0) {
    // Only a capture waits for room. On other drivers a full ring goes straight to the room test
    // below, and the frames that do not fit are dropped.
    if (_queued == capacity && _capture)
      _changed.wait_for(lock, kCaptureRoomWait, [&] { return _queued < capacity || _draining; });
    const std::size_t room = capacity - _queued;
    if (room == 0) {
      complete = false;
      break;
    }
    // Copies as much as fits and loops for the rest, so a block larger than the free room, or than
    // the whole ring, can go in by parts.
    const std::size_t n = std::min(room, left);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = (_head + _queued + i) % capacity;
      _ring[2 * at] = stereo[2 * i];
      _ring[2 * at + 1] = stereo[2 * i + 1];
    }
    _queued += n;
    left -= n;
    stereo += 2 * n;
    _changed.notify_all();
  }
  return complete;
}

void AudioDevice::Drain() {
  std::unique_lock lock(_mutex);
  _draining = true;
  _changed.notify_all();
  // Only a capture has to get its last frames out. The wait is bounded so that a stalled driver
  // cannot hold up closing.
  if (_capture) _changed.wait_for(lock, kDrainWait, [&] { return _queued == 0; });
}

}  // namespace engine
