#pragma once
// ReplayTheater: the end card's REPLAY: the crash and the flight of the run
// just played, again, as a short film, in a ReplayWorld beside the player's.
// In a window that world follows the session from its start, a little behind
// the live frame (one recorded frame for every frame played, within
// `prepareBudget`), and once the run has crashed it waits at the film's first
// frame, `leadSeconds` before the crash: REPLAY then starts the film at once,
// however long the session. Headless (a bot's session, with nobody to watch)
// nothing follows until the first REPLAY: Play starts the replay's world from
// the session's start and runs it unseen, a slice of every frame so the card
// stays live, to that frame; from then on it follows as in a window.
// The film draws that world in place of the player's: through the crash at
// `slowFactor` of its speed from a camera standing beside the wall where the
// car stopped, then at full speed from the driver camera until the driver has
// lain still `restHold` seconds of the replay's own clock. A tap anywhere
// (`skipButton`, a full-screen button on this canvas) ends it at once.
//
// The player's world runs on underneath as it was: its save, money and best
// are never touched. A filmed world has been drawn from other cameras, so it
// is dropped after the film. A second world, the encore, is prepared while a
// film is watched and waits at the same frame for the next viewing, which then
// starts at once too. After a film the encore takes the filmed world's place,
// and the next film prepares a new encore behind it. A player who never taps
// REPLAY pays for one following world; two at most, whatever the session's length.
// The film shows `caption` over it, and none of the race's screens. `replayButton` is shown while the end
// card's fail panel is up and there is a run to replay. A replay that goes its own way stops with its error
// in the player's log, and REPLAY is offered no more.
#include <chrono>
#include <memory>

#include <glm/glm.hpp>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/race_stage.h"
#include "game/core/singleton.h"
#include "game/meta/replay_recorder.h"
#include "game/meta/replay_world.h"
#include "game/meta/rewarded_offer.h"
#include "game/ui/level_end_ui_controller.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class ReplayTheater final : public Singleton<ReplayTheater>, private engine::RenderPass {
 public:
  // --- Tuning (content fields)
  float slowFactor = 0.25f;    // the film's speed through the crash
  float leadSeconds = 0.6f;    // seconds of the run shown before the crash
  float slowSeconds = 1.0f;    // seconds of the run after the crash still slowed and filmed from the side
  float restHold = 1.0f;       // real seconds on the driver at rest before the card comes back
  float prepareBudget = 8.0f;  // milliseconds a frame may spend running the replay unseen
  glm::vec3 sideOffset{15.0f, 2.5f, -3.0f};  // metres from the wall the car hit to the side camera
  glm::vec3 sideAimAhead{0.0f, 0.5f, 7.0f};  // metres ahead of the car it looks, so the wall is in the shot
  glm::vec3 sideWallAim{0.0f, 3.5f, 0.0f};   // from the wall: the furthest point it looks at
  float blendSeconds = 0.8f;  // replay seconds the side shot takes to swing to the driver camera

  // --- Settings
  bool followsSession = true;  // the replay's world follows the session; Start turns it off headless

  // --- Wiring (content fields)
  engine::Ref<engine::GameObject> replayButton;  // the card's REPLAY
  engine::Ref<engine::GameObject> skipButton;    // takes the skipping tap while the film runs
  engine::Ref<engine::GameObject> caption;       // what the film shows over its picture

  // --- State
  bool CanPlay() const;    // this run crashed, its session is being recorded, and nothing plays
  bool IsPlaying() const;  // from Play until the card is back
  bool IsShowing() const;  // the film is on screen (the replay's world is drawn)
  ReplayWorld* replay() { return _replay.get(); }  // following the session or filming; may be none
  ReplayWorld* encore() { return _encore.get(); }  // the next viewing's; may be none
  const engine::Camera* sideCamera() const { return _sideCamera; }  // the side shot's, while it is drawn
  float ReplayedDistanceFt();                 // the replayed throw so far, as the run reports it
  static float ThrowFt(engine::World& race);  // a world's throw of its current run so far, likewise

  // --- Actions (from the buttons)
  void Play();
  void Skip();

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;   // follows the run's stages
  void Update() override;  // keeps the replay up with the session, and shows the REPLAY button with the card
  void OnDestroy() override;  // gives the picture back

 private:
  using Clock = std::chrono::steady_clock;
  using Deadline = Clock::time_point;
  Deadline FrameDeadline() const;  // the end of this frame's `prepareBudget`
  bool Prepare(std::unique_ptr<ReplayWorld>& replay, Deadline deadline);
  bool StartReplayWorld(std::unique_ptr<ReplayWorld>& replay);  // false (logged) when it cannot
  void PlanFilm();                                              // the film's frames around this run's crash
  int HoldFrame(const ReplayWorld& replay) const;               // how far a following replay may go now
  bool Advance(ReplayWorld& replay, int target, Deadline deadline);  // toward `target`, within the budget
  void Fail(const ReplayWorld& replay);
  glm::vec3 CrashWall();  // in the player's world, as the car has just crashed  // it went its own way: said
                          // in the player's log, and no more REPLAY
  void BeginFilm();
  glm::vec3 SideShotTarget();
  void MoveSideCamera(double seconds);
  void RunFilm();
  void Stop();
  // As the player's render pass while the film shows: its cameras draw nothing under the film.
  static constexpr int kPassOrder = 500;
  bool CoversCameras() const override { return _showing; }
  void ReleaseGpuResources() override;
  bool FailPanelIsUp() const;               // the run's end card, whatever is over it
  bool CardIsUp() const;                    // and nothing over it
  void SetInteractable(bool interactable);  // the REPLAY button's

  engine::Ref<ReplayRecorder> _recorder;       // the session's, found at Start; none: nothing to replay
  engine::Ref<LevelEndUIController> _card;     // whose fail panel the REPLAY button goes with
  engine::Ref<RewardedOffer> _offer;           // its pop-up hides the button while it is up
  std::unique_ptr<ReplayWorld> _replay;        // the session again: following it, or filming
  std::unique_ptr<ReplayWorld> _encore;        // and again, for the viewing after
  engine::Ref<engine::Canvas> _hiddenScreens;  // the player's race screens, switched off under the film
  engine::Camera* _sideCamera = nullptr;       // the replay's, drawn over its picture while it films
  engine::CameraPose _sideShot;                // where it stood as the slow part ended
  glm::vec3 _sideAim{0.0f};                    // the point it looks at, following the car
  double _blendFor = 0.0;                      // replay seconds it has been swinging to the race's camera
  int _crashFrame = 0;                         // this run's crash; 0: none yet
  glm::vec3 _crashWall{0.0f};                  // where the wall the car stopped against stands
  int _filmFrom = 0;                           // the replay's frame the film starts at; 0: not planned
  int _slowUntil = 0;                          // and the first at full speed
  double _credit = 0.0;                        // real seconds of film owed to the replay's clock
  double _restFor = 0.0;                       // replay seconds its driver has lain still
  bool _playing = false;
  bool _showing = false;
  bool _failed = false;
};

}  // namespace game
