#include "game/driver/distance_counter.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/driver/driver_controller.h"

namespace game {

void DistanceCounter::Reflect(engine::Reflector& r) {
  TextController::Reflect(r);
  r.Field("counterFormat", counterFormat);
  r.Method("UpdateField", &DistanceCounter::UpdateField);
}

void DistanceCounter::Start() {
  _gameManager = GameManager::Instance(world());
  _gameController = GameController::Instance(world());
}

// A label shown mid-frame (the end card's) is drawn before its next Update: written now, it never shows
// what it held when it was last hidden.
void DistanceCounter::OnEnable() {
  UpdateField();
}

void DistanceCounter::Update() {
  UpdateField();
}

void DistanceCounter::UpdateField() {
  const DriverController* driver = DriverController::ActiveDriver(world());
  if (!driver) return;
  UpdateText(CounterLabel(ShownFeet(world(), driver->GetCumulativeDistance()), Format()));
}

const CounterFormat& DistanceCounter::Format() {
  if (_parsed && _parsedFormat == counterFormat) return _format;
  const std::optional<CounterFormat> parsed = ParseCounterFormat(counterFormat);
  if (!parsed)
    LogError("DISTANCE", "counterFormat \"" + counterFormat +
                             "\" is not a format of zeros such as \"0.00\"; showing two decimals");
  _format = parsed.value_or(CounterFormat{});
  _parsedFormat = counterFormat;
  _parsed = true;
  return _format;
}

}  // namespace game
