#pragma once
// PrefsX: booleans, 2D vectors, float arrays and string arrays kept in the save
// (engine::Prefs) under one key each.
//
// The stored forms are fixed, because player data lives in them (tutorial
// flags, distance marks, unlocked store items) and a save written by one build
// must be read by the next:
//   bool          integer 1 or 0; only exactly 1 reads as true
//   float array   Base64 (standard alphabet, '=' padding) of the block
//                 [0 (Float)] [element 0: 4 bytes little-endian IEEE-754] ...
//   2D vector     the float array [x, y]:  (100, 250) -> "AAAAyEIAAHpD"
//   string array  Base64 of the header [3 (String)] [length 0] [length 1] ...,
//                 then "|", then the strings concatenated:
//                 {"ab", "hello"} -> "AwIF|abhello", {} -> "Aw==|"
// String lengths count UTF-16 code units (0 to 255), so a string of 255
// characters outside the basic plane does not fit; the strings themselves are
// stored as UTF-8. Bytes that are not valid UTF-8 count as one unit each
// towards that limit; an array with such an element is stored with the code
// 8 (ByteString) and two bytes (little-endian) of byte length per element
// instead, so any bytes read back exactly.
//
// Reading never fails: a missing key gives the documented default, and a value
// this class does not accept (wrong type code, wrong length, invalid Base64,
// lengths running past the text or through the middle of a character) reads
// as an empty array, or as the zero vector for GetVector2. Nothing is logged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/color.h"

namespace engine {
class Prefs;
}

namespace game {

class PrefsX {
 public:
  PrefsX() = delete;

  // Byte 0 of every stored block.
  enum class ArrayType : std::uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
    ByteString = 8,  // a string array with an element that is not UTF-8: lengths in bytes
  };

  static constexpr std::size_t kMaxStringLength = 255;  // UTF-16 code units per string-array element

  // --- Booleans
  static bool SetBool(engine::Prefs& prefs, std::string_view name, bool value);  // always true
  // Whether the stored integer is 1; `defaultValue` when the key is missing.
  static bool GetBool(const engine::Prefs& prefs, std::string_view name, bool defaultValue = false);

  // --- 2D vectors
  static bool SetVector2(engine::Prefs& prefs, std::string_view key, const glm::vec2& vector);  // always true
  // `defaultValue` when the key is missing; the zero vector when the stored array has fewer than 2 elements.
  static glm::vec2 GetVector2(const engine::Prefs& prefs, std::string_view key,
                              const glm::vec2& defaultValue = glm::vec2(0.0f));

  // --- Float arrays
  // Always true.
  static bool SetFloatArray(engine::Prefs& prefs, std::string_view key, std::span<const float> values);
  // The stored elements; empty when the key is missing or its text is rejected.
  static std::vector<float> GetFloatArray(const engine::Prefs& prefs, std::string_view key);

  // --- String arrays
  // False, storing nothing, when an element is longer than kMaxStringLength.
  static bool SetStringArray(engine::Prefs& prefs, std::string_view key,
                             const std::vector<std::string>& values);
  // For lists that may hold absent elements: false, storing nothing, when one is absent or too long.
  static bool SetStringArray(engine::Prefs& prefs, std::string_view key,
                             std::span<const std::optional<std::string>> values);
  // The stored strings; empty when the key is missing or its text is rejected.
  static std::vector<std::string> GetStringArray(const engine::Prefs& prefs, std::string_view key);
  // As above when the key exists; otherwise `defaultSize` copies of `defaultValue` (none when negative).
  static std::vector<std::string> GetStringArray(const engine::Prefs& prefs, std::string_view key,
                                                 std::string_view defaultValue, int defaultSize);
};

}  // namespace game
