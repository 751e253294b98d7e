/*
 * Reads and writes one setting through the sound or haptic controller and keeps no copy of its
 * state. A click runs Toggle, which hands the opposite of IsOn to Set and then repaints through
 * Refresh. Refresh asks the controller again, so the look shows what it reports, not what was
 * requested.
 */
#include "game/ui/settings_toggle.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/presentation/haptic_controller.h"
#include "game/presentation/sound_controller.h"

namespace game {

void SettingsToggle::Reflect(engine::Reflector& r) {
  r.Field("setting", setting);
  r.Field("button", button);
  r.Field("background", background);
  r.Field("offMark", offMark);
  r.Field("label", label);
  r.Field("onColor", onColor);
  r.Field("offColor", offColor);
  r.Field("onText", onText);
  r.Field("offText", offText);
  r.Method("Toggle", &SettingsToggle::Toggle);
}

void SettingsToggle::Start() {
  // A button assigned in the content wins; the one on this object is only the fallback.
  if (!button) button = GetComponent<engine::Button>();
  if (button) Listen(button->OnClicked, [this] { Toggle(); });
  Refresh();
}

bool SettingsToggle::IsOn() const {
  switch (setting) {
    case PlayerSetting::Sound:
      return SoundController::IsSoundEnabled(world());
    case PlayerSetting::Haptics:
      // Breaks rather than returns so that a value outside the enum also gets an answer: it reads
      // as haptics, while Set ignores it.
      break;
  }
  return HapticController::IsEnabled(world());
}

void SettingsToggle::Toggle() {
  Set(!IsOn());
  Refresh();
}

void SettingsToggle::Set(bool on) {
  switch (setting) {
    case PlayerSetting::Sound:
      SoundController::SetSoundEnabled(world(), on);
      return;
    case PlayerSetting::Haptics:
      HapticController::SetEnabled(world(), on);
      return;
  }
}

void SettingsToggle::Refresh() {
  const bool on = IsOn();
  if (background) background->color = on ? onColor : offColor;
  if (offMark) offMark->SetActive(!on);
  if (label) label->SetText(on ? onText : offText);
}

}  // namespace game
