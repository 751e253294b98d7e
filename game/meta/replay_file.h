#pragma once
// Replay: everything needed to play a session of the race again, exactly:
// what the world was started with (seed, clock, window, scene, the save as it
// stood once the scene was up, the auto-play settings), what it must be played
// against (the app version and a hash of the content), and every input in the
// frame it arrived in — fingers down and up, the upgrades bought, and the app
// going away (focus lost, sent to the background) and coming back, which
// pauses the race. The game is deterministic for given frame times, so the
// same inputs give the same runs, report for report: under a fixed frame time
// (`fps`) that is all; on a window's real clock (`fps` 0) the replay also
// keeps every frame's length and how long before its frame each touch landed,
// both in the whole milliseconds the clock and the platform give.
//
// On disk it is JSON Lines: one header object, then one short array per input:
//   [frame, "down"|"up", finger, x, y]         a touch (pixels from the bottom-left)
//   [frame, "down"|"up", finger, x, y, ageMs]  one that landed ageMs before its frame began
//   [frame, "buy", parameter, level]           an upgrade level bought
//   [frame, "away"|"back"]                     the app lost or regained focus just before the frame
// A real clock's header has "frame_ms": a character per frame, '0' + its
// milliseconds ("~ms~" for a frame of 78 ms or more). Format 1 (before the
// app's comings and goings were kept) reads the same. A replay covers the
// session up to the end of its run (`run`); a player's run adds a few hundred
// bytes, and on a real clock a byte a frame besides.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/storage/prefs.h"

namespace game {

struct ReplayInput {
  enum class Kind { Down, Up, Buy, Away, Back };
  int frame = 0;  // the world's frame count in whose input phase it arrived (Away, Back: just before)
  Kind kind = Kind::Down;
  int finger = 0;            // Down, Up
  glm::vec2 position{0.0f};  // Down, Up
  std::string parameter;     // Buy: the upgrade's name
  int level = 0;             // Buy: the level bought
  double secondsAgo = 0.0;   // Down, Up: how long before its frame began the platform saw it
};

struct Replay {
  // --- What it must be played against
  std::string version;      // the app version that recorded it
  std::string contentHash;  // ContentHash of the content it was recorded with
  // --- How the world was started
  std::uint64_t seed = 1;
  double fps = 60.0;  // the fixed frame rate of the recording; 0: a window's real clock (frameTimes)
  float timeScale = 1.0f;
  glm::ivec2 window{540, 960};
  std::string scene;                       // empty: the game's own
  std::optional<float> bot;                // the auto-play bot's success rate; none: a person played
  std::string buy = "none";                // the autopilot's buying policy
  std::vector<engine::Prefs::Entry> save;  // the save once the scene was up
  // --- What it holds
  int run = 0;              // the session's runs it covers (the last is the replay's run)
  int endFrame = 0;         // the frame that run ended in (the restart after it was lost)
  float distanceFt = 0.0f;  // that run's distance
  std::vector<ReplayInput> inputs;
  // On a real clock: the seconds of every frame from the first (empty: each lasted 1 / fps).
  std::vector<double> frameTimes;

  double FrameTime(int frame) const;  // real seconds the recorded frame (counted from 1) lasted

  bool Write(const std::filesystem::path& file) const;
  // Puts the recorded save into `prefs` in one batch; false when it could not be kept.
  bool RestoreSave(engine::Prefs& prefs) const;
  // The replay in FILE, or none with `error` saying what is wrong with it.
  static std::optional<Replay> Read(const std::filesystem::path& file, std::string& error);
};

// A 64-bit FNV-1a hash (16 hex digits) of every file under the content folder, names and bytes, in name
// order.
std::string ContentHash(const std::filesystem::path& contentDir);

}  // namespace game
