#pragma once
// ReplayWorld: a replay played again in a World of its own, beside the
// player's. It has its own save in memory (the replay's, as its session began),
// the replay's seed, the player's content, version, screen size and way of culling (a
// headless session culls only for those who listen), and it is
// stepped on the replay's own clock, frame for frame (each recorded frame
// length on a window's real clock, else 1 / fps), so the recorded session
// comes out the same again. Nothing of it reaches the player's save, replay
// folder or analytics log: it has no recorder and no events file, and its
// sound device is never opened. It draws only while someone attaches a render
// device to its renderer.
//
// It may also follow a session still being played: Follow hands it the
// inputs and frame lengths recorded since, and it steps no further than the
// frames whose inputs are all in.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/meta/replay_file.h"

namespace game {
class ReplayPlayer;
}  // namespace game

namespace game {

class ReplayWorld {
 public:
  // The replay's world, its scene loaded and its playback in place, or nullptr with `error` saying why.
  // `player` lends its content folder, version and screen size.
  static std::unique_ptr<ReplayWorld> Start(const Replay& replay, engine::World& player, std::string& error);

  engine::World& world() { return _world; }
  int frame() const { return _world.frameCount(); }
  double FrameTime(int frame) const;  // real seconds the recorded frame (counted from 1) lasted
  void Step();                        // one recorded frame
  // The playback stopped: past the replay's end, or the session went its own way (a log line says so).
  bool over();
  std::string LastError() const;  // the replay world's last logged error; empty: none

  // --- Following a live session
  // What `session` recorded since the last call, up to the live frame `liveFrame` (the frame now running).
  void Follow(const Replay& session, int liveFrame);
  // The next frame's inputs and length are all recorded: the frame before the live one at the latest.
  bool CanStep() const;

 private:
  explicit ReplayWorld(std::uint64_t seed);
  const Replay& replay() const;  // the one copy of the recording, which the playback feeds from

  engine::World _world;
  ReplayPlayer* _playback = nullptr;  // feeds the inputs; holds the replay
};

}  // namespace game
