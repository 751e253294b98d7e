/*
 * Measures how late a player taps against a steady beat. Showing the screen calls Retry, which
 * sets up an empty TapCalibration; touches on the pad are fed into it, and Show redraws the texts
 * and buttons from its state. Update asks the same object which beat is due on real time and
 * drives the sound and the flash from the answer. Save passes the result to the player settings
 * once the calibration reports done.
 */
#include "game/ui/calibration_ui_controller.h"

#include <cmath>

#include "engine/data/reflector.h"
#include "engine/input/touch_input.h"
#include "engine/ui/canvas_system.h"
#include "game/core/player_settings.h"

namespace game {

void CalibrationUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("tapPad", tapPad);
  r.Field("saveButton", saveButton);
  r.Field("retryButton", retryButton);
  r.Field("closeButton", closeButton);
  r.Field("flash", flash);
  r.Field("beatSound", beatSound);
  r.Field("promptText", promptText);
  r.Field("resultText", resultText);
  r.Field("beatInterval", beatInterval);
  r.Field("leadIn", leadIn);
  r.Field("tapsNeeded", tapsNeeded);
  r.Field("flashFade", flashFade);
  r.Method("Retry", &CalibrationUIController::Retry);
  r.Method("Save", &CalibrationUIController::Save);
  r.Method("Close", &CalibrationUIController::Close);
}

void CalibrationUIController::Initialize() {
  // Read before the base call, so the listeners are added on the first pass alone; added twice,
  // one press would run its handler twice.
  const bool first = !IsInitialized();
  UIElement::Initialize();
  if (!first) return;
  if (saveButton) Listen(saveButton->OnClicked, [this] { Save(); });
  if (retryButton) Listen(retryButton->OnClicked, [this] { Retry(); });
  if (closeButton) Listen(closeButton->OnClicked, [this] { Close(); });
  Listen(engine::TouchInputOf(world()).OnFingerDown, [this](const engine::Finger& finger) {
    if (!IsActive() || !tapPad) return;
    // The touch counts only when the raycast reports the pad itself as the button under the
    // finger's starting point, so a press on Save or Close is not taken for a tap.
    if (engine::CanvasSystemOf(world()).Raycast(finger.startScreenPosition).button == tapPad.get())
      OnPadTouched(finger);
  });
}

void CalibrationUIController::SetActive(bool activate) {
  UIElement::SetActive(activate);
  if (activate) Retry();
}

void CalibrationUIController::Retry() {
  // A fresh object drops the old taps, and the settings are copied in again, so a changed field
  // takes effect at the next Retry.
  _calibration = TapCalibration{};
  _calibration.beatInterval = beatInterval;
  _calibration.leadIn = leadIn;
  _calibration.tapsNeeded = tapsNeeded;
  _lastBeat = -1;
  Show();
}

void CalibrationUIController::OnPadTouched(const engine::Finger& finger) {
  if (_calibration.done()) return;
  // The tap is timed by the finger's own down time, not by a clock read in this handler.
  _calibration.Tap(finger.downTime);
  Show();
}

void CalibrationUIController::Save() {
  if (!_calibration.done()) return;
  PlayerSettings& settings = PlayerSettingsOf(world());
  // A copy with one field replaced, so the other settings go through Change as they were.
  PlayerSettingValues v = settings.values();
  v.tapLatencyMs = _calibration.OffsetMs();
  settings.Change(v);
  Close();
}

void CalibrationUIController::Show() {
  const bool done = _calibration.done();
  if (promptText) {
    if (!_calibration.started())
      promptText->SetText("Tap the pad to start the beat");
    else if (!done)
      promptText->SetText("Tap with the beat  " + std::to_string(_calibration.tapsTaken()) + " / " +
                          std::to_string(tapsNeeded));
    else
      promptText->SetText("Done!");
  }
  if (resultText)
    resultText->SetText(done ? "Your taps land " + std::to_string(_calibration.OffsetMs()) + " ms late" : "");
  if (saveButton) saveButton->gameObject().SetActive(done);
  if (retryButton) retryButton->gameObject().SetActive(done);
}

void CalibrationUIController::Update() {
  if (!IsActive()) return;
  const double now = world().time.unscaledTimeExact();
  // The beat goes on until the taps are in.
  const int beat = _calibration.done() ? -1 : _calibration.LastBeatAt(now);
  // A long frame that jumps from beat 3 to beat 5 sounds once. When the taps are in, beat is -1
  // and cannot pass this test.
  if (beat > _lastBeat) {
    _lastBeat = beat;
    if (beatSound) beatSound->Play();
  }
  if (flash) {
    // Without a beat the huge age brings the alpha to 0. With flashFade at 0.18 the alpha is 1 on
    // the beat and about 0.37 after 0.18 seconds; the floor of 0.01 keeps a fade of 0 from
    // dividing by zero.
    const double since = beat >= 0 ? now - _calibration.BeatTime(beat) : 1e9;
    flash->color.a = static_cast<float>(std::exp(-since / std::max(0.01, static_cast<double>(flashFade))));
  }
}

}  // namespace game
