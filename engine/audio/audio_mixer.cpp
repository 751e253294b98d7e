/*
 * Keeps the map from playing voices to their sources and passes the sources' settings to the
 * mixing core once a frame. Sources start and stop voices here by id; the core makes the sound,
 * either from the device's callback or from Render on the game clock. Changes to the core go
 * through Guard, since the callback may be using it. Voices the core reports as ended are taken
 * off the map before their sources are told.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/app_events.h"

namespace engine {

// Does nothing while no device is open, and the device's own Lock does nothing on the game clock,
// where the game thread does the rendering. Guards are not meant to span Render or calls into
// sources.
class AudioMixer::Guard {
 public:
  explicit Guard(AudioMixer& mixer) : _device(mixer._device.get()) {
    if (_device) _device->Lock();
  }
  ~Guard() {
    if (_device) _device->Unlock();
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  AudioDevice* _device;
};

AudioMixer::AudioMixer(World& world) : _world(world), _core(AudioDevice::kRate) {
  _world.AddSystem(*this);
  _ended.reserve(64);  // the core's own room, so that the frames in which sounds end allocate nothing
  // The listener outlives the mixer in the event's list (the services go in no set order), so it checks
  // first.
  AppEventsOf(world).OnFocusChanged.Add([alive = std::weak_ptr<AudioMixer*>(_self)](bool active) {
    if (auto self = alive.lock()) (*self)->SetPaused(!active);
  });
}

AudioMixer::~AudioMixer() {
  // Closing the device ends the callbacks that use _core, so it happens before anything else is
  // torn down.
  _device.reset();
  _world.RemoveSystem(*this);
}

bool AudioMixer::Open(AudioClock clock) {
  Close();
  _device = AudioDevice::Open(clock, _core, _world.log);
  _dueFrames = 0.0;
  // A new device starts out running, so a pause set earlier has to be applied again.
  if (_device && _paused) _device->SetPaused(true);
  return isOpen();
}

void AudioMixer::Close() {
  _device.reset();
}

bool AudioMixer::listened() const {
  return _device && _device->driver() != "dummy";
}

void AudioMixer::SetPaused(bool paused) {
  _paused = paused;
  if (_device) _device->SetPaused(paused);
}

void AudioMixer::SetMuted(bool muted) {
  Guard guard(*this);
  _core.muted = muted;
}

void AudioMixer::SetMasterVolume(float volume) {
  Guard guard(*this);
  _core.masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
  // Needs no guard: the core does not see bus volumes, only the product that SettingsOf works out.
  _busVolumes[static_cast<std::size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

VoiceId AudioMixer::StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool main) {
  if (!clip) return 0;
  // 0 means "no voice" to the callers, so the counter skips it if it comes round.
  if (++_nextVoice == 0) ++_nextVoice;
  const VoiceOwner owner{source.id(), volumeScale, main};
  {
    Guard guard(*this);
    _core.Start(_nextVoice, clip, SettingsOf(source, owner));
  }
  _voices[_nextVoice] = owner;
  return _nextVoice;
}

void AudioMixer::StopVoice(VoiceId id) {
  if (id == 0) return;
  {
    Guard guard(*this);
    _core.Stop(id);
  }
  _voices.erase(id);
}

double AudioMixer::VoicePosition(VoiceId id) {
  Guard guard(*this);
  return _core.Position(id);
}

VoiceSettings AudioMixer::SettingsOf(const AudioSource& source, const VoiceOwner& owner) const {
  const bool held =
      (owner.main && source.isPaused()) || (source.bus == AudioBus::Effects && _world.time.paused());
  // The gains multiply: a source at 0.8, a one-shot scale of 0.5 and a bus at 0.5 give 0.2. Loop
  // and the source's own pause reach only the main voice, so one-shots run to their end.
  return {source.volume * owner.volumeScale * busVolume(source.bus), source.pitch, owner.main && source.loop,
          held};
}

void AudioMixer::OnAfterLateUpdate() {
  std::vector<VoiceId>& ended = _ended;
  ended.clear();
  {
    Guard guard(*this);
    for (auto it = _voices.begin(); it != _voices.end();) {
      auto* source = dynamic_cast<AudioSource*>(_world.Resolve(it->second.source));
      // A source that no longer resolves has its voice stopped here, so nothing plays on without
      // an owner.
      if (!source) {
        _core.Stop(it->first);
        it = _voices.erase(it);
        continue;
      }
      _core.Set(it->first, SettingsOf(*source, it->second));
      ++it;
    }
    // On the device clock the ended list is shared with the audio thread, so it is taken under the
    // guard. On the game clock it is taken after Render, which is what moves the voices to their
    // end.
    if (_device && _device->clock() == AudioClock::Device) ended = _core.TakeEnded();
  }
  if (!_device || _device->clock() == AudioClock::Game) {
    Render(_world.time.unscaledDeltaTime());
    ended = _core.TakeEnded();
  }
  for (VoiceId id : ended) {
    auto it = _voices.find(id);
    if (it == _voices.end()) continue;
    // The source id is copied before erase makes the iterator invalid. Erasing first also lets
    // VoiceEnded start or stop voices without disturbing this entry.
    const ObjectId source = it->second.source;
    _voices.erase(it);
    if (auto* owner = dynamic_cast<AudioSource*>(_world.Resolve(source))) owner->VoiceEnded(id);
  }
}

void AudioMixer::Render(double seconds) {
  if (_paused) return;
  // Carries the fraction of a frame over so that rounding does not add up to drift: at 48000 Hz,
  // 0.0166 s is 796.8 frames, so 796 are rendered and 0.8 is kept; the same again makes 797.6 and
  // renders 797. Paused time returns above and is not owed later.
  _dueFrames += seconds * _core.outputRate();
  const double whole = std::floor(_dueFrames);
  _dueFrames -= whole;
  const int frames = static_cast<int>(whole);
  if (frames <= 0) return;
  // The dummy driver throws samples away: headless runs on it skip the sums and only move voices on.
  if (!listened()) {
    _core.Render(nullptr, frames);
    return;
  }
  _scratch.resize(2 * static_cast<std::size_t>(frames));
  _core.Render(_scratch.data(), frames);
  _device->Push(_scratch.data(), frames);
}

AudioMixer& AudioOf(World& world) {
  if (auto* mixer = world.FindService<AudioMixer>()) return *mixer;
  return world.SetService(std::make_unique<AudioMixer>(world));
}

}  // namespace engine
