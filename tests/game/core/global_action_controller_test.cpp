// Global actions and event listeners: the fixed action table, binding by name
// (scene events and callbacks, each of its kind), the forwarding of the
// session events, and listeners configured in a scene file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/codecs.h"
#include "flow_scene.h"
#include "game/core/event_listener.h"

namespace {

using flow_test::FlowScene;
using flow_test::Probe;
using flow_test::TempContent;
using game::EventListener;
using game::GlobalActionController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Follows the whole path of a configured event: the scene file names an action, a target object
// and a method, the listener binds them in the first frame, and the session controller's events
// reach the probe through the global action.
TEST(GlobalActions, WalkthroughOfASceneListenerReactingToSessionEvents) {
  // A scene binds the HUD to two actions by name: the game loss (no argument)
  // and the money (an int).
  TempContent content;
  // isIntEvent decides which list of an entry is bound, _eventInt when true and _event otherwise.
  // The method names are those that Probe registers in Reflect.
  content.Write("flow.scene.json", R"({"objects": [
    {"name": "Game", "components": [{"type": "GameController"}, {"type": "GlobalActionController"}]},
    {"name": "Hud", "components": [
      {"type": "FlowProbe"},
      {"type": "EventListener", "Events": [
        {"eventName": "OnGameLost", "_event": [{"target": "Hud", "method": "Poke"}]},
        {"eventName": "OnMoneyChanged", "isIntEvent": true, "_eventInt": [{"target": "Hud", "method": "Take"}]}]}]}
  ]})");
  // Declared after the content folder, so the world that reads from it is destroyed first. The
  // scene serves here for its world and for registering the types; Build is never called.
  FlowScene scene;
  scene.world.SetService(std::make_unique<engine::Content>(scene.world, content.root));
  engine::ContentOf(scene.world).LoadScene("flow.scene.json");
  // The objects come from the scene file and not from Build, so scene.game is still null and the
  // controller has to be looked up in the world.
  auto& game = *game::GameController::Request(scene.world);
  Probe& hud = *scene.world.Find("Hud")->GetComponent<Probe>();

  // Bindings are made before the first frame; the controller forwards the
  // session events to the actions of the same name, which call the HUD.
  scene.Frames(1);
  game.StartGame();
  game.EarnMoney(20);
  game.SpendMoney(5);
  game.LostGame();
  // The int action passes the new total and not the change: 0 + 20 = 20, then 20 - 5 = 15.
  // StartGame leaves no trace because the Hud binds nothing to it.
  EXPECT_THAT(hud.calls, ElementsAre("Take 20", "Take 15", "Poke"));
}

// The whole list is compared in order, so adding, renaming or moving an action means changing this
// test as well.
TEST(GlobalActions, NamesAreTheTwentyActionsInDeclarationOrder) {
  EXPECT_THAT(GlobalActionController::GetActionNames(),
              ElementsAre("OnCarCrash", "OnGearChanged", "OnNosStart", "OnDriverLost", "OnIdleParamLevelUp",
                          "CarUpgradeScoreChanged", "CarUpgradeLevelChanged", "OnGameStarted",
                          "OnNewLevelLoaded", "OnGameLost", "OnGameWin", "OnGameRestarted", "OnLevelChanged",
                          "OnMoneyChanged", "OnGearChangeSuccess", "OnGearChangeFailed",
                          "OnGearChangeNeutral", "PassedCheckpoint", "OnWallBreak", "OnLowFPSMode"));
}

// Walks through all the names and collects the address each one finds. The addresses are held as
// const void* because the two kinds of action have different types and could not share a list
// otherwise.
TEST(GlobalActions, EveryNameFindsItsOwnActionOfItsKind) {
  FlowScene scene;
  scene.Build();
  GlobalActionController& actions = *scene.actions;
  std::vector<const void*> seen;
  for (const std::string& name : GlobalActionController::GetActionNames()) {
    const bool isInt = GlobalActionController::IsActionInt(name);
    const void* action = isInt ? static_cast<const void*>(actions.FindIntAction(name))
                               : static_cast<const void*>(actions.FindAction(name));
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(isInt ? actions.FindAction(name) : nullptr, nullptr) << name << " is of one kind only";
    // Two names leading to the same action would make the address appear in the list already, and
    // one event would then call the listeners of both.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), action), 0) << name << " has its own list";
    seen.push_back(action);
  }
  // Distinct addresses alone would still pass if two names were swapped, so one name of each kind
  // is checked against its member.
  EXPECT_EQ(actions.FindIntAction("OnMoneyChanged"), &actions.OnMoneyChanged);
  EXPECT_EQ(actions.FindAction("OnLowFPSMode"), &actions.OnLowFPSMode);
}

// False is the answer both for a plain action and for a name that is none, so it does not prove
// that the action exists. Names are compared with their case, and "Descriptions" is a member of
// the controller but not an action.
TEST(GlobalActions, IsActionIntAnswersTheKindAndFalseForNamesThatAreNoAction) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"OnMoneyChanged", true}, {"OnLevelChanged", true}, {"CarUpgradeLevelChanged", true},
      {"OnGameLost", false},    {"Descriptions", false},  {"", false},
      {"onmoneychanged", false}};
  for (const auto& [name, isInt] : cases) EXPECT_EQ(GlobalActionController::IsActionInt(name), isInt) << name;
}

// The size is asserted first, so an added description fails here too. A missing key makes at()
// throw, which ends the test as a failure.
TEST(GlobalActions, DescriptionsCoverThreeActions) {
  const auto& descriptions = GlobalActionController::Descriptions();
  ASSERT_EQ(descriptions.size(), 3u);
  EXPECT_EQ(descriptions.at("OnGameStarted"),
            "Triggered when player or auto play functionality starts the game");
  EXPECT_EQ(descriptions.at("OnGameLost"), "Triggered when player lost the game");
  EXPECT_EQ(descriptions.at("OnIdleParamLevelUp"),
            "Triggered when player upgrades any of incremental idle parameters");
}

// The probe has one method for each kind, so its call list shows which connections were made. A
// connection that is refused is simply not made, and the test goes on to the next.
TEST(GlobalActions, ConnectingBindsOnlyANameOfTheRightKind) {
  FlowScene scene;
  scene.Build();
  Probe& probe = scene.world.CreateGameObject("Probe").AddComponent<Probe>();
  engine::SceneEvent poke;
  // AddCall reports whether the method was found. This is asserted because an event without a call
  // would stay silent and look just like a refused connection.
  ASSERT_TRUE(poke.AddCall(probe, "Poke"));
  game::SceneEventInt take;
  ASSERT_TRUE(take.AddCall(probe, "Take"));
  GlobalActionController& actions = *scene.actions;

  actions.ConnectEventToAction(poke, "OnWallBreak");
  actions.ConnectEventToAction(poke, "OnMoneyChanged");  // an int action: nothing
  actions.ConnectEventToAction(poke, "NoSuchAction");    // nothing
  actions.ConnectEventToAction(take, "OnLevelChanged");
  actions.ConnectEventToAction(take, "OnGameLost");  // a no-argument action: nothing
  actions.OnWallBreak.Invoke();
  // All four actions are raised, including those whose connection should have been refused. Had
  // the plain event been bound to OnMoneyChanged, a second "Poke" would be in the list.
  actions.OnMoneyChanged.Invoke(9);
  actions.OnLevelChanged.Invoke(4);
  actions.OnGameLost.Invoke();
  EXPECT_THAT(probe.calls, ElementsAre("Poke", "Take 4"));
}

// Connecting takes over the listeners the callback holds at that moment and keeps no link to the
// callback itself. "late" is added to crash after the connection, so OnCarCrash never calls it.
TEST(GlobalActions, ConnectingACallbackAddsItsListenersAsTheyAreAtThatMoment) {
  FlowScene scene;
  scene.Build();
  std::vector<std::string> calls;
  game::TarvoCallback crash;
  crash.Add([&] { calls.push_back("early"); });
  game::TarvoCallbackInt score;
  score.Add([&](int value) { calls.push_back("score " + std::to_string(value)); });
  scene.actions->ConnectCallbackToAction(crash, "OnCarCrash");
  scene.actions->ConnectCallbackToAction(crash, "OnLevelChanged");  // wrong kind: nothing
  scene.actions->ConnectCallbackToAction(score, "CarUpgradeScoreChanged");
  crash.Add([&] { calls.push_back("late"); });

  scene.actions->OnCarCrash.Invoke();
  scene.actions->OnLevelChanged.Invoke(1);
  scene.actions->CarUpgradeScoreChanged.Invoke(70);
  EXPECT_THAT(calls, ElementsAre("early", "score 70"));
}

// Listeners run in the order they were added, and forwarding is itself a listener, added in the
// first frame. "before" is added ahead of that frame and "after" behind it, so the action's own
// listeners run between the two.
TEST(GlobalActions, ForwardedSessionEventsComeAfterEarlierListenersAndBeforeLaterOnes) {
  FlowScene scene;
  scene.Build();
  std::vector<std::string> order;
  scene.game->OnGameRestarted.Add([&] { order.push_back("before"); });
  scene.actions->OnGameRestarted.Add([&] { order.push_back("action"); });
  scene.Frames(1);  // the controller forwards from its Start
  scene.game->OnGameRestarted.Add([&] { order.push_back("after"); });
  // Raised directly, so that only this event runs and not the whole reload sequence.
  scene.game->OnGameRestarted.Invoke();
  EXPECT_THAT(order, ElementsAre("before", "action", "after"));
}

// --- Event listeners --------------------------------------------------------

// An EventListener with one entry on `target`'s Poke or Take, added to the scene.
EventListener& AddListener(FlowScene& scene, Probe& target, const std::string& eventName, bool isIntEvent) {
  // Nothing is bound yet when this function returns. The listener connects its entries in the next
  // frame, so a test can still change them until then and has to run a frame before it raises the
  // action.
  EventListener& listener = scene.world.CreateGameObject("Listener").AddComponent<EventListener>();
  EventListener::Event entry;
  entry.eventName = eventName;
  entry.isIntEvent = isIntEvent;
  // Both lists get a call whatever the kind of the entry, so "Poke" or "Take" in the probe's calls
  // shows which list was used.
  entry._event.AddCall(target, "Poke");
  entry._eventInt.AddCall(target, "Take");
  listener.Events.push_back(std::move(entry));
  return listener;
}

// OnMoneyChanged is an int action, so the entry marked as plain finds no action of its kind. It
// calls neither of its methods: the number is not dropped to make the plain call fit.
TEST(EventListener, AnIntEntryGetsTheNewMoneyAndAMismatchedEntryGetsNothing) {
  FlowScene scene;
  scene.Build();
  Probe& matched = scene.world.CreateGameObject("Matched").AddComponent<Probe>();
  Probe& mismatched = scene.world.CreateGameObject("Mismatched").AddComponent<Probe>();
  AddListener(scene, matched, "OnMoneyChanged", true);
  AddListener(scene, mismatched, "OnMoneyChanged", false);
  scene.Frames(1);
  scene.game->EarnMoney(8);
  scene.game->SpendMoney(3);
  EXPECT_THAT(matched.calls, ElementsAre("Take 8", "Take 5"));
  EXPECT_THAT(mismatched.calls, IsEmpty());
}

// Both listeners call the same probe, so the default "Poke" could not tell them apart. Each gets
// Take with a fixed argument instead, and the order of the numbers is the order of the calls.
TEST(EventListener, TwoListenersOfOneActionAreCalledInTheOrderTheyBound) {
  FlowScene scene;
  scene.Build();
  Probe& probe = scene.world.CreateGameObject("Probe").AddComponent<Probe>();
  EventListener& first = AddListener(scene, probe, "OnCarCrash", false);
  EventListener& second = AddListener(scene, probe, "OnCarCrash", false);
  // Replacing the call works only because no frame has run since the listener was added, so it has
  // not bound its entry yet.
  first.Events[0]._event.calls.clear();
  first.Events[0]._event.AddCall(probe, "Take", 1);
  second.Events[0]._event.calls.clear();
  second.Events[0]._event.AddCall(probe, "Take", 2);
  scene.Frames(1);
  scene.actions->OnCarCrash.Invoke();
  EXPECT_THAT(probe.calls, ElementsAre("Take 1", "Take 2"));
}

// The first frame makes the binding, the second lets the destruction of the listener go through.
// The probe sits on an object of its own and stays alive, so the action still has a target to
// call.
TEST(EventListener, ABindingOutlivesTheListenerThatMadeIt) {
  FlowScene scene;
  scene.Build();
  Probe& probe = scene.world.CreateGameObject("Probe").AddComponent<Probe>();
  EventListener& listener = AddListener(scene, probe, "PassedCheckpoint", false);
  scene.Frames(1);
  scene.world.Destroy(listener.gameObject());
  scene.Frames(1);
  scene.actions->PassedCheckpoint.Invoke();
  EXPECT_THAT(probe.calls, ElementsAre("Poke"));
}

// A plain World is used because FlowScene::Build would add the global controller. The frame gives
// the listener its chance to bind, and the error count shows that it does not treat the missing
// controller as an error.
TEST(EventListener, WithoutAGlobalControllerItBindsNothingQuietlyAndTheToolsSaySo) {
  engine::World world;
  Probe& probe = world.CreateGameObject("Probe").AddComponent<Probe>();
  EventListener& listener = world.CreateGameObject("Listener").AddComponent<EventListener>();
  listener.Events.push_back({"OnGameLost", false, {}, {}});
  listener.Events[0]._event.AddCall(probe, "Poke");
  world.Frame(flow_test::kFrame);
  // GetEvents returns a single placeholder entry in place of the action names, so a tool that
  // lists them has something to show.
  EXPECT_THAT(listener.GetEvents(), ElementsAre(EventListener::kNoController));
  EXPECT_THAT(listener.Descriptions(), IsEmpty());
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

// All three flags start out wrong on purpose. OnMoneyChanged has to become an int entry and
// OnGameLost a plain one; "Nothing" is no action, which also counts as plain. No frame is run, so
// Refresh works without the listener having bound anything.
TEST(EventListener, RefreshSetsEachEntrysKindFromItsAction) {
  FlowScene scene;
  scene.Build();
  EventListener& listener = scene.world.CreateGameObject("Listener").AddComponent<EventListener>();
  listener.Events = {
      {"OnMoneyChanged", false, {}, {}}, {"OnGameLost", true, {}, {}}, {"Nothing", true, {}, {}}};
  listener.Refresh();
  EXPECT_TRUE(listener.Events[0].isIntEvent);
  EXPECT_FALSE(listener.Events[1].isIntEvent);
  EXPECT_FALSE(listener.Events[2].isIntEvent);
  EXPECT_EQ(listener.GetEvents(), GlobalActionController::GetActionNames());
  EXPECT_EQ(listener.Descriptions().size(), 3u);
}

}  // namespace
