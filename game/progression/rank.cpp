/*
 * Runs a rank's progress directly on the world's save. SetCurrentDepositMoney is the centre: it
 * compares the new deposit with the next price, may go through BuyNextLevel, stores the result and
 * raises the shared events. A rank must be bound to a world before its stored state is read or
 * written. NewGuid stands apart and makes identities in text form.
 */
#include "game/progression/rank.h"

#include <cassert>
#include <cstdio>

#include "engine/data/reflector.h"
#include "engine/storage/world_prefs.h"
#include "game/core/global_action_controller.h"

namespace game {

// Builds a random version 4 UUID from four 32-bit draws. The masks fix the version digit to 4 and
// the variant bits to binary 10: low bits abcd of `b` become 4bcd, and high bits ffff of `c`
// become bfff. The buffer holds 36 characters and the terminator.
std::string NewGuid(engine::Random& random) {
  const std::uint32_t a = random.NextU32(), b = random.NextU32(), c = random.NextU32(), d = random.NextU32();
  char text[37] = {};
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", a, b >> 16, (b & 0x0fffu) | 0x4000u,
                ((c >> 16) & 0x3fffu) | 0x8000u, c & 0xffffu, d);
  return text;
}

void Rank::Reflect(engine::Reflector& r) {
  r.Field("guid", guid);
  r.Field("name", name);
  r.Field("levelPrices", levelPrices);
}

int Rank::level() const {
  assert(_world && "Rank: bind it to a world (RankController does) before use");
  // The range follows the price list: with three prices, a stored 5 reads as 3.
  return engine::PrefsOf(*_world).GetIntInRange(LevelKey(), 0, static_cast<int>(levelPrices.size()));
}

void Rank::SetLevel(int value) {
  engine::PrefsOf(*_world).SetInt(LevelKey(), value);
}

int Rank::currentDepositMoney() const {
  return engine::PrefsOf(*_world).GetIntInRange(DepositKey(), 0, kMaxDepositMoney);
}

float Rank::GetNextLevelPrice() const {
  const int current = level();
  if (current < 0 || current >= static_cast<int>(levelPrices.size())) return -1.0f;
  return static_cast<float>(levelPrices[current]);
}

void Rank::BuyNextLevel() {
  SetLevel(level() + 1);
  if (TarvoCallbackInt* event = onLevelChanged(); event && event->HasListeners()) event->Invoke(level());
}

void Rank::SetCurrentDepositMoney(int value) {
  // The level-up and the emptied deposit are one change on disk.
  engine::Prefs::Batch batch(engine::PrefsOf(*_world));
  // A stored level beyond the price list (prices removed after shipping) counts as maxed.
  if (!IsMaxLevel() && level() < static_cast<int>(levelPrices.size())) {
    // `value` is the new total, not the amount added. At a price of 100, 60 is stored as it is,
    // while 120 buys the level and leaves 0. The level event is raised before the new deposit is
    // stored, so its listeners still read the old one.
    if (static_cast<float>(value) >= GetNextLevelPrice()) {
      BuyNextLevel();
      value = 0;  // anything beyond the price is dropped: at most one level per deposit
    }
  }
  engine::PrefsOf(*_world).SetInt(DepositKey(), value);
  if (TarvoCallbackInt* event = onDepositMoneyChanged(); event && event->HasListeners()) event->Invoke(value);
}

TarvoCallbackInt* Rank::onLevelChanged() const {
  GlobalActionController* actions = _world ? GlobalActionController::Instance(*_world) : nullptr;
  return actions ? &actions->CarUpgradeLevelChanged : nullptr;
}

TarvoCallbackInt* Rank::onDepositMoneyChanged() const {
  GlobalActionController* actions = _world ? GlobalActionController::Instance(*_world) : nullptr;
  return actions ? &actions->CarUpgradeScoreChanged : nullptr;
}

}  // namespace game
