#pragma once
// PetLook: how a store pet looks, described in content and painted in code.
//
// A dog is worn as the driver's head and a cat rides on the car, both built
// from boxes (pet_model.h) that carry one painted texture, and the store shows
// a portrait of the same pet as its icon. Everything is drawn from these few
// colours and two choices, so a new pet is a new asset file and no art:
//   "DogTexture": {"fur": "#E0B07A", "pattern": "Patch", "marking": "#FFFFFF", "ears": "Floppy"}
#include <array>
#include <memory>
#include <utility>

#include "engine/data/color.h"
#include "engine/data/enum_names.h"

namespace engine {
class Texture;
}

namespace engine {
class Reflector;
}

namespace game {

enum class PetPattern { Plain = 0, Spots = 1, Patch = 2, Stripes = 3, Mask = 4 };
enum class PetEars { Pointed = 0, Floppy = 1 };

struct PetLook {
  // --- Content fields
  engine::Color fur{0.85f, 0.62f, 0.38f, 1.0f};     // the coat
  engine::Color marking{1.0f, 1.0f, 1.0f, 1.0f};    // spots, patch, stripes or mask
  engine::Color muzzle{0.98f, 0.92f, 0.82f, 1.0f};  // around the nose
  engine::Color eyes{0.12f, 0.09f, 0.08f, 1.0f};
  engine::Color nose{0.16f, 0.11f, 0.11f, 1.0f};
  engine::Color accessory{0.0f, 0.0f, 0.0f, 0.0f};  // collar (dogs) or scarf (cats); alpha 0: none
  PetPattern pattern = PetPattern::Plain;
  PetEars ears = PetEars::Pointed;
  bool whiskers = false;  // on by default for cats

  // --- Painted images (made on first use, then shared by every reader)
  // The box atlas: the face on the left half, the coat on the right half (128 x 64).
  const std::shared_ptr<engine::Texture>& Atlas() const;
  // A front portrait for the store grid (128 x 128, transparent around the pet).
  const std::shared_ptr<engine::Texture>& Portrait() const;

  void Reflect(engine::Reflector& r);

 private:
  mutable std::shared_ptr<engine::Texture> _atlas;
  mutable std::shared_ptr<engine::Texture> _portrait;
};

}  // namespace game

template <>
struct engine::EnumNames<game::PetPattern> {
  static constexpr std::array names{
      std::pair{game::PetPattern::Plain, "Plain"}, std::pair{game::PetPattern::Spots, "Spots"},
      std::pair{game::PetPattern::Patch, "Patch"}, std::pair{game::PetPattern::Stripes, "Stripes"},
      std::pair{game::PetPattern::Mask, "Mask"}};
};
template <>
struct engine::EnumNames<game::PetEars> {
  static constexpr std::array names{std::pair{game::PetEars::Pointed, "Pointed"},
                                    std::pair{game::PetEars::Floppy, "Floppy"}};
};
