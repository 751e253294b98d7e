#pragma once
// Store items: the cosmetic pets of the store, one data asset each
// (`data/store/dogs/*.asset.json`, `data/store/cats/*.asset.json`).
//
// A dog is worn as the driver's head; a cat rides on the car. Each item has a
// unique `Key` (what the save remembers), a `Price` in money (for rewarded
// items only the order in which they are offered), and a look that is painted
// in code: `DogTexture` or `CatTexture`, whose portrait is the `StoreIcon`.
// Which page an item is listed on decides whether it is bought or watched for.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/data/asset.h"
#include "engine/data/enum_names.h"
#include "game/meta/pet_look.h"

namespace engine {
class Texture;
class World;
}  // namespace engine

namespace game {

enum class StoreItemType {
  Dogs = 0,
  Cats = 1,
  Count = 2
};  // Count: the number of kinds; also "no such item"
enum class StoreItemBuyMethod { Money = 0, Rewarded = 1 };

class StoreItem : public engine::Asset {
 public:
  // --- Content fields
  std::string Key;               // unique identity, stored in the save
  bool UnlockedAtStart = false;  // owned from the first start on
  int Price = 0;                 // money; on a rewarded page only the offer order

  // --- Look
  virtual const PetLook& Look() const = 0;
  const std::shared_ptr<engine::Texture>& StoreIcon() const { return Look().Portrait(); }

  // --- Kind and selection
  virtual StoreItemType GetItemType() const = 0;
  bool IsSelected(engine::World& world) const;  // the store of `world` has it selected

  void Reflect(engine::Reflector& r) override;
};

// A head for the driver.
class DogsData final : public StoreItem {
 public:
  PetLook DogTexture;
  const PetLook& Look() const override { return DogTexture; }
  StoreItemType GetItemType() const override { return StoreItemType::Dogs; }
  void Reflect(engine::Reflector& r) override;
};

// A companion riding on the car.
class CatsData final : public StoreItem {
 public:
  CatsData() { CatTexture.whiskers = true; }
  PetLook CatTexture;
  const PetLook& Look() const override { return CatTexture; }
  StoreItemType GetItemType() const override { return StoreItemType::Cats; }
  void Reflect(engine::Reflector& r) override;
};

}  // namespace game

template <>
struct engine::EnumNames<game::StoreItemType> {
  static constexpr std::array names{std::pair{game::StoreItemType::Dogs, "Dogs"},
                                    std::pair{game::StoreItemType::Cats, "Cats"},
                                    std::pair{game::StoreItemType::Count, "Count"}};
};
template <>
struct engine::EnumNames<game::StoreItemBuyMethod> {
  static constexpr std::array names{std::pair{game::StoreItemBuyMethod::Money, "Money"},
                                    std::pair{game::StoreItemBuyMethod::Rewarded, "Rewarded"}};
};
