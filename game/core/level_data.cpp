/*
 * Binds a level entry's fields to their content keys and derives its name from the asset's path,
 * leaving the file name whole when the suffix is absent.
 */
#include "game/core/level_data.h"

#include "engine/data/reflector.h"

#include <filesystem>

namespace game {

std::string LevelData::levelName() const {
  constexpr std::string_view kSuffix = ".asset.json";
  std::string name = std::filesystem::path(file()).filename().string();
  if (name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
  return name;
}

void LevelData::Reflect(engine::Reflector& r) {
  r.Field("price", price);
  r.Field("levelTemplate", levelTemplate);
  r.Field("hasTutorial", hasTutorial);
}

}  // namespace game
