#include "game/driver/distance_counter.h"

#include <bit>
#include <cstdint>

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
  UpdateText(Label(ShownFeet(world(), driver->GetCumulativeDistance()), Format()));
}

const std::string& DistanceCounter::Label(float feet, const CounterFormat& format) {
  // Compared bit for bit: the same bits always write the same text.
  if (_labelled && std::bit_cast<std::uint32_t>(feet) == std::bit_cast<std::uint32_t>(_labelFeet) &&
      format.integerDigits == _labelFormat.integerDigits && format.decimals == _labelFormat.decimals)
    return _label;
  _label = CounterLabel(feet, format);
  _labelFeet = feet;
  _labelFormat = format;
  _labelled = true;
  return _label;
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
