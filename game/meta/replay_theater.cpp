#include "game/meta/replay_theater.h"

#include <algorithm>
#include <chrono>

#include "engine/core/app_settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/remote_parameters.h"
#include "game/core/unit_controller.h"
#include "game/driver/driver_controller.h"
#include "game/meta/replay_recorder.h"
#include "game/meta/rewarded_offer.h"
#include "game/presentation/camera_pivot.h"
#include "game/ui/level_end_ui_controller.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wall.h"

namespace game {
namespace {

// Frames the film may catch up in one of the player's frames after a hitch, so a stall never snowballs.
constexpr int kMaxCatchUpFrames = 4;
// The side shot's lens, and how quickly it turns after the car (seconds to close most of the gap).
constexpr float kSideFieldOfView = 60.0f;
constexpr float kSideAimDamping = 0.08f;
// The replay starts following the session once the first pictures are out, so start-up stays quick.
constexpr int kFollowFromFrame = 30;
// Recorded seconds it keeps behind the live frame beyond `leadSeconds`, more than any one frame lasts.
constexpr double kFollowMargin = 0.5;

void SetActive(engine::Ref<engine::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void ReplayTheater::Reflect(engine::Reflector& r) {
  r.Field("slowFactor", slowFactor);
  r.Field("leadSeconds", leadSeconds);
  r.Field("slowSeconds", slowSeconds);
  r.Field("restHold", restHold);
  r.Field("prepareBudget", prepareBudget);
  r.Field("sideOffset", sideOffset);
  r.Field("sideAimAhead", sideAimAhead);
  r.Field("sideWallAim", sideWallAim);
  r.Field("blendSeconds", blendSeconds);
  r.Field("replayButton", replayButton);
  r.Field("skipButton", skipButton);
  r.Field("caption", caption);
  r.Method("Play", &ReplayTheater::Play);
  r.Method("Skip", &ReplayTheater::Skip);
}

void ReplayTheater::Start() {
  if (GameManager* manager = GameManager::Request(world()))
    Listen(manager->OnRaceStatusChanged, [this](RaceStage stage) {
      if (stage == RaceStage::Launch) _crashFrame = _filmFrom = 0;
      if (stage == RaceStage::Driver && _crashFrame == 0) {
        _crashFrame = world().frameCount();
        _crashWall = CrashWall();
      }
    });
  // Both are there from the scene's first frame on (the app puts the recorder in before it).
  _recorder = world().FindFirstActive<ReplayRecorder>();
  _card = world().FindFirstActive<LevelEndUIController>();
  _offer = world().FindFirstActive<RewardedOffer>();
  if (engine::AppSettingsOf(world()).headless) followsSession = false;
}

// The car has just stopped against a wall, the nearest one ahead of it: the replay's will stop there too.
glm::vec3 ReplayTheater::CrashWall() {
  const VehicleController* car = VehicleController::Instance(world());
  if (!car) return glm::vec3(0.0f);
  const glm::vec3 stopped = car->transform().position();
  glm::vec3 wall = stopped;
  for (const Wall* candidate : world().FindAll<Wall>()) {
    const glm::vec3 at = candidate->transform().position();
    if (at.z >= stopped.z && (wall == stopped || at.z < wall.z)) wall = at;
  }
  return wall;
}

bool ReplayTheater::CanPlay() const {
  return _crashFrame > 0 && !_playing && _recorder && !_failed;
}

bool ReplayTheater::IsPlaying() const {
  return _playing;
}

bool ReplayTheater::IsShowing() const {
  return _showing;
}

bool ReplayTheater::FailPanelIsUp() const {
  return _card && _card->levelFailPanel && _card->levelFailPanel->gameObject().activeInHierarchy();
}

bool ReplayTheater::CardIsUp() const {
  // A pop-up over the card (the rewarded pet) covers the button too.
  return FailPanelIsUp() && !(_offer && _offer->offered());
}

float ReplayTheater::ReplayedDistanceFt() {
  return _playing ? ThrowFt(_replay->world()) : 0.0f;
}

float ReplayTheater::ThrowFt(engine::World& race) {
  DriverController* driver = DriverController::ActiveDriver(race);
  if (!driver) return 0.0f;
  return UnitController::ConvertMetersToFeet(driver->GetCumulativeDistance() -
                                             RemoteParameters::Current(race).carStartOffset);
}

void ReplayTheater::Play() {
  if (!CanPlay() || (!_replay && !StartReplayWorld(_replay))) return;
  _playing = true;
  _credit = 0.0;
  _restFor = 0.0;
  SetInteractable(false);       // shown, dimmed, until the film starts
  SetActive(skipButton, true);  // also while it runs unseen: a tap then cancels it
}

void ReplayTheater::Skip() {
  if (_playing) Stop();
}

void ReplayTheater::Update() {
  if (!_recorder) return SetActive(replayButton, false);
  if (_crashFrame > 0 && _filmFrom == 0 && world().frameCount() > _crashFrame) PlanFilm();
  // The run was restarted meanwhile. A pop-up that comes over the card while the film runs waits under it.
  if (_playing && !FailPanelIsUp()) Stop();
  // Headless, a replay once started goes on following: the next viewing needs no new start.
  const bool follow =
      _playing || _replay || (followsSession && !_failed && world().frameCount() >= kFollowFromFrame);
  if (_showing) return RunFilm();
  const Deadline deadline = FrameDeadline();
  if (follow) Prepare(_replay, deadline);
  if (_playing) {
    if (_filmFrom > 0 && _replay->frame() == _filmFrom) BeginFilm();
    return;
  }
  SetActive(replayButton, CanPlay() && CardIsUp());
}

ReplayTheater::Deadline ReplayTheater::FrameDeadline() const {
  return Clock::now() + std::chrono::microseconds(static_cast<long long>(prepareBudget * 1000.0f));
}

// Starts `replay` when there is none, hands it what the session recorded since and steps it toward its
// hold frame within the frame's budget; false when it failed (the theater then offers no REPLAY).
bool ReplayTheater::Prepare(std::unique_ptr<ReplayWorld>& replay, Deadline deadline) {
  // Gone past the film's start (a session it could not keep up with): the film needs the session again.
  if (replay && _filmFrom > 0 && replay->frame() > _filmFrom) replay.reset();
  if (!replay && !StartReplayWorld(replay)) {
    Stop();
    return false;
  }
  replay->Follow(_recorder->session, world().frameCount());
  return Advance(*replay, HoldFrame(*replay), deadline);
}

bool ReplayTheater::StartReplayWorld(std::unique_ptr<ReplayWorld>& replay) {
  std::string error;
  replay = ReplayWorld::Start(_recorder->SoFar(), world(), error);
  if (replay) return true;
  world().log.Error("REPLAY", "the replay cannot start: " + error);
  _failed = true;
  return false;
}

// Counted on the recorded clock, so a window's uneven frames give the same seconds.
void ReplayTheater::PlanFilm() {
  const Replay& session = _recorder->session;
  _filmFrom = _crashFrame;
  for (double t = 0.0; t < leadSeconds && _filmFrom > 1; --_filmFrom) t += session.FrameTime(_filmFrom);
  _slowUntil = _crashFrame;
  for (double t = 0.0; t < slowSeconds; ++_slowUntil) t += session.FrameTime(_slowUntil + 1);
}

// Once this run has crashed, the film's first frame; before, far enough behind the live frame that a
// crash now still finds the replay short of its film's first frame.
int ReplayTheater::HoldFrame(const ReplayWorld& replay) const {
  if (_crashFrame > 0) return _filmFrom > 0 ? _filmFrom : replay.frame();
  int frame = world().frameCount();
  for (double t = 0.0; t < leadSeconds + kFollowMargin && frame > 1; --frame)
    t += _recorder->session.FrameTime(frame);
  return frame;
}

// Steps at least once when it is short of `target`, so a world that follows keeps up however tight the
// budget; false (failed) when the replay went its own way.
bool ReplayTheater::Advance(ReplayWorld& replay, int target, Deadline deadline) {
  while (replay.frame() < target && replay.CanStep() && !replay.over()) {
    replay.Step();
    if (Clock::now() >= deadline) break;
  }
  if (!replay.over()) return true;
  Fail(replay);
  return false;
}

void ReplayTheater::Fail(const ReplayWorld& replay) {
  const std::string why = replay.LastError();
  world().log.Error("REPLAY", "the replay of this session stopped: " +
                                  (why.empty() ? std::string("it ran past its recording") : why));
  Stop();
  _replay.reset();
  _encore.reset();
  _failed = true;
}

void ReplayTheater::BeginFilm() {
  engine::World& replayed = _replay->world();
  // The player's world stops drawing: its cameras give way to this pass, its screens are switched off.
  engine::RendererOf(world()).AddPass(*this, kPassOrder);
  if (UIManager* screens = UIManager::Instance(world());
      screens && screens->mainCanvas && screens->mainCanvas->enabled()) {
    _hiddenScreens = screens->mainCanvas;
    _hiddenScreens->SetEnabled(false);
  }
  // The film shows none of the race's screens, only the caption of this canvas.
  if (UIManager* screens = UIManager::Instance(replayed); screens && screens->mainCanvas)
    screens->mainCanvas->SetEnabled(false);
  SetActive(caption, true);
  SetActive(replayButton, false);
  // Beside the wall, where the car stopped in the run. A camera of its own, never enabled: it is
  // drawn over the replay's picture, and the replay's main camera goes on as in the run, so what it sees
  // (and what the race does with that: pieces out of sight are cleared away) stays the run's.
  engine::GameObject& side = replayed.CreateGameObject("Replay Side Camera");
  side.transform().SetPosition(_crashWall + sideOffset);
  _sideCamera = &side.AddComponent<engine::Camera>();
  _sideCamera->SetEnabled(false);
  if (const engine::Camera* main = engine::Camera::Main(replayed)) {
    _sideCamera->clearFlags = main->clearFlags;
    _sideCamera->backgroundColor = main->backgroundColor;
    _sideCamera->nearClipPlane = main->nearClipPlane;
    _sideCamera->farClipPlane = main->farClipPlane;
    _sideCamera->cullingMask = main->cullingMask;
  }
  _sideCamera->fieldOfView = kSideFieldOfView;
  _sideAim = SideShotTarget();
  side.transform().LookAt(_sideAim);
  _sideShot = {side.transform().position(), side.transform().rotation(), kSideFieldOfView};
  _blendFor = 0.0;
  _showing = true;
}

// Whatever the race's cameras follow (the car, then the driver), a little ahead of it, but never past
// the wall nor above it: the car comes into the picture, and the driver flies out of it through the
// windscreen while the wall stays in view.
glm::vec3 ReplayTheater::SideShotTarget() {
  const CameraPivot* pivot = CameraPivot::Instance(_replay->world());
  const glm::vec3 followed =
      (pivot ? pivot->transform().position() : _sideCamera->transform().position()) + sideAimAhead;
  const glm::vec3 wall = _crashWall + sideWallAim;
  return {followed.x, std::min(followed.y, wall.y), std::min(followed.z, wall.z)};
}

// The side camera after a replay frame of `seconds`: it follows the car with a little lag through the
// crash, then swings over to the race's own camera in `blendSeconds` of the replay's clock.
void ReplayTheater::MoveSideCamera(double seconds) {
  const glm::vec3 target = SideShotTarget();
  _sideAim =
      target + (_sideAim - target) * engine::DampedGap(1.0f, kSideAimDamping, static_cast<float>(seconds));
  engine::Transform& side = _sideCamera->transform();
  if (_replay->frame() < _slowUntil) {
    _sideShot = {side.position(), side.rotation(), kSideFieldOfView};
    side.LookAt(_sideAim);
    _sideShot.rotation = side.rotation();
    return;
  }
  const engine::Camera* main = engine::Camera::Main(_replay->world());
  if (!main) return;
  _blendFor += seconds;
  const float t = blendSeconds > 0.0f ? std::min(1.0f, static_cast<float>(_blendFor) / blendSeconds) : 1.0f;
  const engine::CameraPose to{main->transform().position(), main->transform().rotation(), main->fieldOfView};
  const engine::CameraPose pose = engine::BlendPoses(_sideShot, to, t * t * (3.0f - 2.0f * t));
  side.SetPosition(pose.position);
  side.SetRotation(pose.rotation);
  _sideCamera->fieldOfView = pose.fieldOfView;
}

// The replay's world draws itself, into the player's target with the player's device, when it steps;
// between its frames (slowed) the target keeps its last picture.
void ReplayTheater::RunFilm() {
  const engine::Renderer& own = engine::RendererOf(world());
  engine::Renderer& film = engine::RendererOf(_replay->world());
  if (film.device() != own.device()) film.AttachDevice(own.device());
  if (film.targetFramebuffer() != own.targetFramebuffer() || film.targetSize() != own.targetSize())
    film.SetTarget(own.targetFramebuffer(), own.targetSize());
  const Deadline deadline = FrameDeadline();
  const bool slow = _replay->frame() < _slowUntil;
  _credit += world().time.unscaledDeltaTimeExact() * (slow ? slowFactor : 1.0f);
  const GameManager* manager = GameManager::Instance(_replay->world());
  bool stepped = false;
  for (int i = 0; i < kMaxCatchUpFrames && _restFor < restHold && _replay->CanStep() &&
                  _credit >= _replay->FrameTime(_replay->frame() + 1);
       ++i) {
    const double length = _replay->FrameTime(_replay->frame() + 1);
    _credit -= length;
    _replay->Step();
    stepped = true;
    if (_sideCamera) MoveSideCamera(length);
    // The rest is timed on the replay's clock: a slow or stalling window still shows all of it, and
    // the film ends on the same frame whatever the window's pace.
    if (manager && manager->ActiveStage() == RaceStage::Finished) _restFor += length;
  }
  _credit = std::min(_credit, _replay->FrameTime(_replay->frame() + 1));
  if (_replay->over()) return Fail(*_replay);
  if (!Prepare(_encore, deadline)) return;  // the next viewing's, while this one is watched
  // The side shot goes over the picture the replay's frame drew, until it has blended into it.
  if (_sideCamera && _blendFor >= blendSeconds && _replay->frame() >= _slowUntil) _sideCamera = nullptr;
  if (_sideCamera && stepped) film.RenderCamera(*_sideCamera);
  if (_restFor < restHold) return;
  // A film that threw the driver elsewhere than the run did is a replay gone wrong: say so.
  const float ran = ThrowFt(world()), filmed = ThrowFt(_replay->world());
  if (filmed != ran)
    world().log.Warning("REPLAY", "the film threw the driver " + std::to_string(filmed) + " ft; the run, " +
                                      std::to_string(ran) + " ft");
  Stop();
}

void ReplayTheater::Stop() {
  if (_showing) engine::RendererOf(world()).RemovePass(*this);
  ReleaseGpuResources();
  // Drawn from other cameras with its screens off, a filmed world is no longer the session's own: the
  // encore, prepared meanwhile, takes its place.
  if (_showing) _replay = std::move(_encore);
  if (_hiddenScreens) _hiddenScreens->SetEnabled(true);
  SetActive(caption, false);
  _hiddenScreens = nullptr;
  _sideCamera = nullptr;
  _showing = false;
  _playing = false;
  SetActive(skipButton, false);
  SetInteractable(true);
}

void ReplayTheater::SetInteractable(bool interactable) {
  if (!replayButton) return;
  if (auto* button = replayButton->GetComponent<engine::Button>()) button->interactable = interactable;
}

// The player's device is going (or changing): the replay's world must let go of it while it is current.
void ReplayTheater::ReleaseGpuResources() {
  if (_replay) engine::RendererOf(_replay->world()).AttachDevice(nullptr);
  if (_encore) engine::RendererOf(_encore->world()).AttachDevice(nullptr);
}

void ReplayTheater::OnDestroy() {
  Stop();
}

}  // namespace game
