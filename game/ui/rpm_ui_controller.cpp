/*
 * Builds the dial once in Initialize and then runs on events and a per-frame update. Gear changes
 * rewrite the gear label, a restart resets the dial, and Update turns the car's speed into a dial
 * value, an angle and a needle rotation. The arcs come from outside: the active gear calls
 * ClearZones and CreateZone, and this class asks for them again by setting _redrawZones, which
 * Update serves by activating that gear. Ticks, arcs and needle share ConvertValueToAngle's scale,
 * so its range and maximum must stay in step with SetupUI.
 */
#include "game/ui/rpm_ui_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include <stb_perlin.h>

#include "engine/core/rounding.h"
#include "engine/core/transform.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/player_settings.h"
#include "game/core/singleton.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;

// Two-dimensional Perlin noise mapped to 0…1: stb's noise is signed and about ±1 (0 on the lattice).
float PerlinNoise01(float x, float y) {
  // Noise of -1, 0 and 1 becomes 0, 0.5 and 1; the clamp catches values slightly beyond ±1.
  return std::clamp(0.5f * (stb_perlin_noise3(x, y, 0.0f, 0, 0, 0) + 1.0f), 0.0f, 1.0f);
}

engine::ObjectId& InstanceSlot(engine::World& world) {
  return world.SingletonSlot<RPMUIController>();
}

}  // namespace

RPMUIController* RPMUIController::Instance(engine::World& world) {
  return ResolveLive<RPMUIController>(world, InstanceSlot(world));
}

void RPMUIController::Awake() {
  // A later tachometer takes the slot only when no live one holds it, so a second dial does not
  // displace the first.
  if (!Instance(world())) InstanceSlot(world()) = id();
}

void RPMUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("_speedText", _speedText);
  r.Field("_gearText", _gearText);
  r.Field("thickLine", thickLine);
  r.Field("midLine", midLine);
  r.Field("thinLine", thinLine);
  r.Field("rpmZoneTemplate", rpmZoneTemplate);
  r.Field("UIAngleRange", UIAngleRange);
  r.Field("stepPerUnit", stepPerUnit);
  r.Field("maxValue", maxValue);
  r.Field("minValue", minValue);
  r.Field("UIRadius", UIRadius);
  r.Field("needle", needle);
  r.Field("zoneParent", zoneParent);
  r.Field("tachometerParent", tachometerParent);
  r.Field("lerpNeedle", lerpNeedle);
  r.Field("lerpSpeed", lerpSpeed);
  r.Field("needleNoise", needleNoise);
  r.Field("redZoneColor", redZoneColor);
  r.Field("greenZoneColor", greenZoneColor);
  r.Field("safeRedZoneColor", safeRedZoneColor);
  r.Field("safeGreenZoneColor", safeGreenZoneColor);
  r.Field("redZoneThickness", redZoneThickness);
  r.Field("greenZoneThickness", greenZoneThickness);
  r.Method("ClearZones", &RPMUIController::ClearZones);
  r.Method("Reset", &RPMUIController::Reset);
}

// --- Geometry ----------------------------------------------------------------

float RPMUIController::Divisor() const {
  // Keeps the division in ConvertValueToAngle defined when content sets maxValue to 0.
  return maxValue != 0 ? static_cast<float>(maxValue) : 1.0f;
}

float RPMUIController::ConvertValueToAngle(float value) const {
  // With a range of 170 and a maximum of 10, value 0 gives 85, 5 gives 0 (straight up) and 10
  // gives -85. The angle falls as the value rises, because positive rotation is counter-clockwise.
  return UIAngleRange / 2.0f - UIAngleRange * value / Divisor();
}

glm::vec2 RPMUIController::CreatePositionForAngle(float angle) const {
  const float radians = angle * kPi / 180.0f;
  // Sine gives x and cosine y because the angle runs clockwise from straight up: 0 is (0,
  // UIRadius) and 90 is (UIRadius, 0).
  return {UIRadius * std::sin(radians), UIRadius * std::cos(radians)};
}

void RPMUIController::PlaceOnDial(engine::GameObject& go, float angle) const {
  const glm::vec2 position = CreatePositionForAngle(angle);
  // Ticks are made under the hidden dial and wake only when it is shown; a RectTransform that wakes keeps
  // its anchored position, so that is what places a canvas tick (anchored at the parent's centre).
  if (auto* rect = go.GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(position);
  else
    go.transform().SetLocalPosition(glm::vec3(position, 0.0f));
  // Dial angles are clockwise and Euler z is counter-clockwise, hence the minus sign that points
  // the tick outwards.
  go.transform().SetLocalEulerAngles({0.0f, 0.0f, -angle});
}

engine::GameObject* RPMUIController::SpawnTemplate(const engine::PrefabRef& prefab,
                                                   engine::RectTransform& parent) {
  if (!prefab) return nullptr;
  return engine::ContentOf(world()).Instantiate(prefab, &parent.gameObject());
}

// --- Dial ----------------------------------------------------------------------

void RPMUIController::Initialize() {
  UIElement::Initialize();
  _gameManager = GameManager::Request(world());
  _vehicleController = VehicleController::Request(world());
  // Only logged, and set-up goes on; SetupUI then makes no ticks, since no stepPerUnit can lie in
  // 1..maxValue.
  if (maxValue <= 0) LogError("UI", "maxValue must be positive");
  SetupUI();
  if (_vehicleController)
    Listen(_vehicleController->OnGearChanged, [this](int gear, Zone zone) { UpdateGearField(gear, zone); });
  if (GameController) Listen(GameController->OnGameRestarted, [this] { Reset(); });
  // A palette change redraws the zones at once (the gear draws them again through Activate).
  Listen(PlayerSettingsOf(world()).OnChanged, [this](const PlayerSettingValues&) { _redrawZones = true; });
}

void RPMUIController::SetupUI() {
  if (!tachometerParent) return;
  // With no whole step on the dial the tick angles are undefined: a data problem, not a crash.
  ENGINE_FAIL_IF(stepPerUnit < 1 || stepPerUnit > maxValue, *this, "UI",
                 "stepPerUnit must lie in 1..maxValue; the dial has no ticks");
  // For a maxValue of 100, a stepPerUnit of 20 and a range of 170, n is 5 and step is 34 degrees:
  // six major ticks, labelled 0 to 100, from -85 to 85. The check above keeps n at 1 or more, so
  // the division below is defined.
  const int n = maxValue / stepPerUnit;
  const float step = UIAngleRange / static_cast<float>(n);
  for (int i = 0; i <= n; ++i)
    CreateStep(static_cast<float>(i) * step - UIAngleRange / 2.0f, i * stepPerUnit, step, i == n,
               *tachometerParent);
}

void RPMUIController::CreateStep(float startAngle, int speed, float totalAngle, bool isLast,
                                 engine::RectTransform& parent) {
  if (engine::GameObject* major = SpawnTemplate(thickLine, parent)) {
    PlaceOnDial(*major, startAngle);
    if (auto* label = major->GetComponentInChildren<engine::Text>(true)) {
      label->SetText(std::to_string(speed));
      // Has to follow PlaceOnDial, whose turn of the tick carries the label along; this sets the
      // label's world rotation back to none.
      label->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // numbers stay upright
    }
  }
  if (isLast) return;  // the right end has a major tick only
  // `tenth` counts tenths of one major step: from -85 with a step of 34, the fifth lands at -68,
  // halfway to the next major tick at -51.
  const auto minor = [&](const engine::PrefabRef& prefab, int tenth) {
    if (engine::GameObject* tick = SpawnTemplate(prefab, parent))
      PlaceOnDial(*tick, startAngle + static_cast<float>(tenth) / 10.0f * totalAngle);
  };
  for (int k = 1; k <= 4; ++k) minor(thinLine, k);
  minor(midLine, 5);
  for (int k = 6; k <= 9; ++k) minor(thinLine, k);
}

// --- Needle ----------------------------------------------------------------------

void RPMUIController::OnEnable() {
  _redrawZones = true;
}

void RPMUIController::Update() {
  if (!_gameManager || !_vehicleController) return;
  const RaceStage stage = _gameManager->ActiveStage();
  const bool racing = stage == RaceStage::Launch || stage == RaceStage::Car;
  // The flag is kept until the game has started, so a request made earlier is not lost. It is
  // cleared before Activate, which makes each request draw once, and outside Launch and Car it is
  // dropped without drawing.
  if (_redrawZones && GameController && GameController->IsGameStarted()) {
    _redrawZones = false;
    if (racing) _vehicleController->GetActiveGear().Activate();
  }
  if (!isActive || !racing) return;
  const float s = _vehicleController->GetSpeedMPH();
  if (_speedText) _speedText->UpdateText(std::to_string(static_cast<long>(engine::RoundHalfToEven(s))));
  const float f = _vehicleController->GetActiveGear().CalculateNormalizedSpeed(s);
  // A fraction of 0.6 on a maximum of 10 puts the needle at 6, while 0.05 would give 0.5 and is
  // raised to a minValue of 1. Nothing here limits the upper side, so a fraction above 1 turns the
  // needle past the right end.
  SetNeedleValue(std::max(f * static_cast<float>(maxValue), static_cast<float>(minValue)));
}

void RPMUIController::SetNeedleValue(float value) {
  if (!needle) return;
  const float t = world().time.time();
  // The noise is 0 to 1 and is added to an angle that grows towards lower values, so the jitter
  // never overstates the speed: a base angle of 0 with needleNoise 1 ends between 0 and 1 degree.
  const float target = ConvertValueToAngle(value) + PerlinNoise01(t, 0.1f * t) * needleNoise;
  engine::Transform& hand = needle->transform();
  if (!lerpNeedle) {
    hand.SetLocalEulerAngles({0.0f, 0.0f, target});
    return;
  }
  // Brings the rotation read back into the signed form that target uses: on a 170 degree dial a
  // reading of 275 becomes -85, while 60 stays. Without this the needle would see a false distance
  // of nearly a full turn and swing the long way round.
  float c = std::fmod(hand.localEulerAngles().z, 360.0f);
  if (c < 0.0f) c += 360.0f;
  if (c > UIAngleRange / 2.0f) c -= 360.0f;
  const float step = lerpSpeed * world().time.deltaTime();
  const float delta = target - c;
  // Within one step the needle lands exactly on the target, so it does not overshoot and tremble
  // around it. Otherwise it moves one full step: from 10 towards 5 with a step of 1.8 gives 8.2.
  const float angle = std::abs(delta) <= step ? target : c + (delta >= 0.0f ? step : -step);
  hand.SetLocalEulerAngles({0.0f, 0.0f, angle});
}

// --- Zones -----------------------------------------------------------------------

void RPMUIController::ClearZones() {
  // An arc may already be gone by other means, so each reference is tested before its object is
  // destroyed.
  for (const engine::Ref<SpeedZone>& zone : _rpmZones)
    if (zone) world().Destroy(zone->gameObject());
  _rpmZones.clear();
}

void RPMUIController::CreateZone(float startValue, float endValue, Zone zone) {
  ENGINE_FAIL_IF(!zoneParent || !rpmZoneTemplate, *this, "UI",
                 "no zoneParent or rpmZoneTemplate; the zone is not drawn");
  engine::GameObject* copy = SpawnTemplate(rpmZoneTemplate, *zoneParent);
  SpeedZone* arc = copy ? copy->GetComponent<SpeedZone>() : nullptr;
  if (!arc) {
    LogError("UI", "rpmZoneTemplate has no SpeedZone on its root");
    // The unusable copy is not in _rpmZones, so ClearZones would never remove it.
    if (copy) world().Destroy(*copy);
    return;
  }
  _rpmZones.push_back(arc);
  const bool wrong = zone == Zone::Wrong;
  const float m = static_cast<float>(maxValue);
  // Start and end arrive as fractions of the gear's range, and multiplying by maxValue makes them
  // dial values. On a 170 degree dial 0.5 and 0.75 become 0 and -42.5, an arc of 42.5 degrees; the
  // end has the smaller angle, hence the absolute value below.
  const float start = ConvertValueToAngle(startValue * m);
  const float end = ConvertValueToAngle(endValue * m);
  // The palette is read when the arc is made and existing arcs keep their colours, which is why a
  // settings change asks for a redraw.
  const bool safe = PlayerSettingsOf(world()).values().colorBlindZones;
  arc->Setup(start, std::abs(end - start),
             wrong ? (safe ? safeRedZoneColor : redZoneColor) : (safe ? safeGreenZoneColor : greenZoneColor));
  arc->SetRingThickness(wrong ? redZoneThickness : greenZoneThickness);
}

// --- Gear label --------------------------------------------------------------------

void RPMUIController::UpdateGearField(int gear, Zone) {
  if (!_gameManager || !_vehicleController || !_gearText) return;
  const RaceStage stage = _gameManager->ActiveStage();
  // After the finish the label keeps the last gear it showed.
  if (stage == RaceStage::Finished) return;
  std::string text = "N";
  // Launch shows "N" whatever the gear; after it the zero-based index is shown from one, so gear 0
  // reads "1".
  if (stage != RaceStage::Launch) text = _vehicleController->IsGearMaxed() ? "Max" : std::to_string(gear + 1);
  _gearText->SetText(text);
  engine::Transform& label = _gearText->transform();
  // Quick shifts can overlap the half-second punch; finishing the old one first keeps the label's
  // rest scale from drifting.
  engine::TweensOf(world()).CompleteTweensOf(&label, false);
  engine::PunchScale(label, glm::vec3(0.3f), 0.5f, 10, 1.0f);
}

void RPMUIController::Reset() {
  ClearZones();
  if (needle)
    needle->transform().SetLocalEulerAngles({0.0f, 0.0f, ConvertValueToAngle(static_cast<float>(minValue))});
  // The gear passed does not decide the label alone: it reads "N" only if the stage is already
  // Launch, and stays as it was if the stage is still Finished.
  UpdateGearField(0, Zone::Neutral);
}

}  // namespace game
