#include "engine/audio/clip_library.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace {

constexpr std::array<std::string_view, 17> kNames{
    "engine",  "crash",       "wall_burst",  "ui_click",      "shift",     "beep",
    "beep_go", "shift_right", "shift_wrong", "shift_neutral", "nitrous",   "wind",
    "thud",    "new_best",    "level_up",    "music_menu",    "music_race"};

struct Cache {
  std::mutex mutex;
  std::map<std::string, AudioClip, std::less<>> clips;
};

Cache& TheCache() {
  static Cache cache;  // immutable samples shared by every World (see the header)
  return cache;
}

}  // namespace

std::span<const std::string_view> ClipNames() {
  return kNames;
}

AudioClip FindClip(std::string_view name) {
  bool known = false;
  for (std::string_view n : kNames) known = known || n == name;
  if (!known) return {};
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
  AudioClip clip(std::make_shared<const ClipData>(SynthesizeClip(name)));
  cache.clips.emplace(std::string(name), clip);
  return clip;
}

}  // namespace engine
