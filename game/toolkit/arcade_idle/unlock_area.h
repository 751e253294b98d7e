#pragma once
// UnlockArea: a deposit area with a price. What it has received is stored at
// once in the save under the GUID of its object's GUIDGenerator, so it
// survives restarts; once the price is reached it raises OnUnlock (and
// `onUnlockEvent`), which switches its UnlockableObjects on, and takes no
// more money. An area found paid up at start unlocks again one frame after
// its start, once its unlockable objects have subscribed.
//
// The unlock areas of a scene are listed by GUID (UnlockArea::Find); two
// enabled areas with one GUID are a content error. With `persistantStatus`
// off the stored amount is reset when the area goes away.
#include <string_view>

#include "engine/data/scene_event.h"
#include "game/toolkit/arcade_idle/money_deposit_area.h"
#include "game/toolkit/guid_generator.h"

namespace game {

class UnlockArea final : public MoneyDepositArea {
 public:
  // --- Content
  bool persistantStatus = true;  // keep the received money when the area is destroyed
  int priceToUnlock = 10;
  bool useDenominator = false;       // show "/price $" after the amount
  engine::SceneEvent onUnlockEvent;  // right after OnUnlock

  // --- Events
  engine::Event<> OnUnlock;  // when the area is, or is found, unlocked

  // --- Use
  bool isUnlocked() const { return GetCurrentMoney() >= priceToUnlock; }
  void SetUnlockPrice(int price);  // a negative price hides the money label
  void ClearSaveData();            // forgets the stored amount
  void ResetArea();                // forgets it and shows 0
  const std::string& guid() const;
  static UnlockArea* Find(engine::World& world, std::string_view guid);  // the enabled area of that GUID

  // --- Received money: stored under the GUID
  void SetCurrentMoney(int money) override;
  int GetCurrentMoney() const override;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void OnEnable() override;  // joins the scene's list
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void UpdateMoneyLabel() override;

 private:
  engine::Routine UnlockWhenPaidLater();
  void UnlockIfPaid();
  void BuildSuffix();

  engine::Ref<GUIDGenerator> _guidGenerator;
};

}  // namespace game
