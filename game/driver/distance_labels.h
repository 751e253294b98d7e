#pragma once
// The one way the distance markers of the strip (CheckPointFlagCreator,
// DistanceCounter, DropSignController) show a distance to the player.
//
// Distances along the strip are cumulative metres that read carStartOffset
// (RemoteParameters) at the first level's start line; the player sees them as
// feet from that line, so the first start line reads 0.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

// --- Shown distances
// Feet from the first start line for a cumulative distance in metres.
float ShownFeet(engine::World& world, float cumulativeMetres);

// The flags' and the sign's number: the nearest integer, halves to the even neighbour (2.5 -> "2",
// 3.5 -> "4"), as a plain decimal. A value too large or not a number writes "0" with a DISTANCE line.
std::string IntegerLabel(engine::World& world, float feet);

// A live counter's format of zeros: "0.00" is at least one integer digit and exactly two decimals.
struct CounterFormat {
  int integerDigits = 1;  // at least this many, padded with zeros
  int decimals = 2;       // exactly this many, to the nearest
};
// Empty unless `format` is one to nine '0', then optionally '.' and one to nine '0'.
std::optional<CounterFormat> ParseCounterFormat(std::string_view format);
// `feet` written with `format`; a value that rounds to zero never shows a minus sign.
std::string CounterLabel(float feet, const CounterFormat& format);

}  // namespace game
