/*
 * Turns a component's play, stop and pause calls into voices of the world's mixer, remembered by
 * id. The clip has one voice, with 0 for none, and one-shots have a list of theirs. Volume, pitch
 * and pause are not sent from here: the mixer reads them each frame and calls VoiceEnded when a
 * voice runs out.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"

namespace engine {

void AudioSource::Reflect(Reflector& r) {
  r.Field("clip", clip);
  r.Field("volume", volume);
  r.Field("pitch", pitch);
  r.Field("loop", loop);
  r.Field("playOnAwake", playOnAwake);
  r.Field("bus", bus);
  r.Method("Play", &AudioSource::Play);
  r.Method("Stop", &AudioSource::Stop);
  r.Method("Pause", &AudioSource::Pause);
  r.Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  AudioMixer& mixer = AudioOf(world());
  // Stopping id 0 does nothing, so a first Play needs no test. An empty clip gives back 0, which
  // leaves the source stopped.
  mixer.StopVoice(_voice);
  _paused = false;
  _voice = mixer.StartVoice(*this, clip, 1.0f, true);
}

void AudioSource::Stop() {
  if (_voice != 0) AudioOf(world()).StopVoice(_voice);
  _voice = 0;
  _paused = false;
}

void AudioSource::Pause() {
  if (_voice != 0) _paused = true;
}

void AudioSource::UnPause() {
  _paused = false;
}

float AudioSource::time() {
  return _voice != 0 ? static_cast<float>(AudioOf(world()).VoicePosition(_voice)) : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  if (const VoiceId id = AudioOf(world()).StartVoice(*this, shot, volumeScale, false)) _shots.push_back(id);
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  // Looks the mixer up without AudioOf, which would make a new one if there were none.
  AudioMixer* mixer = world().FindService<AudioMixer>();
  if (!mixer) return;
  mixer->StopVoice(_voice);
  for (VoiceId id : _shots) mixer->StopVoice(id);
  _voice = 0;
  _shots.clear();
}

void AudioSource::VoiceEnded(VoiceId id) {
  // A one-shot's end leaves the clip's voice and pause untouched.
  if (id == _voice) {
    _voice = 0;
    _paused = false;
  }
  std::erase(_shots, id);
}

Tween TweenPitch(AudioSource& source, float to, float duration) {
  // The target is held at 0 or above, so a tween to -0.5 ends at 0.
  return TweenValue<float>(
      source.world(), [&source] { return source.pitch; }, [&source](float v) { source.pitch = v; },
      std::max(0.0f, to), duration, &source, source.id());
}

}  // namespace engine
