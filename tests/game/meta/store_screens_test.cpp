// The store's faces in the game, on the shipped content: the store screen's
// grid and taps, the store button's badge, the rewarded offer at the level
// end, and the selected pets worn by the driver and riding on the car.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/content.h"
#include "game/core/prefs_x.h"
#include "game/driver/driver_controller.h"
#include "game/game_types.h"
#include "game/meta/pet_dresser.h"
#include "game/meta/rewarded_offer.h"
#include "game/meta/selected_pet_view.h"
#include "game/meta/store_entry_button.h"
#include "game/meta/store_screen.h"
#include "game/vehicle/vehicle_controller.h"
#include "store_scene.h"
#include "tests/support/race_flow.h"

namespace {

using game::StoreCellState;
using game::StoreController;
using game::StoreItemType;
using ::testing::ElementsAre;

// The shipped store and session, and one template of the shipped content under test.
struct ShippedStore {
  // The pointers below refer to objects living in this world, so they are valid only as long as
  // the fixture is.
  engine::World world;
  game::GameController* game = nullptr;
  game::StoreController* store = nullptr;
  engine::GameObject* built = nullptr;

  explicit ShippedStore(const char* prefab = nullptr, int money = 0) {
    game::RegisterGameTypes();
    world.log.SetEcho(false);
    // The balance goes into the save before the session exists, so the session starts with it
    // instead of earning it through a money event.
    engine::PrefsOf(world).SetInt(game::GameController::MoneySaveKey, money);
    engine::Content& content = engine::ContentOf(world);
    // Inside the batch no Awake runs until EndBatch, so the session, the advert manager, the store
    // and the tested prefab are all present when the first of them wakes.
    world.BeginBatch();
    engine::GameObject& session = world.CreateGameObject("Game");
    game = &session.AddComponent<game::GameController>();
    session.AddComponent<game::TarvoAdvManager>();
    content.Instantiate(content.Prefab("prefabs/meta/store.prefab.json"));
    if (prefab) built = content.Instantiate(content.Prefab(prefab));
    world.EndBatch();
    Frames(1);
    // The store comes out of a prefab, so it is fetched through its instance lookup once the batch
    // has closed and a frame has run.
    store = StoreController::Instance(world);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(store_test::kFrame);
  }
};

// Collects the states in cell order, leaving out empty slots and hidden cells, so the result is
// the grid as the player sees it.
std::vector<StoreCellState> States(const game::StoreScreen& screen) {
  std::vector<StoreCellState> states;
  for (const auto& cell : screen.cells())
    if (cell && cell->gameObject().activeSelf()) states.push_back(cell->state());
  return states;
}

// Unlike States, this does not ask whether the cell is visible, only whether it holds the item. A
// missing key throws, which fails the test with the key's name instead of dereferencing null.
game::StoreItemCell& CellOf(const game::StoreScreen& screen, std::string_view key) {
  for (const auto& cell : screen.cells())
    if (cell && cell->item() && cell->item()->Key == key) return *cell;
  throw std::runtime_error("no cell for " + std::string(key));
}

TEST(StoreScreen, ShowsEachKindInTheStoresOrderAndATapDoesWhatTheTagSays) {
  ShippedStore scene("prefabs/ui/store_screen.prefab.json", 350);
  auto* screen = scene.built->GetComponent<game::StoreScreen>();
  screen->Initialize();
  EXPECT_FALSE(screen->IsActive());
  screen->Open();
  ASSERT_EQ(screen->shownKind(), StoreItemType::Dogs);
  using S = StoreCellState;
  // With 350 in hand the nine cells are the worn dog, one at 300 within reach, five above the
  // balance and two that cost an advert.
  EXPECT_THAT(States(*screen), ElementsAre(S::Selected, S::Affordable, S::TooDear, S::TooDear, S::TooDear,
                                           S::TooDear, S::TooDear, S::ForAdvert, S::ForAdvert));
  EXPECT_EQ(CellOf(*screen, "dog_shiba").tagText->text(), "$ 300");

  // Buying: the money goes, the head is owned and worn, and the grid says so at once.
  screen->Tap(CellOf(*screen, "dog_shiba"));
  // 350 - 300 leaves 50. No frame runs after the tap, so the balance, the selection and both cell
  // states must change within Tap itself.
  EXPECT_EQ(scene.game->Money(), 50);
  EXPECT_EQ(scene.store->GetActiveItemOfType(StoreItemType::Dogs)->Key, "dog_shiba");
  EXPECT_EQ(CellOf(*screen, "dog_shiba").state(), S::Selected);
  EXPECT_EQ(CellOf(*screen, "dog_pug").state(), S::Owned);

  // Too dear: nothing happens. Owned: selected again. An advert: watched, owned, worn.
  screen->Tap(CellOf(*screen, "dog_dalmatian"));
  EXPECT_EQ(scene.game->Money(), 50);
  screen->Tap(CellOf(*screen, "dog_pug"));
  EXPECT_EQ(scene.store->GetActiveItemOfType(StoreItemType::Dogs)->Key, "dog_pug");
  // The advert also has to finish inside this call, since the selection is checked straight after
  // it.
  screen->Tap(CellOf(*screen, "dog_corgi"));
  EXPECT_EQ(scene.store->GetActiveItemOfType(StoreItemType::Dogs)->Key, "dog_corgi");

  // The other tab reuses the cells for the cats.
  screen->ShowCats();
  EXPECT_EQ(CellOf(*screen, "cat_ginger").state(), S::Selected);
  // Still nine cells after switching tabs, the number the dogs needed, so changing kind must not
  // add to the list.
  EXPECT_EQ(screen->cells().size(), 9u);
  screen->Close();
  EXPECT_FALSE(screen->IsActive());
  EXPECT_EQ(scene.world.log.ErrorCount(), 0);
}

TEST(StoreEntryButton, TheBadgeShowsWhileANewHeadIsAffordable) {
  ShippedStore scene;
  engine::GameObject& button = scene.world.CreateGameObject("Store Button");
  engine::GameObject& badge = scene.world.CreateGameObject("Badge", &button);
  auto& entry = button.AddComponent<game::StoreEntryButton>();
  entry.badge = &badge;
  // One frame lets the button start and settle its badge; from here on the badge is expected to
  // follow events without another frame.
  scene.Frames(1);
  EXPECT_FALSE(badge.activeSelf());
  scene.game->EarnMoney(299);
  EXPECT_FALSE(badge.activeSelf());
  scene.game->EarnMoney(1);
  EXPECT_TRUE(badge.activeSelf()) << "300: the cheapest head";
  // The 300 is still unspent, so the badge can only go out because nothing is left to buy, not
  // because the money ran short.
  scene.store->HackStore();
  EXPECT_FALSE(badge.activeSelf()) << "every head owned";
}

TEST(RewardedOffer, ComesOnTheSecondRunAndEveryThirdAfter) {
  engine::World world;
  // The rule is asked directly with a run number counted from 1, so neither a session nor a store
  // is needed here.
  const auto& offer = world.CreateGameObject("Offer").AddComponent<game::RewardedOffer>();
  std::vector<int> offered;
  for (int run = 1; run <= 9; ++run)
    if (offer.IsOfferRun(run)) offered.push_back(run);
  // The first offer is on run 2 and the gap is 3, giving 2, 5 and 8; runs 1, 3 and 4 get none.
  EXPECT_THAT(offered, ElementsAre(2, 5, 8));
}

TEST(RewardedOffer, OffersTheCheapestRewardedPetAndAcceptingOrDecliningAnswersIt) {
  ShippedStore scene("prefabs/ui/rewarded_offer.prefab.json");
  auto* offer = scene.built->GetComponent<game::RewardedOffer>();
  // Plays one whole run: start, lose, then wait out the delay before the offer. The delay is in
  // seconds, so a value of 1 gives 60 frames, plus 2 to spare for the panel to appear.
  const auto endRun = [&] {
    scene.game->StartGame();
    scene.game->LostGame();
    scene.Frames(static_cast<int>(offer->offerDelay * 60.0f) + 2);
  };
  endRun();
  EXPECT_EQ(offer->offered(), nullptr) << "not on the first run";
  EXPECT_FALSE(offer->panel->gameObject().activeSelf());

  endRun();
  ASSERT_NE(offer->offered(), nullptr);
  EXPECT_EQ(offer->offered()->Key, "dog_corgi");
  EXPECT_TRUE(offer->panel->gameObject().activeSelf());
  offer->Decline();
  // Declining writes the key to the rejected list in the save at once, which is why a different
  // pet must come up next time.
  EXPECT_THAT(
      game::PrefsX::GetStringArray(engine::PrefsOf(scene.world), StoreController::REJECTED_ITEM_SAVE_KEY),
      ElementsAre("dog_corgi"));
  EXPECT_FALSE(offer->panel->gameObject().activeSelf());

  // Two runs are already over, so these are runs 3, 4 and 5, and only the last is an offer run.
  for (int i = 0; i < 3; ++i) endRun();  // run 5
  ASSERT_NE(offer->offered(), nullptr);
  // The key is copied before the answer, because offered() need not return the same item once the
  // offer is accepted.
  const std::string next = offer->offered()->Key;
  EXPECT_NE(next, "dog_corgi");
  offer->Accept();
  EXPECT_TRUE(scene.store->IsUnlocked(next));
  EXPECT_TRUE(scene.store->IsSelected(*scene.store->RequestItemWithKey(next)));
  EXPECT_FALSE(offer->panel->gameObject().activeSelf());
}

TEST(SelectedPetView, WearsTheSelectedPetInPlaceOfThePlainLookAndChangesWithTheSelection) {
  ShippedStore scene;
  engine::GameObject& head = scene.world.CreateGameObject("Head");
  engine::GameObject& plain = scene.world.CreateGameObject("Look", &head);
  auto& view = head.AddComponent<game::SelectedPetView>();
  // The plain look is named before the first frame, so the view already knows what to hide when it
  // puts on the starting pet.
  view.replaces = &plain;
  scene.Frames(1);
  ASSERT_NE(view.shown(), nullptr);
  EXPECT_EQ(view.shown()->Key, "dog_pug");
  EXPECT_FALSE(plain.activeSelf());

  scene.store->UnlockItem("dog_husky");
  scene.store->SelectItem("dog_husky", StoreItemType::Dogs);
  scene.store->SelectItem("cat_ginger", StoreItemType::Cats);  // another kind: no change here
  // The selected item changes during the SelectItem call, while the old model may stay until the
  // end of the frame. That is why the models are counted only after another frame.
  EXPECT_EQ(view.shown()->Key, "dog_husky");
  scene.Frames(1);
  int heads = 0;
  // Models are counted by object name; the plain child is called Look and so stays out of the
  // count.
  for (engine::Transform* child : head.transform().children())
    if (child->gameObject().name() == "Dog Head") ++heads;
  EXPECT_EQ(heads, 1) << "the old head is gone at the frame's end";
}

TEST(PetDresser, InTheRaceTheDriverWearsTheSelectedDogAndTheSelectedCatRidesOnTheCar) {
  game::RegisterGameTypes();
  engine::World world;
  world.log.SetEcho(false);
  test_support::LoadRaceScene(world);
  for (int i = 0; i < 5; ++i) world.Frame(store_test::kFrame);

  const game::DriverController* driver = game::DriverController::ActiveDriver(world);
  ASSERT_NE(driver, nullptr);
  // The path has to match the driver's hierarchy in the shipped scene; renaming any joint along it
  // makes Find return null and stops the test here.
  engine::Transform* head = driver->transform().Find("Pelvis/Chest/Head/Pose");
  ASSERT_NE(head, nullptr);
  const auto* dog = head->gameObject().GetComponent<game::SelectedPetView>();
  ASSERT_NE(dog, nullptr);
  ASSERT_NE(dog->shown(), nullptr);
  EXPECT_EQ(dog->shown()->Key, "dog_pug");
  // Find must return the child even though it is inactive, since being inactive is what is
  // checked.
  EXPECT_FALSE(head->Find("Look")->gameObject().activeSelf()) << "the plain head is hidden";

  const auto* car = game::VehicleController::Request(world);
  ASSERT_NE(car, nullptr);
  const auto* cat = car->gameObject().GetComponentInChildren<game::SelectedPetView>();
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(cat->shown(), nullptr);
  EXPECT_EQ(cat->shown()->Key, "cat_ginger");
  // Warnings count as well as errors, so content that loads with a complaint fails here even if
  // both pets show.
  EXPECT_EQ(world.log.ErrorCount() + world.log.WarningCount(), 0);
}

}  // namespace
