// The stored encodings of booleans, vectors and arrays on any bytes: every
// string array and float array that can be stored reads back exactly, and any
// stored text (valid or not) reads without a crash.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "game/core/prefs_x.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The input cut at each 0xFF byte into the elements of a string array.
std::vector<std::string> Split(std::string_view bytes) {
  std::vector<std::string> parts(1);
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) == 0xFF)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Log log = [] {
    engine::Log quiet;
    quiet.SetEcho(false);
    return quiet;
  }();
  static std::unique_ptr<engine::Prefs> prefs = engine::Prefs::OpenInMemory(log);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string> strings = Split(bytes);
  if (game::PrefsX::SetStringArray(*prefs, "strings", strings))
    fuzz::Require(game::PrefsX::GetStringArray(*prefs, "strings") == strings,
                  "a stored string array reads back");

  std::vector<float> floats(size / 4);
  if (!floats.empty()) std::memcpy(floats.data(), data, floats.size() * 4);
  game::PrefsX::SetFloatArray(*prefs, "floats", floats);
  const std::vector<float> back = game::PrefsX::GetFloatArray(*prefs, "floats");
  fuzz::Require(back.size() == floats.size(), "a stored float array keeps its length");
  for (std::size_t i = 0; i < back.size(); ++i)
    fuzz::Require(std::bit_cast<std::uint32_t>(back[i]) == std::bit_cast<std::uint32_t>(floats[i]),
                  "a stored float array keeps every bit");

  // Whatever text a save holds under these keys (edited, damaged, older) reads as something.
  prefs->SetString("text", bytes);
  game::PrefsX::GetStringArray(*prefs, "text");
  game::PrefsX::GetFloatArray(*prefs, "text");
  game::PrefsX::GetVector2(*prefs, "text");
  game::PrefsX::GetBool(*prefs, "text");
  return 0;
}
