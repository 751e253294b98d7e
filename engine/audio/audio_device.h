#pragma once
// AudioDevice: the SDL side of the sound — the one output device (48 kHz
// stereo floats, 512-frame buffers: about 11 ms) and the audio thread that
// feeds it. AudioMixer owns it; nothing else talks to SDL about sound.
//
// Two clocks decide who paces the mix:
//   Device  the sound card does: the audio thread renders the MixCore itself
//           each time the device wants a buffer. The game thread keeps it out
//           of the core with Lock/Unlock around its brief changes.
//   Game    the game does: the game thread renders what each frame's real
//           (virtual, headless) time is worth and Pushes it; the audio thread
//           only copies it out. So a headless run that races ahead of real
//           time still hears every frame exactly once, in order. The disk
//           driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=<file>) then
//           writes the run's mix at game pace: it is asked not to wait between
//           buffers, Push waits for room rather than drop, and closing drains
//           what is queued. Other drivers on the game clock drop what does not
//           fit; nobody is meant to listen to them.
//
// Opening initialises SDL's audio subsystem (only that one) and closing quits
// it again. An open that fails logs one AUDIO line and returns nullptr.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Log;
class MixCore;

enum class AudioClock { Device, Game };

class AudioDevice {
 public:
  static constexpr int kRate = 48000;        // frames per second asked of the device
  static constexpr int kBufferFrames = 512;  // frames per device buffer

  static std::unique_ptr<AudioDevice> Open(AudioClock clock, MixCore& core, Log& log);
  ~AudioDevice();  // drains a capture, then closes the device
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  AudioClock clock() const { return _clock; }
  int rate() const { return _rate; }
  const std::string& driver() const { return _driver; }
  bool capturing() const { return _capture; }  // the disk driver on the game clock

  // --- Device clock: keeps the audio thread out of the core (hold it briefly)
  void Lock();
  void Unlock();
  void SetPaused(bool paused);  // device clock only; the game clock pauses by pushing nothing

  // --- Game clock: hands rendered stereo frames to the audio thread; false when some were dropped
  bool Push(const float* stereo, int frames);

 private:
  AudioDevice(AudioClock clock, MixCore& core);
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void Pull(float* out, int frames);  // game clock: the queued frames, padded with silence when closing
  void Drain();

  AudioClock _clock;
  MixCore& _core;
  std::uint32_t _id = 0;  // SDL_AudioDeviceID
  int _rate = kRate;
  std::string _driver;
  bool _capture = false;

  // The game clock's queue: a ring of stereo frames.
  std::mutex _mutex;
  std::condition_variable _changed;
  std::vector<float> _ring;
  std::size_t _head = 0;    // next frame to read
  std::size_t _queued = 0;  // frames waiting
  bool _draining = false;   // the audio thread takes what is left without waiting
};

}  // namespace engine
