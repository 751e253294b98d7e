#pragma once
// RewardedOffer: now and then, a pop-up over the level-end card offering the
// next locked rewarded pet (StoreController::GetNextLockedNonRejectedRewardedItem)
// for watching an advert. Accepting runs the ad facade's rewarded advert and,
// when it completes, unlocks and selects the pet (the landed driver or the car
// shows it at once); declining marks it rejected, so the next offer is the next
// cheapest one. The pop-up closes either way, uncovering the card.
//
// Pacing: never on the first run of a session (the player is still finding
// the game), then on the card of run `firstOfferRun` and every
// `offerEveryRuns` runs after it, `offerDelay` real seconds after the card
// comes up, so the distance is read first; a run with nothing left to offer
// simply shows no pop-up. Runs are counted by OnGameLost in this scene.
//
// It sits on the root of its own template, placed under the level-end screen;
// `panel` is what it shows and hides (its backdrop is a button, so the card's
// restart button beneath cannot be hit by a stray tap while it is up).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/meta/store_item.h"

namespace game {

class RewardedOffer final : public engine::Component {
 public:
  // --- Settings (content fields)
  int firstOfferRun = 2;    // the first run (1-based, this session) whose card may carry an offer
  int offerEveryRuns = 3;   // runs from one offer to the next
  float offerDelay = 0.8f;  // real seconds between the card and the pop-up
  engine::Ref<engine::RectTransform> panel;  // the pop-up
  engine::Ref<engine::RectTransform> card;   // the part that swells in
  engine::Ref<engine::Image> icon;           // the offered pet's portrait
  engine::Ref<engine::Text> kindText;        // what the pet is for

  // --- State
  const StoreItem* offered() const { return _offered; }  // nullptr while no pop-up is up
  int runs() const { return _runs; }                     // runs ended in this scene

  // --- Handlers (the pop-up's buttons in content)
  void Accept();   // the advert; on completion the pet is unlocked and selected
  void Decline();  // the pet is marked rejected

  // --- Lifecycle
  void Start() override;  // hidden; counts lost runs, hides on a new level
  void Reflect(engine::Reflector& r) override;

  bool IsOfferRun(int run) const;  // whether the card of `run` (1-based) carries an offer

 private:
  void RunEnded();
  void Offer();
  void Hide();

  const StoreItem* _offered = nullptr;
  int _runs = 0;
  engine::Tween _delay;
};

}  // namespace game
