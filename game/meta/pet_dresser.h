#pragma once
// PetDresser: puts the store's selected pets on the race's actors, so their
// templates need to know nothing of the store. Each new driver gets a
// SelectedPetView of the dogs on its head bone (in place of its plain head),
// and the car a SelectedPetView of the cats on its rear deck; from then on
// those views follow the store's selections by themselves.
//
// It sits beside the StoreController and looks every frame for a driver or a
// car it has not dressed yet (a run's driver is made anew for every run).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PetDresser final : public engine::Component {
 public:
  // --- Settings (content fields)
  std::string headBone =
      "Pelvis/Chest/Head/Pose";    // the head's posed pivot in the driver template, from its root
  std::string plainHead = "Look";  // under the head bone; hidden while a dog is worn
  std::string carBody = "Look";    // in the car, from its root; the cat rides on it
  glm::vec3 catSeat{0.42f, 0.86f,
                    -1.45f};  // metres in the car body's frame: the rear deck, off the driver's line

  // --- Lifecycle
  void Update() override;  // dresses the current driver and car once each
  void Reflect(engine::Reflector& r) override;

 private:
  void DressDriver(engine::GameObject& driver);
  void DressCar(engine::GameObject& car);

  engine::ObjectId _dressedDriver;
  engine::ObjectId _dressedCar;
};

}  // namespace game
