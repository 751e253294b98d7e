#pragma once
// ReplayRecorder: keeps a replay of every run. From the frame the scene is up
// it notes every finger down and up (in the frame it arrived in), every
// upgrade level bought, and the app losing and regaining focus (between the
// frames where the window saw it; the pause screen comes up then); when a run ends (the restart after a lost
// game) it writes, at the end of that frame, the session's replay up to that run into `folder`, as
// run-NNNNNN.jsonl, keeps the newest `keep` of them and, when the run went
// further than every replay before it, copies it to best.jsonl (kept always).
// It reads the save but never writes it: a replay changes nothing of the
// player's progress. A folder that cannot be written is logged once and the
// game plays on. On a window's real clock it also keeps every frame's length
// and when each touch really landed, so that such a run replays exactly too.
#include <filesystem>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/input/finger.h"
#include "game/meta/replay_file.h"

namespace game {

class ReplayRecorder final : public engine::Component {
 public:
  // --- Settings (set before the first frame)
  std::filesystem::path folder;      // where the replays go
  int keep = 20;                     // run replays kept besides the best
  std::filesystem::path contentDir;  // hashed into the replays when the first is written
  Replay session;                    // the header: version, seed, clock, auto-play settings

  void Start() override;                                  // takes the save and starts listening
  void Update() override;                                 // notes the frame's length on a real clock
  void LateUpdate() override;                             // writes the replay of a run that ended this frame
  bool RunsWhilePaused() const override { return true; }  // a paused frame lasts as long as any

  // The session up to this frame, as the replay of a run that ends now.
  Replay SoFar() const;

 private:
  void Note(ReplayInput::Kind kind, const engine::Finger& finger);
  void OnGameLost();
  void OnRunEnded();
  bool WriteRun();
  void Prune();

  float _lostDistanceFt = 0.0f;
  bool _runLost = false;
  bool _writePending = false;
  bool _warned = false;
};

}  // namespace game
