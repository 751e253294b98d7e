// Bakes the glyph atlas the game ships (see engine/text/font_library.h): every
// character of FontLibrary::BakedCharacters() in DejaVu Sans and DejaVu Sans
// Bold, with the very code that would bake them at run time.
//
//   font_atlas_baker FONT_FOLDER OUTPUT_STEM    writes OUTPUT_STEM.png and OUTPUT_STEM.json
#include <iostream>

#include "engine/core/world.h"
#include "engine/text/font_library.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: font_atlas_baker FONT_FOLDER OUTPUT_STEM\n";
    return 2;
  }
  engine::World world;
  engine::FontLibrary& fonts = engine::FontsOf(world);
  fonts.folder = argv[1];
  return fonts.SaveBaked(argv[2]) ? 0 : 1;
}
