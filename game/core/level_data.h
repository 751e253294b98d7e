#pragma once
// LevelData: one entry of the level sequence, a data asset
// (`data/levels/*.asset.json`) naming the template a level is spawned from.
// LevelManager lists them in order and spawns `levelTemplate`, whose root
// carries a LevelController and whose end point says where the next level goes.
#include <string>

#include "engine/data/asset.h"
#include "engine/data/prefab_ref.h"

namespace game {

class LevelData final : public engine::Asset {
 public:
  // --- Content
  int price = 100;                  // not used by the game
  engine::PrefabRef levelTemplate;  // the level to spawn; its root carries a LevelController
  bool hasTutorial = false;         // not used by the game

  // --- Derived
  std::string levelName() const;  // the asset's file name without folder and ".asset.json"

  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
