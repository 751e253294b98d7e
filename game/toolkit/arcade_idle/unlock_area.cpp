/*
 * Keeps the received amount in the world's prefs instead of the base's field, so isUnlocked judges
 * the stored value. A changed amount comes back through currentMoneyChanged to UnlockIfPaid, which
 * raises the unlock events, while Update disables the area once it finds the price met. OnEnable
 * has to come before any of this: it fetches the GUIDGenerator whose GUID is the key for both the
 * stored amount and the scene's list of areas.
 */
#include "game/toolkit/arcade_idle/unlock_area.h"

#include <limits>
#include <map>
#include <string>

#include "engine/storage/world_prefs.h"

namespace game {
namespace {

// The scene's enabled unlock areas by GUID.
struct UnlockAreas {
  // The transparent comparator lets Find look up a string_view without building a string. Ids are
  // stored instead of pointers, so each lookup resolves the area afresh.
  std::map<std::string, engine::ObjectId, std::less<>> byGuid;
};

// guid() returns a reference, so the case without a generator needs a string that outlives the
// call.
const std::string kNoGuid;

}  // namespace

void UnlockArea::Reflect(engine::Reflector& r) {
  ReflectArea(r);
  r.Field("persistantStatus", persistantStatus);
  r.Field("priceToUnlock", priceToUnlock);
  r.Field("useDenominator", useDenominator);
  r.Field("onUnlockEvent", onUnlockEvent);
  r.Method("ResetArea", &UnlockArea::ResetArea);
}

const std::string& UnlockArea::guid() const {
  return _guidGenerator ? _guidGenerator->GUID() : kNoGuid;
}

UnlockArea* UnlockArea::Find(engine::World& world, std::string_view guid) {
  const auto& areas = world.Service<UnlockAreas>().byGuid;
  const auto found = areas.find(guid);
  return found == areas.end() ? nullptr : ResolveLive<UnlockArea>(world, found->second);
}

void UnlockArea::OnEnable() {
  _guidGenerator = GetComponent<GUIDGenerator>();
  ENGINE_FAIL_IF(guid().empty(), *this, "CONTENT", "UnlockArea needs a GUIDGenerator with a GUID");
  // The index operator adds an entry when the GUID is new. An area that is enabled again finds
  // itself here and is no conflict; when another live area holds the slot, that one keeps it and
  // this one stays unlisted.
  engine::ObjectId& slot = world().Service<UnlockAreas>().byGuid[guid()];
  if (UnlockArea* other = ResolveLive<UnlockArea>(world(), slot); other && other != this) {
    LogError("CONTENT", "unlock area GUID " + guid() + " is also " + other->gameObject().Path() + "'s");
    return;
  }
  slot = id();
}

void UnlockArea::Start() {
  BuildSuffix();
  Listen(currentMoneyChanged, [this](float) { UnlockIfPaid(); });
  MoneyDepositArea::Start();
  StartRoutine(UnlockWhenPaidLater());
}

// The unlockable objects subscribe before their first frame; one frame later they all have.
engine::Routine UnlockArea::UnlockWhenPaidLater() {
  co_await engine::NextFrame{};
  UnlockIfPaid();
}

void UnlockArea::UnlockIfPaid() {
  if (!isUnlocked()) return;
  OnUnlock();
  onUnlockEvent.Invoke();
}

void UnlockArea::Update() {
  // Tested before the base's Update, so an area whose price is met takes no further step, even
  // with the player still inside.
  if (isUnlocked()) {
    SetEnabled(false);
    return;
  }
  MoneyDepositArea::Update();
}

void UnlockArea::SetUnlockPrice(int price) {
  // Stored amounts are read as 0 or more, so a negative price counts as paid from the outset and
  // there is no progress to show.
  if (price < 0 && moneyField) moneyField->gameObject().SetActive(false);
  priceToUnlock = price;
  BuildSuffix();
}

void UnlockArea::BuildSuffix() {
  if (useDenominator && moneyField) moneyField->suffix = "/" + std::to_string(priceToUnlock) + " $";
}

int UnlockArea::GetCurrentMoney() const {
  if (guid().empty()) return 0;
  return engine::PrefsOf(world()).GetIntInRange(guid(), 0, std::numeric_limits<int>::max());
}

void UnlockArea::SetCurrentMoney(int money) {
  // Stored before the base runs, since its label update and its event both lead back to
  // GetCurrentMoney. With a price of 10, the payment that stores 10 is thus seen as unlocking
  // within the same call.
  if (!guid().empty()) engine::PrefsOf(world()).SetInt(guid(), money);
  MoneyDepositArea::SetCurrentMoney(money);
}

void UnlockArea::UpdateMoneyLabel() {
  MoneyDepositArea::UpdateMoneyLabel();
  // An amount of 4 towards a price of 10 fills 0.4; a price of 0 or less has nothing to divide by
  // and shows as full.
  SetFillRatio(priceToUnlock > 0 ? static_cast<float>(GetCurrentMoney()) / static_cast<float>(priceToUnlock)
                                 : 1.0f);
}

void UnlockArea::ClearSaveData() {
  if (!guid().empty()) engine::PrefsOf(world()).DeleteKey(guid());
}

void UnlockArea::ResetArea() {
  ClearSaveData();
  SetCurrentMoney(0);
  UpdateMoneyLabel();  // the base skips it when it held 0 already
}

void UnlockArea::OnDestroy() {
  if (!persistantStatus) ResetArea();
  auto& areas = world().Service<UnlockAreas>().byGuid;
  // The entry is erased only if it holds this area's id, so a duplicate that was refused in
  // OnEnable does not remove the listed area when it is destroyed.
  if (auto found = areas.find(guid()); found != areas.end() && found->second == id()) areas.erase(found);
}

}  // namespace game
