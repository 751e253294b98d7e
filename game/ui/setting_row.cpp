/*
 * One class serves levels and switches alike, with UnitOf and SwitchOf deciding which field of the
 * settings a kind means. A press copies the stored values, changes the copy in a static function
 * and hands it to PlayerSettings. The row does not redraw itself then; the change notice calls
 * Refresh, so changes from buttons and from elsewhere take the same path.
 */
#include "game/ui/setting_row.h"

#include <cmath>

#include "engine/data/reflector.h"

namespace game {
namespace {

constexpr float kUnitStep = 0.1f;  // a volume or strength press: a tenth
constexpr int kLatencyStepMs = 5;

// Levels move on a grid of whole steps, so ten presses up and ten down end exactly where they began.
float StepUnit(float value, int steps) {
  // A value off the grid snaps to it on the first press: 0.73 with one step up is 7.3 + 1, rounded
  // to 8, so 0.8. At the ends the clamp holds 0 and 1.
  return std::clamp(std::round(value / kUnitStep + static_cast<float>(steps)) * kUnitStep, 0.0f, 1.0f);
}

// Null means the kind is not a 0..1 level, and callers use that as their test. The pointer leads
// into `v`, so it is valid only as long as `v` is.
float* UnitOf(PlayerSettingValues& v, SettingKind kind) {
  switch (kind) {
    case SettingKind::SoundVolume:
      return &v.soundVolume;
    case SettingKind::MusicVolume:
      return &v.musicVolume;
    case SettingKind::HapticStrength:
      return &v.hapticStrength;
    default:
      return nullptr;
  }
}

bool* SwitchOf(PlayerSettingValues& v, SettingKind kind) {
  switch (kind) {
    case SettingKind::LeftHanded:
      return &v.leftHanded;
    case SettingKind::ReducedMotion:
      return &v.reducedMotion;
    case SettingKind::ColorBlindZones:
      return &v.colorBlindZones;
    case SettingKind::LargerText:
      return &v.largerText;
    default:
      return nullptr;
  }
}

}  // namespace

PlayerSettingValues SettingRow::Stepped(PlayerSettingValues v, SettingKind kind, int steps) {
  if (float* unit = UnitOf(v, kind)) *unit = StepUnit(*unit, steps);
  // Latency is whole milliseconds, so 40 with two steps is 50; Clamped then applies the limits of
  // the settings.
  if (kind == SettingKind::TapLatency) v.tapLatencyMs += steps * kLatencyStepMs;
  return v.Clamped();
}

PlayerSettingValues SettingRow::Flipped(PlayerSettingValues v, SettingKind kind) {
  // A kind that is not a switch comes back unchanged.
  if (bool* on = SwitchOf(v, kind)) *on = !*on;
  return v;
}

float SettingRow::Fraction(const PlayerSettingValues& values, SettingKind kind) {
  // A copy is needed because the lookups take a changeable reference.
  PlayerSettingValues v = values;
  if (const float* unit = UnitOf(v, kind)) return *unit;
  if (const bool* on = SwitchOf(v, kind)) return *on ? 1.0f : 0.0f;
  // Tap latency is the one kind for which both lookups give null, so it is what remains here.
  return static_cast<float>(v.tapLatencyMs) / static_cast<float>(PlayerSettingValues::kMaxTapLatencyMs);
}

std::string SettingRow::ValueLabel(const PlayerSettingValues& values, SettingKind kind) {
  PlayerSettingValues v = values;
  // Rounded, not cut off, so a float just under a whole percent, such as 69.99, still reads 70%.
  if (const float* unit = UnitOf(v, kind)) return std::to_string(std::lrint(*unit * 100.0f)) + "%";
  if (const bool* on = SwitchOf(v, kind)) return *on ? "ON" : "OFF";
  return std::to_string(v.tapLatencyMs) + " ms";
}

void SettingRow::Reflect(engine::Reflector& r) {
  r.Field("setting", setting);
  r.Field("minusButton", minusButton);
  r.Field("plusButton", plusButton);
  r.Field("bar", bar);
  r.Field("switchButton", switchButton);
  r.Field("switchBackground", switchBackground);
  r.Field("valueText", valueText);
  r.Field("onColor", onColor);
  r.Field("offColor", offColor);
  r.Method("Flip", &SettingRow::Flip);
}

void SettingRow::Start() {
  // Each control is optional: a level row leaves out the switch button and a switch row the other
  // two.
  if (minusButton) Listen(minusButton->OnClicked, [this] { Step(-1); });
  if (plusButton) Listen(plusButton->OnClicked, [this] { Step(1); });
  if (switchButton) Listen(switchButton->OnClicked, [this] { Flip(); });
  Listen(PlayerSettingsOf(world()).OnChanged, [this](const PlayerSettingValues&) { Refresh(); });
  // Shows the stored value at once, without waiting for a first change.
  Refresh();
}

void SettingRow::Step(int steps) {
  PlayerSettings& settings = PlayerSettingsOf(world());
  settings.Change(Stepped(settings.values(), setting, steps));
}

void SettingRow::Flip() {
  PlayerSettings& settings = PlayerSettingsOf(world());
  settings.Change(Flipped(settings.values(), setting));
}

void SettingRow::Refresh() {
  const PlayerSettingValues& v = PlayerSettingsOf(world()).values();
  const float fraction = Fraction(v, setting);
  if (bar) bar->fillAmount = fraction;
  // A switch's fraction is exactly 0 or 1, so any threshold between them would do.
  if (switchBackground) switchBackground->color = fraction > 0.5f ? onColor : offColor;
  if (valueText) valueText->SetText(ValueLabel(v, setting));
}

}  // namespace game
