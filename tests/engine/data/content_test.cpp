// Content files: loading every field kind, references by path, prefab
// placement with overrides, cloning with references remapped, scene events,
// and errors that name the file, the object and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/type_registry.h"
#include "engine/data/content.h"
#include "engine/data/scene_event.h"
#include "engine/engine_types.h"
#include "game/game_types.h"

namespace {

using engine::Content;
using engine::ContentError;
using engine::GameObject;
using engine::Ref;
using engine::World;

// Loads scenes and prefabs from JSON written to a temporary folder and checks the objects that
// come out, or the error text when a file is refused. A test component with one field of each
// kind, plus two methods for events to call, carries the checks; its Reflect ties the keys in a
// file to its members. The fixture registers that component and gives each test its own world,
// folder and content service. A last test leaves the fixture and runs the real sample scenes for a
// while, looking for logged errors.
enum class Mood { Calm = 0, Angry = 1 };

// A plain value, not a component: its own Reflect lets it be read as a nested object inside a
// list. A key left out keeps the default, so an empty object gives a maxSpeed of 10.
struct Gear {
  float maxSpeed = 10.0f;
  std::vector<float> zones;
  void Reflect(engine::Reflector& r) {
    r.Field("maxSpeed", maxSpeed);
    r.Field("zones", zones);
  }
};

class Gadget final : public engine::Component {
 public:
  // The defaults of count and speed are not zero, so a field left out of a file can be told from
  // one that was zeroed.
  int count = 3;
  float speed = 1.5f;
  bool on = false;
  std::string label = "gadget";
  Mood mood = Mood::Calm;
  glm::vec3 offset{0.0f};
  engine::Color tint;
  std::vector<Gear> gears;
  Ref<GameObject> other;
  Ref<Gadget> partner;
  engine::SceneEvent onPoke;
  // Not listed in Reflect, so no key in a file sets these two; they change through Poke and
  // PokeWith and so show which object an event reached.
  int pokes = 0;
  int lastArgument = 0;

  void Poke() { ++pokes; }
  void PokeWith(int value) { lastArgument = value; }
  void Reflect(engine::Reflector& r) override {
    r.Field("count", count);
    r.Field("speed", speed);
    r.Field("on", on);
    r.Field("label", label);
    r.Field("mood", mood);
    r.Field("offset", offset);
    r.Field("tint", tint);
    r.Field("gears", gears);
    r.Field("other", other);
    r.Field("partner", partner);
    r.Field("onPoke", onPoke);
    // Registers the methods under the names that scene events use in files and in AddCall.
    r.Method("Poke", &Gadget::Poke);
    r.Method("PokeWith", &Gadget::PokeWith);
  }
};

// A content folder of its own per test.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Types().RegisterComponent<Gadget>("Gadget");
    root = std::filesystem::temp_directory_path() /
           ("dragrace-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "prefabs");
    // The world takes ownership of the service; content is a plain pointer to it and is good only
    // while the world keeps that service.
    content = &world.SetService(std::make_unique<Content>(world, root));
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
  // Gives the message of a ContentError for the caller to search. Other exceptions are not caught
  // here and end the test as a failure.
  std::string LoadError(const std::string& file) {
    try {
      content->LoadScene(file);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }

  std::filesystem::path root;
  World world;
  Content* content = nullptr;
};

}  // namespace

// The unnamed namespace is closed above and reopened below because a specialization of an engine
// template cannot be declared inside it.
template <>
struct engine::EnumNames<Mood> {
  // These are the spellings a file uses for the values, and an error lists them in this order:
  // "one of Calm, Angry".
  static constexpr std::array names{std::pair{Mood::Calm, "Calm"}, std::pair{Mood::Angry, "Angry"}};
};

namespace {

TEST_F(ContentTest, WalkthroughOfASceneWithEveryFieldKind) {
  // A file lists only what differs from the code's defaults; references name
  // objects by path from the scene's roots.
  Write("a.scene.json", R"({"objects": [
    {"name": "Rig", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
     "components": [{"type": "Gadget", "count": 7, "on": true, "label": "main", "mood": "Angry",
                     "offset": [0, 1, 0], "tint": "#FF000080",
                     "gears": [{"maxSpeed": 30, "zones": [0.5, 0.7]}, {}],
                     "other": "Rig/Wheel", "partner": "Rig/Wheel",
                     "onPoke": [{"target": "Rig/Wheel", "method": "Poke"},
                                {"target": "Rig/Wheel", "component": "Gadget", "method": "PokeWith", "argument": 4}]}],
     "children": [{"name": "Wheel", "tag": "Wheel", "components": [{"type": "Gadget"}]}]}
  ]})");
  auto roots = content->LoadScene("a.scene.json");
  ASSERT_EQ(roots.size(), 1u);
  GameObject& rig = *roots[0];
  auto* g = rig.GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->count, 7);
  EXPECT_FLOAT_EQ(g->speed, 1.5f) << "an unlisted field keeps the code's default";
  EXPECT_TRUE(g->on);
  EXPECT_EQ(g->label, "main");
  EXPECT_EQ(g->mood, Mood::Angry);
  EXPECT_EQ(g->offset, glm::vec3(0, 1, 0));
  // The last two digits of #FF000080 are the alpha: hex 80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(g->tint.a, 128.0f / 255.0f, 1e-6f);
  ASSERT_EQ(g->gears.size(), 2u);
  EXPECT_FLOAT_EQ(g->gears[0].maxSpeed, 30.0f);
  EXPECT_EQ(g->gears[0].zones, (std::vector<float>{0.5f, 0.7f}));
  EXPECT_FLOAT_EQ(g->gears[1].maxSpeed, 10.0f);
  GameObject* wheel = world.Find("Rig/Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(g->other.get(), wheel);
  // partner and other hold the same path, but the field's type decides what it yields: the Gadget
  // on the wheel here, the object itself above.
  EXPECT_EQ(g->partner.get(), wheel->GetComponent<Gadget>());
  // The file gives the scale as the single number 2, which goes to all three axes.
  EXPECT_EQ(rig.transform().localScale(), glm::vec3(2.0f));
  EXPECT_NEAR(rig.transform().forward().x, 1.0f, 1e-5f) << "90 degrees about y turns +z to +x";

  // One Invoke makes both listed calls. The first names no component and is found by its method
  // name; the second names Gadget and passes 4.
  g->onPoke.Invoke();
  EXPECT_EQ(wheel->GetComponent<Gadget>()->pokes, 1);
  EXPECT_EQ(wheel->GetComponent<Gadget>()->lastArgument, 4);
}

TEST_F(ContentTest, BrokenContentNamesFileObjectAndFieldAndBuildsNothing) {
  struct Case {
    const char* components;
    const char* expected;
  };
  // Each entry is the component list of an object named Rig, with the text expected after the file
  // and object names. Indexes count from 0, so a fault in the second gear is at gears[1]; a count
  // of 1.5 is refused, not cut down to 1.
  const Case cases[] = {
      {R"([{"type": "Gadget", "cuont": 1}])", "Gadget.cuont: no such field"},
      {R"([{"type": "Gadget", "count": "many"}])", "Gadget.count: expected a whole number"},
      {R"([{"type": "Gadget", "count": 1.5}])", "Gadget.count: expected a whole number"},
      {R"([{"type": "Gadget", "mood": "Sad"}])", "Gadget.mood: unknown value \"Sad\" (one of Calm, Angry)"},
      {R"([{"type": "Gadget", "other": "Nowhere"}])", "Gadget.other: no object at \"Nowhere\""},
      {R"([{"type": "Gadget", "gears": [{}, {"maxSpeed": true}]}])",
       "Gadget.gears[1].maxSpeed: expected a number"},
      {R"([{"type": "Gadget", "onPoke": [{"target": "Rig", "method": "Explode"}]}])",
       "Gadget.onPoke[0]: \"Rig\" has no component with a method \"Explode\""},
      {R"([{"type": "Gizmo"}])", "components[0]: unknown component type \"Gizmo\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string file = "case" + std::to_string(++n) + ".scene.json";  // files are cached once read
    Write(file, std::string(R"({"objects": [{"name": "Rig", "components": )") + c.components + "}]}");
    const std::string error = LoadError(file);
    EXPECT_NE(error.find(file + ": Rig: " + c.expected), std::string::npos)
        << c.components << "\n gave: " << error;
    // Destruction waits for the end of a frame, so one frame must pass before Find can show that
    // nothing stayed.
    world.Frame(0.016);
    EXPECT_EQ(world.Find("Rig"), nullptr) << "a broken scene leaves nothing behind";
  }
  EXPECT_NE(LoadError("missing.scene.json").find("missing.scene.json: cannot read the file"),
            std::string::npos);
  // The text breaks off inside the array, so it fails as JSON before there is any object to name.
  Write("bad.scene.json", "{\"objects\": [");
  EXPECT_NE(LoadError("bad.scene.json").find("bad.scene.json: not valid JSON"), std::string::npos);
}

TEST_F(ContentTest, FilesThatCannotBeContentAreRefusedWithTheReason) {
  std::string deep;
  // Each turn opens an object and an array, so 20000 turns nest about 40000 levels deep, far past
  // the limit of 256.
  for (int i = 0; i < 20000; ++i) deep += R"({"name": "n", "children": [)";
  deep += "{}";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  Write("deep.scene.json", R"({"objects": [)" + deep + "]}");
  Write("twice.scene.json", R"({"objects": [{"name": "Rig", "name": "Other"}]})");
  // One byte over the limit. The file holds only spaces, which is not valid JSON either, yet the
  // size is the reason expected.
  Write("huge.scene.json", std::string(engine::kMaxDataFileBytes + 1, ' '));
  // /dev/zero is a device that never runs out of bytes, and prefabs is the folder SetUp made;
  // neither is a regular file.
  const struct {
    std::string file;
    const char* expected;
  } cases[] = {
      {"/dev/zero", "cannot read the file: not a regular file"},
      {"prefabs", "cannot read the file: not a regular file"},
      {"huge.scene.json", "cannot read the file: larger than 8 MB"},
      {"deep.scene.json", "nested deeper than 256 levels"},
      {"twice.scene.json", "the key \"name\" appears twice in one object"},
  };
  for (const auto& c : cases)
    EXPECT_NE(LoadError(c.file).find(c.file + ": " + c.expected), std::string::npos) << c.file;
}

TEST_F(ContentTest, APrefabThatContainsItselfIsRefusedNamingTheChain) {
  // a places b and b places a again, so the chain in the message starts and ends with a. The self
  // prefab gives the shortest chain, its own name twice.
  Write("prefabs/a.prefab.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.prefab.json"}]})");
  Write("prefabs/b.prefab.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.prefab.json"}]})");
  Write("prefabs/self.prefab.json", R"({"name": "S", "children": [{"prefab": "prefabs/self.prefab.json"}]})");
  Write("cycle.scene.json", R"({"objects": [{"prefab": "prefabs/a.prefab.json"}]})");
  Write("self.scene.json", R"({"objects": [{"prefab": "prefabs/self.prefab.json"}]})");
  EXPECT_NE(LoadError("cycle.scene.json")
                .find("prefab: the prefab contains itself: prefabs/a.prefab.json -> prefabs/b.prefab.json -> "
                      "prefabs/a.prefab.json"),
            std::string::npos)
      << LoadError("cycle.scene.json");
  EXPECT_NE(LoadError("self.scene.json").find("prefabs/self.prefab.json -> prefabs/self.prefab.json"),
            std::string::npos);
  // The next call is meant to log an error, so echoing is turned off; the log still records it for
  // the check below.
  world.log.SetEcho(false);
  // Unlike LoadScene, which throws for such a prefab, Instantiate logs the error and returns an
  // object.
  EXPECT_NE(content->Instantiate(content->Prefab("prefabs/self.prefab.json")), nullptr)
      << "what could be built";
  EXPECT_TRUE(world.log.Contains("the prefab contains itself"));
}

TEST_F(ContentTest, PlacedPrefabTakesOverridesAndResolvesItsOwnPathsFromItsRoot) {
  Write("prefabs/car.prefab.json",
        R"({"name": "Car", "components": [{"type": "Gadget", "count": 1, "other": "Body"}],
    "children": [{"name": "Body", "components": [{"type": "Gadget", "label": "body"}]}]})");
  // In overrides, "." stands for the prefab's root and "Body" for the child at that path below it.
  // The name given at the placement replaces Car, so the instances are found as Red and Blue.
  Write("a.scene.json", R"({"objects": [
    {"name": "Finish", "components": [{"type": "Gadget"}]},
    {"prefab": "prefabs/car.prefab.json", "name": "Red", "position": [0, 0, 5],
     "overrides": {".": {"Gadget": {"count": 9, "partner": "Finish"}}, "Body": {"Gadget": {"label": "red body"}}}},
    {"prefab": "prefabs/car.prefab.json", "name": "Blue"}
  ]})");
  content->LoadScene("a.scene.json");
  auto* red = world.Find("Red")->GetComponent<Gadget>();
  auto* blue = world.Find("Blue")->GetComponent<Gadget>();
  EXPECT_EQ(red->count, 9);
  // Blue still has the prefab's own count, which shows that Red's overrides did not change the
  // shared template.
  EXPECT_EQ(blue->count, 1);
  EXPECT_EQ(red->other.get(), world.Find("Red/Body")) << "template paths start at the instance's root";
  EXPECT_EQ(blue->other.get(), world.Find("Blue/Body"));
  EXPECT_EQ(red->partner->name(), "Finish") << "override paths are the scene's";
  EXPECT_EQ(world.Find("Red/Body")->GetComponent<Gadget>()->label, "red body");
  EXPECT_EQ(world.Find("Blue/Body")->GetComponent<Gadget>()->label, "body");
  EXPECT_FLOAT_EQ(world.Find("Red")->transform().position().z, 5.0f);
}

TEST_F(ContentTest, CloneRemapsReferencesInsideTheCopyAndKeepsThoseOutside) {
  GameObject& outside = world.CreateGameObject("Outside");
  GameObject& original = world.CreateGameObject("Original");
  GameObject& child = world.CreateGameObject("Child", &original);
  auto& g = original.AddComponent<Gadget>();
  auto& childGadget = child.AddComponent<Gadget>();
  g.count = 11;
  g.gears = {Gear{42.0f, {0.1f}}};
  // other points outside the copied tree, while partner and the event's target point to the child
  // inside it; the copy must treat the two kinds differently.
  g.other = &outside;
  g.partner = &childGadget;
  g.onPoke.AddCall(childGadget, "Poke");
  original.transform().SetLocalEulerAngles({0.0f, 33.0f, 0.0f});

  GameObject* copy = content->Clone(original);
  ASSERT_NE(copy, nullptr);
  auto* c = copy->GetComponent<Gadget>();
  EXPECT_EQ(c->count, 11);
  EXPECT_FLOAT_EQ(c->gears.at(0).maxSpeed, 42.0f);
  EXPECT_EQ(c->other.get(), &outside);
  // Find may give null, so it is tested first and a missing child fails the assertion below
  // instead of crashing here.
  GameObject* copiedChild =
      copy->transform().Find("Child") ? &copy->transform().Find("Child")->gameObject() : nullptr;
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_EQ(c->partner.get(), copiedChild->GetComponent<Gadget>())
      << "an inside reference points into the copy";
  c->onPoke.Invoke();
  EXPECT_EQ(copiedChild->GetComponent<Gadget>()->pokes, 1);
  // The original child stays at 0, so the copied event calls the copied child and not the one it
  // was copied from.
  EXPECT_EQ(childGadget.pokes, 0);
  const glm::quat a = original.transform().localRotation(), b = copy->transform().localRotation();
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; its
  // absolute value is compared.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6f);
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

TEST(Samples, EverySampleSceneRunsWithoutALoggedError) {
  game::RegisterGameTypes();  // the samples show the game's toolkit components too
  const std::filesystem::path samples = engine::DefaultContentRoot() / "samples";
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    if (!entry.path().string().ends_with(".scene.json")) continue;
    ++scenes;
    // A new world for each scene, so that neither objects nor logged errors carry over to the next
    // one.
    World world;
    world.log.SetEcho(true);
    engine::ContentOf(world).LoadScene("samples/" + entry.path().filename().string());
    // 300 frames of 1/60 second make five seconds of running.
    for (int i = 0; i < 300; ++i) world.Frame(1.0 / 60.0);
    // Walks a copy of the root list, so changes to the world's own list cannot disturb the loop.
    for (GameObject* root : std::vector<GameObject*>(world.rootObjects())) world.Destroy(*root);
    // Destroy only marks the objects; this frame tears them down, so errors logged during teardown
    // are counted too.
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(world.log.ErrorCount(), 0) << entry.path().filename();
  }
  // With no scenes the loop would check nothing and the test would still pass.
  EXPECT_GT(scenes, 0) << "the samples folder was not found or is empty";
}

}  // namespace
