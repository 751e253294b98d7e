/*
 * Watches for actors that have not been dressed and hangs a SelectedPetView on each: the driver's
 * on its head bone, the car's on a new seat object. After that the view does the work, and this
 * component only compares ids.
 */
#include "game/meta/pet_dresser.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/driver/driver_controller.h"
#include "game/meta/selected_pet_view.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void PetDresser::Reflect(engine::Reflector& r) {
  r.Field("headBone", headBone);
  r.Field("plainHead", plainHead);
  r.Field("carBody", carBody);
  r.Field("catSeat", catSeat);
}

void PetDresser::Update() {
  if (DriverController* driver = DriverController::ActiveDriver(world());
      driver && driver->id() != _dressedDriver) {
    // Stored before dressing, so a driver without the head bone gives one warning instead of one
    // every frame.
    _dressedDriver = driver->id();
    DressDriver(driver->gameObject());
  }
  if (VehicleController* car = VehicleController::Instance(world()); car && car->id() != _dressedCar) {
    _dressedCar = car->id();
    DressCar(car->gameObject());
  }
}

void PetDresser::DressDriver(engine::GameObject& driver) {
  engine::Transform* bone = driver.transform().Find(headBone);
  if (!bone) {
    world().log.Warning("STORE", driver.Path() + " has no head bone \"" + headBone + "\"; it wears no dog");
    return;
  }
  auto& view = bone->gameObject().AddComponent<SelectedPetView>();
  view.kind = StoreItemType::Dogs;
  // A missing plain head is tolerated: the view is still added, with nothing to replace.
  if (engine::Transform* plain = bone->Find(plainHead)) view.replaces = &plain->gameObject();
}

void PetDresser::DressCar(engine::GameObject& car) {
  engine::Transform* body = car.transform().Find(carBody);
  // Without the named body the seat hangs on the car's root, and catSeat is then measured from
  // there.
  engine::GameObject& seat = world().CreateGameObject("Companion", body ? &body->gameObject() : &car);
  seat.transform().SetLocalPosition(catSeat);
  seat.AddComponent<SelectedPetView>().kind = StoreItemType::Cats;
}

}  // namespace game
