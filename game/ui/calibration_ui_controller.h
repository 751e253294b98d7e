#pragma once
// CalibrationUIController: the tap-latency calibration screen. The player taps
// the pad once to start a beat (a click and a flash), then taps along with it;
// after `tapsNeeded` taps the screen shows the measured latency, which Save
// stores as the player's tap latency (the race then judges each shift and the
// nitrous that much earlier) and Retry measures again. Opened from the
// settings screen; it runs through a pause and on real time.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/input/finger.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/tap_calibration.h"
#include "game/ui/ui_element.h"

namespace game {

class CalibrationUIController final : public UIElement {
 public:
  // --- Content
  engine::Ref<engine::Button> tapPad;  // where the taps count
  engine::Ref<engine::Button> saveButton;
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Image> flash;            // lights up on every beat and fades
  engine::Ref<engine::AudioSource> beatSound;  // played on every beat
  engine::Ref<engine::Text> promptText;
  engine::Ref<engine::Text> resultText;
  double beatInterval = 0.6;
  double leadIn = 1.2;
  int tapsNeeded = 10;
  float flashFade = 0.18f;  // seconds a flash takes to fade

  // --- State
  const TapCalibration& calibration() const { return _calibration; }

  // --- Actions
  void Retry();  // forgets the taps; the next one starts a new beat
  void Save();   // stores the measured latency (only once measured)
  void Close() { SetActive(false); }
  void OnPadTouched(const engine::Finger& finger);  // a finger landed on the pad

  // --- Protocol
  void Initialize() override;
  void SetActive(bool activate) override;  // showing starts afresh
  bool RunsWhilePaused() const override { return true; }

  // --- Lifecycle
  void Update() override;  // the beat and the flash
  void Reflect(engine::Reflector& r) override;

 private:
  void Show();  // the texts and buttons for the current state

  TapCalibration _calibration;
  int _lastBeat = -1;  // the last beat sounded
};

}  // namespace game
