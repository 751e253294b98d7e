// `dragrace params import` on any bytes, against a copy of the shipped race
// scene: the import is refused (exit 2, the scene untouched) or applied, and
// an applied scene is still valid content that exports again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/files.h"
#include "engine/data/codecs.h"
#include "engine/data/content.h"
#include "game/core/params_tool.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string shipped = [] {
    std::string text;
    engine::ReadFile(engine::DefaultContentRoot() / game::kParamsSceneFile, text);
    return text;
  }();
  const std::filesystem::path root = fuzz::Scratch() / "content";
  const std::filesystem::path scene = root / game::kParamsSceneFile;
  std::filesystem::create_directories(scene.parent_path());
  fuzz::WriteFile(scene, shipped);
  const std::filesystem::path input = fuzz::Scratch() / "import.json";
  fuzz::WriteFile(input, std::string_view(reinterpret_cast<const char*>(data), size));

  std::ostringstream out, err;
  const int code = game::RunParamsTool({"import", input.string()}, root, out, err);
  std::string after;
  engine::ReadFile(scene, after);
  fuzz::Require(code == 0 || code == 2, "an import succeeds or refuses its input");
  if (code != 0) fuzz::Require(after == shipped, "a refused import leaves the scene untouched");
  std::string why;
  fuzz::Require(engine::ParseContentJson(after, why).has_value(), "the scene stays valid content");
  fuzz::Require(game::RunParamsTool({"export"}, root, out, err) == 0, "the scene still exports");
  return 0;
}
