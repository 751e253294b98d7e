/*
 * Compares the thrown driver's distance with a best read in advance, and celebrates the first
 * frame it is exceeded. ReadBest arms the check at Start and at every game start; Update polls it;
 * Celebrate disarms it until the next ReadBest.
 */
#include "game/presentation/new_best_celebration.h"

#include "engine/core/world.h"
#include "game/core/game_controller.h"
#include "game/driver/driver_controller.h"
#include "game/driver/drop_sign_controller.h"
#include "game/presentation/haptic_controller.h"
#include "game/presentation/sound_controller.h"

namespace game {

void NewBestCelebration::Reflect(engine::Reflector& r) {
  r.Field("sound", sound);
  r.Field("haptic", haptic);
  r.Field("burst", burst);
}

void NewBestCelebration::Start() {
  ReadBest();
  if (GameController* session = GameController::Instance(world()))
    Listen(session->OnGameStarted, [this] { ReadBest(); });
}

void NewBestCelebration::ReadBest() {
  const DropSignController* sign = world().FindFirstActive<DropSignController>();
  // Without an active sign the best is negative, which Update takes as nothing to pass.
  _best = sign ? sign->CurrentDistance() : -1.0f;
  _celebrated = false;
}

void NewBestCelebration::Update() {
  if (_celebrated || _best < 0.0f) return;
  const DriverController* driver = DriverController::ActiveDriver(world());
  // Equalling the best is not enough: the distance has to exceed it.
  if (!driver || !driver->isThrown() || driver->GetCumulativeDistance() <= _best) return;
  Celebrate();
}

void NewBestCelebration::Celebrate() {
  // Set before anything plays, so a missing player, particle system or driver cannot make the next
  // frame celebrate again.
  _celebrated = true;
  if (SoundController* player = SoundController::Instance(world())) player->CreateSoundEffect(sound);
  if (HapticController* hands = HapticController::Instance(world())) hands->Haptic(haptic);
  engine::ParticleSystem* particles = burst.get();
  const DriverController* driver = DriverController::ActiveDriver(world());
  if (!particles || !driver) return;
  const engine::Rigidbody* body = driver->Body();
  particles->transform().SetPosition(body ? body->position() : driver->transform().position());
  particles->Play();
}

}  // namespace game
