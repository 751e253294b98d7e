// The content loader on any bytes, as a scene and as a prefab placed by one:
// it may refuse them (a ContentError naming the file) but never crash, hang or
// leave a half-built scene behind.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/data/content.h"
#include "game/game_types.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (game::RegisterGameTypes(), true);
  (void)registered;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(fuzz::Scratch() / "fuzz.scene.json", bytes);
  fuzz::WriteFile(fuzz::Scratch() / "fuzz.prefab.json", bytes);
  fuzz::WriteFile(fuzz::Scratch() / "placed.scene.json", R"({"objects": [{"prefab": "fuzz.prefab.json"}]})");

  for (const char* scene : {"fuzz.scene.json", "placed.scene.json"}) {
    engine::World world(1);
    fuzz::Quiet(world);
    world.SetService(std::make_unique<engine::Content>(world, fuzz::Scratch()));
    try {
      engine::ContentOf(world).LoadScene(scene);
    } catch (const engine::ContentError& e) {
      fuzz::Require(!e.issues().empty(), "a refusal names at least one problem");
      world.Frame(1.0 / 60.0);  // the half-built objects are destroyed at the frame's end
    }
  }
  return 0;
}
