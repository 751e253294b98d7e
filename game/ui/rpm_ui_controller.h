#pragma once
// RPMUIController: the tachometer of the race HUD. A dial of R degrees
// (`UIAngleRange`), symmetric about straight up, whose needle shows how far
// the car's speed has come through the current gear's speed range, scaled to
// the abstract dial values 0…M (`maxValue`). It also writes the speed label
// (mph) and the gear label ("N", the gear counted from 1, or "Max"), and it is
// the scene's ZoneDisplay: the gear that becomes active clears the arcs and
// draws its green and red zones on it.
//
// Geometry, in degrees: the value v lies at the clockwise angle
// θ(v) = −R/2 + R·v/M from straight up; an object placed on the dial at θ sits
// at (UIRadius·sin θ, UIRadius·cos θ) in its parent and is turned by −θ about
// the view axis (counter-clockwise positive), so the needle's rotation for v
// is R/2 − R·v/M.
//
// Initialised once, like every UIElement (as a nested element or a direct
// child of the canvas, never both, and then without initOnStart): its own
// steps build the dial from the tick templates and subscribe to the gear
// changes and the game restart, and would run again on a second call. The
// needle and the speed label move only while it is shown and the race is in
// Launch or Car; they freeze once the car has crashed.
//
// A gear draws its zones only on an active tachometer, so a HUD that is
// switched off between races (or on just after the start) would miss the
// launch gear's zones: each time it is switched on, it has the active gear
// draw them again at its next frame, once the race has started.
//
// The first live tachometer created registers itself as Instance.
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/data/prefab_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/text_controller.h"
#include "game/core/zone.h"
#include "game/ui/speed_zone.h"
#include "game/ui/ui_element.h"

namespace game {

class GameManager;
class VehicleController;

class RPMUIController final : public UIElement, public ZoneDisplay {
 public:
  // The registered tachometer, or nullptr.
  static RPMUIController* Instance(engine::World& world);

  // --- Labels (content fields)
  engine::Ref<TextController> _speedText;  // the speed in mph, a whole number
  engine::Ref<engine::Text> _gearText;     // "N", "1"… or "Max"

  // --- Templates (content fields)
  engine::PrefabRef thickLine;        // major tick; a Text in it shows the value
  engine::PrefabRef midLine;          // half-step tick
  engine::PrefabRef thinLine;         // tenth-step tick
  engine::PrefabRef rpmZoneTemplate;  // one arc; carries a SpeedZone and a Ring image

  // --- Dial (content fields)
  float UIAngleRange = 170.0f;  // R, degrees the dial spans
  int stepPerUnit = 20;         // dial value between two major ticks (1…maxValue)
  int maxValue = 10;            // M, the dial value at the right end
  int minValue = 1;             // the needle never shows less than this value
  float UIRadius = 100.0f;      // radius of the tick circle, parent's local units

  // --- Parts (content fields)
  engine::Ref<engine::RectTransform> needle;            // turned about the view axis
  engine::Ref<engine::RectTransform> zoneParent;        // parent of the arcs, at the dial's centre
  engine::Ref<engine::RectTransform> tachometerParent;  // parent of the ticks, at the dial's centre

  // --- Needle (content fields)
  bool lerpNeedle = false;  // turn at most lerpSpeed instead of jumping
  float lerpSpeed = 1.0f;   // degrees per game second
  // "Needle noise in degree angle"
  float needleNoise = 1.0f;  // jitter amplitude; only ever towards lower values

  // --- Arcs (content fields)
  engine::Color redZoneColor{0.85f, 0.15f, 0.15f, 1.0f};
  engine::Color greenZoneColor{0.2f, 0.9f, 0.3f, 1.0f};
  // With the colour-blind setting: a pair deuteranopes tell apart by hue as well as brightness.
  engine::Color safeRedZoneColor{1.0f, 0.55f, 0.1f, 1.0f};     // orange
  engine::Color safeGreenZoneColor{0.15f, 0.55f, 1.0f, 1.0f};  // blue
  // Ring widths, so the two kinds differ by shape as well as colour; 0 keeps the template's.
  float redZoneThickness = 0.0f;    // local units of the arc image
  float greenZoneThickness = 0.0f;  // local units of the arc image

  // --- Readings for the nitrous arc
  int MaxValue() const { return maxValue; }
  int MinValue() const { return minValue; }
  float AngleRange() const { return UIAngleRange; }
  const std::vector<engine::Ref<SpeedZone>>& rpmZones() const { return _rpmZones; }

  // --- Geometry
  float ConvertValueToAngle(float value) const;         // the needle rotation for a dial value
  glm::vec2 CreatePositionForAngle(float angle) const;  // on the tick circle, angle in degrees
  void SetNeedleValue(float value);                     // with jitter, and the speed limit if set
  engine::GameObject* SpawnTemplate(const engine::PrefabRef& prefab, engine::RectTransform& parent);

  // --- Zone display (called by the gear that becomes active)
  void ClearZones() override;
  void CreateZone(float startValue, float endValue, Zone zone) override;  // fractions of the gear's range

  // --- Handlers
  void UpdateGearField(int gear, Zone zone);  // OnGearChanged of the car; the zone is not used
  void Reset();                               // OnGameRestarted

  // --- Lifecycle
  void Awake() override;       // registers as Instance
  void OnEnable() override;    // asks for the active gear's zones at the next frame
  void Initialize() override;  // base steps, singletons, the dial, subscriptions
  void Update() override;      // that redraw, then the needle and the speed label
  void Reflect(engine::Reflector& r) override;

 private:
  void SetupUI();
  void CreateStep(float startAngle, int speed, float totalAngle, bool isLast, engine::RectTransform& parent);
  void PlaceOnDial(engine::GameObject& go, float angle) const;
  float Divisor() const;  // M, never 0

  engine::Ref<GameManager> _gameManager;
  engine::Ref<VehicleController> _vehicleController;
  std::vector<engine::Ref<SpeedZone>> _rpmZones;
  bool _redrawZones = false;  // switched on again: a gear may have become active meanwhile
};

}  // namespace game
