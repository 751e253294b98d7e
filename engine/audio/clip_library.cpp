#include "engine/audio/clip_library.h"

#include <array>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace {

constexpr std::array<std::string_view, 17> kNames{
    "engine",  "crash",       "wall_burst",  "ui_click",      "shift",     "beep",
    "beep_go", "shift_right", "shift_wrong", "shift_neutral", "nitrous",   "wind",
    "thud",    "new_best",    "level_up",    "music_menu",    "music_race"};

// A clip is made outside the lock, so a long one (the music) never holds up lookups of the others.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_future<AudioClip>, std::less<>> clips;
};

Cache& TheCache() {
  static Cache cache;  // immutable samples shared by every World (see the header)
  return cache;
}

bool IsKnown(std::string_view name) {
  for (std::string_view n : kNames)
    if (n == name) return true;
  return false;
}

AudioClip Make(std::string_view name) {
  return AudioClip(std::make_shared<const ClipData>(SynthesizeClip(name)));
}

}  // namespace

std::span<const std::string_view> ClipNames() {
  return kNames;
}

AudioClip FindClip(std::string_view name) {
  if (!IsKnown(name)) return {};
  Cache& cache = TheCache();
  std::promise<AudioClip> made;
  std::shared_future<AudioClip> clip;
  bool mine = false;  // this call makes it; otherwise it waits for whoever does
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(name); it != cache.clips.end()) {
      clip = it->second;
    } else {
      clip = made.get_future().share();
      cache.clips.emplace(std::string(name), clip);
      mine = true;
    }
  }
  if (mine) made.set_value(Make(name));
  return clip.get();
}

void PrepareClip(std::string_view name) {
  if (!IsKnown(name)) return;
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (cache.clips.contains(name)) return;
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the clip is made at once.
  std::promise<AudioClip> made;
  made.set_value(Make(name));
  cache.clips.emplace(std::string(name), made.get_future().share());
#else
  cache.clips.emplace(std::string(name), std::async(std::launch::async, Make, std::string(name)).share());
#endif
}

bool IsClipReady(std::string_view name) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  auto it = cache.clips.find(name);
  return it != cache.clips.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
