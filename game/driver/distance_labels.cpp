/*
 * Turns cumulative metres into the text the player reads. ShownFeet takes off the car's start
 * offset before it converts; its result then goes to IntegerLabel for a whole number, or to
 * CounterLabel with a CounterFormat that ParseCounterFormat made from a string of zeros. Nothing
 * is kept between calls.
 */
#include "game/driver/distance_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/rounding.h"
#include "engine/core/world.h"
#include "game/core/remote_parameters.h"
#include "game/core/unit_controller.h"

namespace game {

float ShownFeet(engine::World& world, float cumulativeMetres) {
  return UnitController::ConvertMetersToFeet(cumulativeMetres -
                                             RemoteParameters::Current(world).carStartOffset);
}

std::string IntegerLabel(engine::World& world, float feet) {
  constexpr float kLargest = 1e15f;  // far beyond any strip, well inside long long
  // Negated so that NaN, for which the comparison is false, also ends here; casting it to long
  // long would be undefined.
  if (!(std::fabs(feet) < kLargest)) {
    world.log.Error("DISTANCE", "a distance of " + std::to_string(feet) + " ft cannot be shown; writing 0");
    return "0";
  }
  // The integer cast also loses the sign of a rounded -0.3, which reads "0".
  return std::to_string(static_cast<long long>(engine::RoundHalfToEven(feet)));
}

std::optional<CounterFormat> ParseCounterFormat(std::string_view format) {
  constexpr std::size_t kMostZeros = 9;  // on either side of the point; keeps every label short
  const std::size_t dot = format.find('.');
  const std::string_view whole = format.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view{} : format.substr(dot + 1);
  auto zeros = [](std::string_view part) { return part.find_first_not_of('0') == std::string_view::npos; };
  // "000.0" passes as {3, 1}; "0." and ".0" fail because a side is empty.
  if (whole.empty() || !zeros(whole) || !zeros(fraction) ||
      (dot != std::string_view::npos && fraction.empty()) || whole.size() > kMostZeros ||
      fraction.size() > kMostZeros)
    return std::nullopt;
  return CounterFormat{static_cast<int>(whole.size()), static_cast<int>(fraction.size())};
}

std::string CounterLabel(float feet, const CounterFormat& format) {
  char buffer[64];
  const int written =
      std::snprintf(buffer, sizeof buffer, "%.*f", format.decimals, static_cast<double>(feet));
  // snprintf returns the length it wanted, not what fitted, hence the cap.
  std::string text(
      buffer, written > 0 ? std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1) : 0);
  const bool negative = !text.empty() && text.front() == '-';
  // -0.004 with two decimals prints "-0.00" and loses its minus; "-0.01" keeps it.
  if (negative && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  const std::size_t sign = text.starts_with('-') ? 1 : 0;
  const std::size_t digits = std::min(text.find('.'), text.size()) - sign;
  // Zeros go in after the sign: -5.25 with three integer digits has one digit, gets two zeros and
  // becomes "-005.25". Infinity and NaN are left unpadded.
  if (std::isfinite(feet) && digits < static_cast<std::size_t>(format.integerDigits))
    text.insert(sign, static_cast<std::size_t>(format.integerDigits) - digits, '0');
  return text;
}

}  // namespace game
