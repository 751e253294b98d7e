/*
 * Gathers the session's inputs through event listeners and saves them as a replay file when a run
 * ends. Inputs are added to session and not cleared between runs, so each file holds the session
 * from its start. A run ends in three steps: OnGameLost keeps the distance, OnRunEnded fills in
 * the header at the restart, and LateUpdate writes the file at the end of that frame.
 */
#include "game/meta/replay_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/app_events.h"
#include "engine/input/touch_input.h"
#include "engine/storage/world_prefs.h"
#include "game/core/game_controller.h"
#include "game/core/remote_parameters.h"
#include "game/core/unit_controller.h"
#include "game/driver/driver_controller.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {
namespace {

constexpr const char* kBestFile = "best.jsonl";

std::string RunFileName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "run-%06d.jsonl", number);
  return name;
}

// The number in a run replay's name; 0 for any other file.
int RunNumber(const std::filesystem::path& file) {
  // tail catches text after the extension: run-000012.jsonl fills one value and counts, while
  // run-000012.jsonl.partial, which a broken-off Write can leave, fills two and gives 0.
  int number = 0;
  char tail = 0;
  const std::string name = file.filename().string();
  if (std::sscanf(name.c_str(), "run-%d.jsonl%c", &number, &tail) != 1) return 0;
  return number;
}

std::vector<std::filesystem::path> RunFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (RunNumber(entry.path()) > 0) files.push_back(entry.path());
  // Sorted by number because names stop sorting right past six digits: run-1000000 would come
  // before run-999999.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return RunNumber(a) < RunNumber(b); });
  return files;
}

}  // namespace

void ReplayRecorder::Start() {
  session.save = engine::PrefsOf(world()).Entries();
  engine::TouchInput& touch = engine::TouchInputOf(world());
  Listen(touch.OnFingerDown, [this](const engine::Finger& f) { Note(ReplayInput::Kind::Down, f); });
  Listen(touch.OnFingerUp, [this](const engine::Finger& f) { Note(ReplayInput::Kind::Up, f); });
  // Raised by the window between two frames: it belongs before the next one.
  Listen(engine::AppEventsOf(world()).OnFocusChanged, [this](bool active) {
    session.inputs.push_back(
        {world().frameCount() + 1, active ? ReplayInput::Kind::Back : ReplayInput::Kind::Away});
  });
  if (auto* upgrades = IncrementalParameterController::Instance(world()))
    Listen(upgrades->OnParamterUpgrade, [this, upgrades](const std::string& name) {
      for (const auto& [guid, parameter] : upgrades->parameters())
        if (parameter->name == name)
          session.inputs.push_back(
              {world().frameCount(), ReplayInput::Kind::Buy, 0, {}, name, parameter->Level()});
    });
  if (auto* game = GameController::Instance(world())) {
    Listen(game->OnGameLost, [this] { OnGameLost(); });
    Listen(game->OnGameRestarted, [this] { OnRunEnded(); });
  }
}

void ReplayRecorder::Note(ReplayInput::Kind kind, const engine::Finger& finger) {
  // The platform stamps events in whole milliseconds: rounded back to them, the age is the one it gave.
  const double secondsAgo =
      std::round((world().time.unscaledTimeExact() - finger.eventTime) * 1000.0) / 1000.0;
  session.inputs.push_back(
      {world().frameCount(), kind, finger.index, finger.screenPosition, {}, 0, secondsAgo});
}

void ReplayRecorder::Update() {
  // Frames before this component's first one all run before the scene is up, with nothing to replay.
  if (session.fps > 0.0) return;
  // Frame N's length belongs at index N - 1, so the vector is as long as the frame count. If the
  // first update comes in frame 4, frames 1 to 3 get 0 s and frame 4 is set below.
  session.frameTimes.resize(static_cast<std::size_t>(world().frameCount()), 0.0);
  session.frameTimes.back() = world().time.unscaledDeltaTimeExact();
}

Replay ReplayRecorder::SoFar() const {
  Replay replay = session;
  // session.run counts the finished runs, so the one under way is one more. The changes stay in
  // the copy.
  replay.run = session.run + 1;
  replay.endFrame = world().frameCount();
  return replay;
}

void ReplayRecorder::OnGameLost() {
  _runLost = true;
  _lostDistanceFt = 0.0f;
  if (DriverController* driver = DriverController::ActiveDriver(world()))
    _lostDistanceFt = UnitController::ConvertMetersToFeet(driver->GetCumulativeDistance() -
                                                          RemoteParameters::Current(world()).carStartOffset);
}

void ReplayRecorder::OnRunEnded() {
  if (!_runLost) return;  // a restart mid-run (a debug reload) ends no run
  _runLost = false;
  ++session.run;
  session.endFrame = world().frameCount();
  session.distanceFt = _lostDistanceFt;
  _writePending = true;
}

void ReplayRecorder::LateUpdate() {
  // Written once the frame's input is all in: the release of the tap that restarted comes after the restart.
  if (!_writePending) return;
  // Cleared before the attempt, so a failed write is not tried again until another run ends.
  _writePending = false;
  if (WriteRun() || _warned) return;
  _warned = true;
  world().log.Warning("REPLAY", "cannot write replays into " + folder.string() + "; runs are not kept");
}

bool ReplayRecorder::WriteRun() {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::vector<std::filesystem::path> before = RunFiles(folder);
  // One past the highest number, so pruned numbers are not reused: with runs 5 to 24 in the
  // folder, the next is 25.
  const int number = before.empty() ? 1 : RunNumber(before.back()) + 1;
  const std::filesystem::path file = folder / RunFileName(number);
  // Hashing reads every content file, so the result is kept in session for the later runs.
  if (session.contentHash.empty()) session.contentHash = ContentHash(contentDir);
  if (!session.Write(file)) return false;
  std::string error;
  const std::optional<Replay> best = Replay::Read(folder / kBestFile, error);
  // A missing or unreadable best file counts as beaten, and an equal distance keeps the older one.
  // A failed copy only sets ec; the run still counts as written.
  if (!best || session.distanceFt > best->distanceFt)
    std::filesystem::copy_file(file, folder / kBestFile, std::filesystem::copy_options::overwrite_existing,
                               ec);
  Prune();
  return true;
}

void ReplayRecorder::Prune() {
  const std::vector<std::filesystem::path> files = RunFiles(folder);
  std::error_code ec;
  // Written as a sum because the sizes are unsigned: files.size() - keep would wrap when there are
  // fewer files than keep. With 22 files and keep at 20, indexes 0 and 1, the oldest, are removed.
  for (std::size_t i = 0; i + keep < files.size(); ++i) std::filesystem::remove(files[i], ec);
}

}  // namespace game
