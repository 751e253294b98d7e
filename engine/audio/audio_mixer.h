#pragma once
// AudioMixer: the sound of one World — the device, the master switch and
// volume, pause of the whole mix, and the voices its AudioSources play.
// Reach it with AudioOf(world); it is made on first use.
//
// Until the runner opens a device the mix runs on the game clock unheard:
// sources play, loop and run out exactly as they would aloud, so game code
// and tests see the same isPlaying either way. The runner opens one:
//   engine::AudioOf(world).Open(headless ? engine::AudioClock::Game : engine::AudioClock::Device);
// A device that cannot open leaves the mix running unheard (one AUDIO line).
// The whole mix pauses while the window is out of focus (AppEvents); while the
// world is paused (Time::paused) the Effects bus holds still and the Music and
// Interface buses play on. Each bus has its own volume under the master.
//
// Once a frame, after LateUpdate, the mixer hands every voice its source's
// current volume, pitch, loop and pause, and tells the sources whose clips ran
// out. With the device clock that is one short hold of the device lock; with
// the game clock it then renders the frame's real time worth of samples
// (audio follows real time, not the game's time scale). On the dummy driver
// nothing is listening, so the game clock only moves the voices on.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mix_core.h"
#include "engine/core/world.h"

namespace engine {

class AudioMixer final : public WorldSystem {
 public:
  explicit AudioMixer(World& world);  // joins the world's player loop
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // --- Device
  bool Open(AudioClock clock);  // replaces an open device; false when none could be had
  void Close();                 // back to the unheard game clock
  bool isOpen() const { return _device != nullptr; }
  bool listened() const;  // open on a driver that plays or records the mix (not the dummy one)
  const AudioDevice* device() const { return _device.get(); }
  int outputRate() const { return _core.outputRate(); }

  // --- The whole mix
  void SetPaused(bool paused);  // holds every voice where it is (focus loss, background)
  bool paused() const { return _paused; }
  void SetMuted(bool muted);  // the master switch: silence, while everything plays on
  bool muted() const { return _core.muted; }
  void SetMasterVolume(float volume);  // linear, 0..1
  float masterVolume() const { return _core.masterVolume; }
  void SetBusVolume(AudioBus bus, float volume);  // linear, 0..1; the next frame's mix follows
  float busVolume(AudioBus bus) const { return _busVolumes[static_cast<std::size_t>(bus)]; }

  // --- Voices (AudioSource's side)
  VoiceId StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool main);
  void StopVoice(VoiceId id);
  double VoicePosition(VoiceId id);  // seconds into its clip
  std::size_t voiceCount() const { return _voices.size(); }

  // --- Player loop
  void OnAfterLateUpdate() override;

 private:
  struct VoiceOwner {
    ObjectId source;
    float volumeScale = 1.0f;
    bool main = true;  // the source's clip, not one of its one-shots
  };
  class Guard;  // holds the device lock while the game thread touches the core
  VoiceSettings SettingsOf(const AudioSource& source, const VoiceOwner& owner) const;
  void Render(double seconds);  // the game clock's share of this frame

  World& _world;
  MixCore _core;
  std::unique_ptr<AudioDevice> _device;
  std::unordered_map<VoiceId, VoiceOwner> _voices;
  std::vector<VoiceId> _ended;  // the voices that ended this frame; its memory is kept
  VoiceId _nextVoice = 0;
  bool _paused = false;
  std::array<float, kAudioBusCount> _busVolumes{1.0f, 1.0f, 1.0f};
  double _dueFrames = 0.0;      // game clock: frames owed to real time, not yet rendered
  std::vector<float> _scratch;  // game clock: one frame's stereo samples
  std::shared_ptr<AudioMixer*> _self = std::make_shared<AudioMixer*>(this);  // what the focus listener checks
};

AudioMixer& AudioOf(World& world);

}  // namespace engine
