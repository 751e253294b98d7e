#include "game/core/prefs_x.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "engine/storage/prefs.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// --- Base64 (RFC 4648: standard alphabet, '=' padding, no line breaks) ------

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(const Bytes& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t present = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (present > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (present > 2) group |= bytes[i + 2];
    // n bytes fill n + 1 digits; '=' pads the group to four.
    for (std::size_t digit = 0; digit < 4; ++digit)
      text += digit <= present ? kBase64Alphabet[(group >> (18 - 6 * digit)) & 0x3Fu] : '=';
  }
  return text;
}

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// nullopt for anything but whole, correctly padded groups of the standard alphabet.
std::optional<Bytes> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const std::size_t digits = i + 4 == text.size() ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t digit = 0; digit < 4; ++digit) {
      group <<= 6;
      if (digit >= digits) continue;  // the final padding
      // A '=' anywhere else is not in the alphabet, so it fails here.
      const int sextet = SextetOf(text[i + digit]);
      if (sextet < 0) return std::nullopt;
      group |= static_cast<std::uint32_t>(sextet);
    }
    for (std::size_t byte = 0; byte + 1 < digits; ++byte)
      bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * byte)));
  }
  return bytes;
}

// --- UTF-16 code units of UTF-8 text ----------------------------------------

struct Character {
  std::size_t bytes = 1;  // UTF-8 bytes it takes
  std::size_t units = 1;  // UTF-16 code units it would take
};

// The character at the start of non-empty `text`. A byte that does not begin a
// valid sequence stands alone as one unit, as its replacement character would.
Character NextCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  unsigned char secondMin = 0x80;  // the second byte's range excludes overlong forms,
  unsigned char secondMax = 0xBF;  // surrogates and code points above U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondMin = 0xA0;
    if (lead == 0xED) secondMax = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondMin = 0x90;
    if (lead == 0xF4) secondMax = 0x8F;
  }
  if (length == 1 || text.size() < length) return {};
  if (byte(1) < secondMin || byte(1) > secondMax) return {};
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return {};
  return {length, length == 4 ? 2u : 1u};
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  while (!text.empty()) {
    const Character c = NextCharacter(text);
    units += c.units;
    text.remove_prefix(c.bytes);
  }
  return units;
}

// Whether `text` is UTF-8 throughout (so element boundaries fall between characters).
bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const Character c = NextCharacter(text);
    if (c.bytes == 1 && static_cast<unsigned char>(text[0]) >= 0x80) return false;
    text.remove_prefix(c.bytes);
  }
  return true;
}

// The bytes of the first `units` code units of `text`, character by character;
// nullopt when the text is shorter or the count ends inside a character.
std::optional<std::size_t> BytesOfUnits(std::string_view text, std::size_t units) {
  std::size_t bytes = 0;
  while (units > 0) {
    if (bytes == text.size()) return std::nullopt;
    const Character c = NextCharacter(text.substr(bytes));
    if (c.units > units) return std::nullopt;
    units -= c.units;
    bytes += c.bytes;
  }
  return bytes;
}

// --- Blocks -------------------------------------------------------------------

std::uint8_t Code(PrefsX::ArrayType type) {
  return static_cast<std::uint8_t>(type);
}

void AppendLittleEndian(Bytes& block, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<std::uint8_t>(bits >> shift));
}

float ReadLittleEndian(const std::uint8_t* bytes) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[i];
  return std::bit_cast<float>(bits);
}

// false, storing nothing, when an element is too long. Text is stored with
// UTF-16 lengths; elements holding bytes that are not UTF-8 could not be told
// apart that way (the end of one may join the start of the next into one
// character), so such an array counts bytes instead, under its own type code.
bool StoreStrings(engine::Prefs& prefs, std::string_view key, const std::vector<std::string_view>& values) {
  const bool text = std::all_of(values.begin(), values.end(), IsUtf8);
  Bytes header{Code(text ? PrefsX::ArrayType::String : PrefsX::ArrayType::ByteString)};
  std::string joined;
  for (std::string_view value : values) {
    const std::size_t units = Utf16Length(value);
    if (units > PrefsX::kMaxStringLength) return false;
    if (text) {
      header.push_back(static_cast<std::uint8_t>(units));
    } else {  // at most 4 bytes a unit: two bytes, little-endian, hold any length
      header.push_back(static_cast<std::uint8_t>(value.size()));
      header.push_back(static_cast<std::uint8_t>(value.size() >> 8));
    }
    joined += value;
  }
  prefs.SetString(key, EncodeBase64(header) + '|' + joined);
  return true;
}

}  // namespace

// --- Booleans -------------------------------------------------------------------

bool PrefsX::SetBool(engine::Prefs& prefs, std::string_view name, bool value) {
  prefs.SetInt(name, value ? 1 : 0);
  return true;
}

bool PrefsX::GetBool(const engine::Prefs& prefs, std::string_view name, bool defaultValue) {
  return prefs.GetInt(name, defaultValue ? 1 : 0) == 1;
}

// --- 2D vectors -------------------------------------------------------------------

bool PrefsX::SetVector2(engine::Prefs& prefs, std::string_view key, const glm::vec2& vector) {
  const float elements[] = {vector.x, vector.y};
  return SetFloatArray(prefs, key, elements);
}

glm::vec2 PrefsX::GetVector2(const engine::Prefs& prefs, std::string_view key,
                             const glm::vec2& defaultValue) {
  if (!prefs.HasKey(key)) return defaultValue;
  const std::vector<float> elements = GetFloatArray(prefs, key);
  if (elements.size() < 2) return glm::vec2(0.0f);
  return {elements[0], elements[1]};
}

// --- Float arrays -------------------------------------------------------------------

bool PrefsX::SetFloatArray(engine::Prefs& prefs, std::string_view key, std::span<const float> values) {
  Bytes block{Code(ArrayType::Float)};
  block.reserve(1 + 4 * values.size());
  for (float value : values) AppendLittleEndian(block, value);
  prefs.SetString(key, EncodeBase64(block));
  return true;
}

std::vector<float> PrefsX::GetFloatArray(const engine::Prefs& prefs, std::string_view key) {
  // A missing key, or one of another kind, reads as "", which is rejected like any short block.
  const std::optional<Bytes> block = DecodeBase64(prefs.GetString(key));
  if (!block || block->empty() || (block->size() - 1) % 4 != 0 || (*block)[0] != Code(ArrayType::Float))
    return {};
  std::vector<float> values;
  values.reserve((block->size() - 1) / 4);
  for (std::size_t at = 1; at < block->size(); at += 4)
    values.push_back(ReadLittleEndian(block->data() + at));
  return values;
}

// --- String arrays -------------------------------------------------------------------

bool PrefsX::SetStringArray(engine::Prefs& prefs, std::string_view key,
                            const std::vector<std::string>& values) {
  return StoreStrings(prefs, key, std::vector<std::string_view>(values.begin(), values.end()));
}

bool PrefsX::SetStringArray(engine::Prefs& prefs, std::string_view key,
                            std::span<const std::optional<std::string>> values) {
  std::vector<std::string_view> present;
  present.reserve(values.size());
  for (const std::optional<std::string>& value : values) {
    if (!value) return false;
    present.push_back(*value);
  }
  return StoreStrings(prefs, key, present);
}

std::vector<std::string> PrefsX::GetStringArray(const engine::Prefs& prefs, std::string_view key) {
  const std::string text = prefs.GetString(key);  // "" when missing: no separator, so empty
  const std::size_t separator = text.find('|');
  // Base64 never holds '|', so the first one ends the header; the shortest header is four digits.
  if (separator == std::string::npos || separator < 4) return {};
  const std::optional<Bytes> header = DecodeBase64(std::string_view(text).substr(0, separator));
  if (!header || header->empty()) return {};
  const bool byBytes = (*header)[0] == Code(ArrayType::ByteString);
  if ((*header)[0] != Code(ArrayType::String) && !(byBytes && header->size() % 2 == 1)) return {};
  std::string_view rest = std::string_view(text).substr(separator + 1);
  std::vector<std::string> values;
  values.reserve(header->size() - 1);
  for (std::size_t i = 1; i < header->size(); i += byBytes ? 2 : 1) {
    const std::optional<std::size_t> bytes =
        byBytes ? std::optional<std::size_t>((*header)[i] | (std::size_t{(*header)[i + 1]} << 8))
                : BytesOfUnits(rest, (*header)[i]);
    if (!bytes || *bytes > rest.size()) return {};  // no partial result
    values.emplace_back(rest.substr(0, *bytes));
    rest.remove_prefix(*bytes);
  }
  return values;
}

std::vector<std::string> PrefsX::GetStringArray(const engine::Prefs& prefs, std::string_view key,
                                                std::string_view defaultValue, int defaultSize) {
  if (prefs.HasKey(key)) return GetStringArray(prefs, key);
  return std::vector<std::string>(static_cast<std::size_t>(std::max(defaultSize, 0)),
                                  std::string(defaultValue));
}

}  // namespace game
