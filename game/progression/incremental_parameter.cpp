#include "game/progression/incremental_parameter.h"

#include <algorithm>
#include <cassert>

#include "engine/data/reflector.h"
#include "engine/storage/world_prefs.h"
#include "game/core/game_controller.h"
#include "game/core/global_action_controller.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {

template <class T>
engine::World& IncrementalParameter<T>::world() const {
  assert(_world && "IncrementalParameter: Bind it to a world before use (its registry does so when created)");
  return *_world;
}

template <class T>
int IncrementalParameter<T>::Level() const {
  // The car and the screens read it every frame; the save is asked again only once it has changed.
  const engine::Prefs& prefs = engine::PrefsOf(world());
  if (prefs.revision() != _read.revision || NumberOfLevels() != _read.levels) {
    _read = {prefs.revision(), NumberOfLevels(),
             prefs.GetIntInRange(LevelKey(), 0, std::max(0, NumberOfLevels() - 1))};
  }
  return _read.level;
}

template <class T>
void IncrementalParameter<T>::SetLevel(int level) {
  engine::PrefsOf(world()).SetInt(LevelKey(), level);
  if (OnLevelChanged.HasListeners()) OnLevelChanged.Invoke(level);
}

template <class T>
int IncrementalParameter<T>::LevelIndex() const {
  return std::clamp(Level(), 0, std::max(0, NumberOfLevels() - 1));
}

template <class T>
T IncrementalParameter<T>::LevelValue() const {
  return _levelValues.empty() ? T{} : _levelValues[static_cast<std::size_t>(LevelIndex())];
}

template <class T>
bool IncrementalParameter<T>::IsMaxLevel() const {
  return Level() + 1 >= NumberOfLevels();
}

template <class T>
int IncrementalParameter<T>::GetNextLevelPrice() const {
  const int level = Level();
  // A negative stored level has no meaningful next step either; it reads as the end.
  if (IsMaxLevel() || level < 0 || static_cast<std::size_t>(level) >= prices.size()) return -1;
  return prices[static_cast<std::size_t>(level)];
}

template <class T>
bool IncrementalParameter<T>::CanAffordNextLevel() const {
  const int price = GetNextLevelPrice();
  // A negative price would pass any money test and then fail to buy: never offer it.
  if (price < 0) return false;
  const GameController* game = GameController::Instance(world());
  return game && game->Money() >= price;
}

template <class T>
void IncrementalParameter<T>::BuyNextLevel() {
  const int price = GetNextLevelPrice();
  if (price < 0) throw ParameterError(kNegativePrice);
  // The money, the level and what listeners store for the upgrade (the car rank's deposit) are one change on
  // disk.
  engine::Prefs::Batch batch(engine::PrefsOf(world()));
  if (GameController* game = GameController::Instance(world())) game->SpendMoney(price);
  SetLevel(Level() + 1);
  IncrementalParameterController* registry = IncrementalParameterController::Instance(world());
  if (registry && registry->OnParamterUpgrade.HasListeners()) registry->OnParamterUpgrade.Invoke(name);
}

template <class T>
void IncrementalParameter<T>::CheckValidity() const {
  if (_levelValues.size() != prices.size()) throw ParameterError(kCountMismatch);
}

template <class T>
void IncrementalParameter<T>::Initialize() {
  if (_isInitialized) return;
  if (GlobalActionController* actions = GlobalActionController::Instance(world()))
    OnLevelChanged.Add(
        [snapshot = actions->OnIdleParamLevelUp](int level) mutable { snapshot.Invoke(level); });
  _isInitialized = true;
}

template <class T>
void IncrementalParameter<T>::Reflect(engine::Reflector& r) {
  r.Field("guid", guid);
  r.Field("name", name);
  r.Field("prices", prices);
  r.Field("levelValues", _levelValues);
}

template class IncrementalParameter<float>;

}  // namespace game
