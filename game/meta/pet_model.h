#pragma once
// The pets in the 3D scene, built from boxes like the car: a dog's head worn
// by the driver and a cat sitting on the car's rear deck. The head and body
// boxes carry the pet's painted atlas (face on the front, coat elsewhere);
// ears, snout, tail and collar are plain boxes in the pet's colours.
//
// Both face +z (the way the car drives) from the parent's origin: the head is
// centred on it, the cat sits on it.
#include "engine/core/game_object.h"
#include "game/meta/pet_look.h"

namespace game {

engine::GameObject& BuildDogHead(engine::GameObject& parent, const PetLook& look);
engine::GameObject& BuildSittingCat(engine::GameObject& parent, const PetLook& look);

}  // namespace game
