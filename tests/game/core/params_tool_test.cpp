// The parameter tool: exporting the Race scene's tunables as JSON and
// importing an edited set back into the scene file, all or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/content.h"
#include "game/core/params_tool.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A content folder of its own for each test, with a scene the test writes.
class ParamsTool : public ::testing::Test {
 protected:
  // The folder name comes from the test's name, so tests of this fixture don't share files. It is
  // wiped here as well as in TearDown, because a run that crashed would have skipped TearDown and
  // left its scene behind.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _root = fs::temp_directory_path() / (std::string("params_tool_") + info->name());
    fs::remove_all(_root);
    // An ofstream creates files but not folders, so this has to exist before WriteScene is called.
    fs::create_directories(_root / "scenes");
  }
  void TearDown() override { fs::remove_all(_root); }

  fs::path ScenePath() const { return _root / game::kParamsSceneFile; }
  void WriteScene(const std::string& text) const { Write(ScenePath(), text); }
  std::string SceneText() const { return Read(ScenePath()); }
  // Each call overwrites the same input.json, so the returned path is good only until the next
  // WriteInput. Pass it to Run first.
  fs::path WriteInput(const std::string& text) const {
    const fs::path path = _root / "input.json";
    Write(path, text);
    return path;
  }
  // Returns the tool's exit code: the tests expect 0 for success, 1 when the scene or the output
  // fails, and 2 for a bad input file or bad usage. Both streams are emptied first, so `out` and
  // `err` hold the text of the latest call alone; parse what you need before running again.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return game::RunParamsTool(args, _root, out, err);
  }

  static void Write(const fs::path& path, const std::string& text) {
    // Binary mode keeps newlines as written, which the byte-for-byte scene comparisons rely on.
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool opens the file.
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that can't be opened reads as an empty string rather than failing, so a missing file
  // shows up as a mismatch in the caller's comparison.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::ostringstream out;
  std::ostringstream err;
  fs::path _root;
};

// Hand-written on purpose: comments, a mix of one-line and multi-line layout and other components,
// all of which an import must leave exactly as they are.
constexpr const char* kScene = R"({
  // the race
  "objects": [
    {"name": "Game", "components": [
      {"type": "GameController", "autoSave": true},
      {"type": "RemoteParameters",
       "raceStartDelay": 4,
       "carStartOffset": 12.5}
    ]},
    {"name": "Car", "tag": "Player",  "position": [0, 0, 0]}
  ]
}
)";

// The walkthrough checks each of these names together with a size of nine, which proves the export
// holds exactly this set. A new tunable has to be added here and in the size checks.
constexpr const char* kNineKeys[] = {"touchSwitchersEnabled", "repeat_level_start", "is_stats_enabled",
                                     "afterLaunchInputDelay", "raceStartDelay",     "meterToMileFactor",
                                     "newLevelSpawnOffset",   "carStartOffset",     "gameLostDelay"};

TEST_F(ParamsTool, WalkthroughOfExportingEditingAndImportingOneParameter) {
  // Export shows the scene's values and the code defaults for the rest.
  WriteScene(kScene);
  ASSERT_EQ(Run({"export"}), 0) << err.str();
  Json exported = Json::parse(out.str());
  ASSERT_EQ(exported.size(), 9u);
  for (const char* key : kNineKeys) EXPECT_TRUE(exported.contains(key)) << key;
  EXPECT_EQ(exported["raceStartDelay"], 4);
  EXPECT_EQ(exported["carStartOffset"], 12.5);
  EXPECT_EQ(exported["gameLostDelay"], 1.0) << "a key the scene leaves out shows the code default";
  EXPECT_EQ(exported["repeat_level_start"], -1);

  // The designer changes one number and imports it: only that value changes in the scene file.
  const fs::path input = WriteInput(R"({"raceStartDelay": 5})");
  ASSERT_EQ(Run({"import", input.string()}), 0) << err.str();
  std::string expected = kScene;
  // The 19 characters replaced are the quoted key (16), the colon, the space and the single digit.
  // The comma after them stays, so the expected text differs from kScene in one character.
  expected.replace(expected.find("\"raceStartDelay\": 4"), 19, "\"raceStartDelay\": 5");
  EXPECT_EQ(SceneText(), expected);

  ASSERT_EQ(Run({"export"}), 0);
  EXPECT_EQ(Json::parse(out.str())["raceStartDelay"], 5);
}

// The entry in kScene puts each parameter on its own line, so added keys are expected on new lines
// with the same seven-space indent, before the closing brace.
TEST_F(ParamsTool, ImportAddsKeysTheSceneLeftOutInTheEntrysOwnLayoutAndKeepsEverythingElse) {
  WriteScene(kScene);
  const fs::path input =
      WriteInput(R"({"// note": "tuned for the demo", "gameLostDelay": 0.1, "carStartOffset": 8,
                                        "is_stats_enabled": true})");
  ASSERT_EQ(Run({"import", input.string()}), 0) << err.str();
  std::string expected = kScene;
  // The 22 characters are the key, the colon, the space and "12.5". The input's 8 is expected back
  // as 8.0 because this parameter is a float.
  expected.replace(expected.find("\"carStartOffset\": 12.5"), 22,
                   "\"carStartOffset\": 8.0,\n"
                   "       \"gameLostDelay\": 0.1,\n"
                   "       \"is_stats_enabled\": true");
  EXPECT_EQ(SceneText(), expected) << "a comment key of the input is not a parameter and is not written";

  ASSERT_EQ(Run({"export"}), 0);
  const Json exported = Json::parse(out.str());
  // A float 0.1 widened to double would print as 0.10000000149011612 and fail this comparison with
  // the double 0.1.
  EXPECT_EQ(exported["gameLostDelay"], 0.1) << "floats come out in their shortest form";
  EXPECT_EQ(exported["carStartOffset"], 8.0);
  EXPECT_EQ(exported["is_stats_enabled"], true);
  EXPECT_EQ(exported["raceStartDelay"], 4);
}

// Counterpart of the multi-line case: an entry written on one line gets its new key on that same
// line, after a comma.
TEST_F(ParamsTool, ImportIntoAnEntryWithNoParametersYetWritesThemOnItsLine) {
  WriteScene(R"({"objects": [{"name": "Game", "components": [{"type": "RemoteParameters"}]}]})");
  const fs::path input = WriteInput(R"({"raceStartDelay": 5.0})");
  ASSERT_EQ(Run({"import", input.string()}), 0) << err.str();
  EXPECT_EQ(
      SceneText(),
      R"({"objects": [{"name": "Game", "components": [{"type": "RemoteParameters", "raceStartDelay": 5}]}]})")
      << "a whole number given for an integer parameter is written as an integer";
}

TEST_F(ParamsTool, ImportRefusesUnknownKeysAndWrongTypesNamingThemAndLeavesTheSceneUntouched) {
  struct Case {
    const char* input;
    const char* named;  // what the message must name
  };
  // The first row pairs a valid edit with a misspelled key, so writing the good half would be
  // caught. 2.5 isn't whole and 5000000000 is beyond a 32-bit int's 2147483647. Booleans and
  // numbers don't stand in for each other in either direction. The "type" row names the entry's
  // own tag, which is no tunable. The last row needs a check during parsing, since a plain
  // nlohmann parse keeps only one of two equal keys.
  const Case cases[] = {
      {R"({"raceStartDelay": 5, "raceStartDelayy": 4})", "raceStartDelayy"},
      {R"({"raceStartDelay": "five"})", "raceStartDelay"},
      {R"({"raceStartDelay": 2.5})", "raceStartDelay"},
      {R"({"raceStartDelay": 5000000000})", "raceStartDelay"},
      {R"({"is_stats_enabled": 1})", "is_stats_enabled"},
      {R"({"gameLostDelay": true})", "gameLostDelay"},
      {R"({"carStartOffset": null})", "carStartOffset"},
      {R"({"type": "RemoteParameters"})", "type"},
      {R"({"meterToMileFactor": 0})", "meterToMileFactor: must be above 0"},
      {R"({"meterToMileFactor": -1.5})", "meterToMileFactor: must be above 0"},
      {R"({"raceStartDelay": -1})", "raceStartDelay: must be 0 .. 60 seconds"},
      {R"({"gameLostDelay": -0.5})", "gameLostDelay: must be 0 .. 60 seconds"},
      {R"({"raceStartDelay": 4, "raceStartDelay": 5})", "the key \"raceStartDelay\" appears twice"},
  };
  // Written once, outside the loop: every case must leave this text intact for the next one.
  WriteScene(kScene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const fs::path input = WriteInput(c.input);
    EXPECT_EQ(Run({"import", input.string()}), 2);
    EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
    EXPECT_EQ(SceneText(), kScene);
  }
  // A refused import must not leave a temporary file beside the scene either.
  EXPECT_FALSE(fs::exists(ScenePath().string() + ".tmp"));
}

TEST_F(ParamsTool, BadInputFilesAndUsageAreRefusedWithExitTwo) {
  WriteScene(kScene);
  EXPECT_EQ(Run({"import", (_root / "missing.json").string()}), 2);
  EXPECT_EQ(Run({"import", WriteInput("[1, 2]").string()}), 2);
  EXPECT_EQ(Run({"import", WriteInput("{\"raceStartDelay\": ").string()}), 2);
  // The named files don't exist; the argument count or the command word alone has to bring up the
  // usage text.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"import"}, {"export", "a.json", "b.json"}, {"import", "a.json", "b.json"}, {"list"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err.str().find("usage: dragrace params"), std::string::npos);
  }
  EXPECT_EQ(SceneText(), kScene);
}

// The input is valid here and the fault lies in the scene, so the exit code is 1, where the same
// repeat in an input file gives 2.
TEST_F(ParamsTool, ASceneThatRepeatsAKeyIsRefusedRatherThanEditedInOneCopy) {
  const std::string twice = R"({"objects": [{"name": "Game", "components": [
    {"type": "RemoteParameters", "raceStartDelay": 4, "raceStartDelay": 6}]}]})";
  WriteScene(twice);
  EXPECT_EQ(Run({"import", WriteInput(R"({"raceStartDelay": 5})").string()}), 1);
  EXPECT_NE(err.str().find("the key \"raceStartDelay\" appears twice"), std::string::npos) << err.str();
  EXPECT_EQ(SceneText(), twice);
}

TEST_F(ParamsTool, ExportToADashOrADeviceWritesThroughAndAFullOneFails) {
  WriteScene(kScene);
  ASSERT_EQ(Run({"export", "-"}), 0) << err.str();
  EXPECT_EQ(Json::parse(out.str())["raceStartDelay"], 4);
  EXPECT_FALSE(fs::exists("-")) << "a dash means standard output, not a file";
  EXPECT_EQ(Run({"export", "/dev/null"}), 0) << err.str();
  EXPECT_TRUE(fs::is_character_file("/dev/null")) << "a device is written, never replaced";
  // On Linux this device opens normally and fails each write with "no space left", so the tool
  // reports it only if it checks the result of writing, not just of opening.
  EXPECT_EQ(Run({"export", "/dev/full"}), 1);
  EXPECT_NE(err.str().find("cannot write /dev/full"), std::string::npos) << err.str();
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // Reading this device to its end would not finish, so the input has to be turned down by its
  // file type before it is read.
  EXPECT_EQ(Run({"import", "/dev/zero"}), 2);
  EXPECT_NE(err.str().find("not a regular file"), std::string::npos) << err.str();
}

TEST_F(ParamsTool, AMissingSceneOrOneWithoutRemoteParametersFailsWithExitOne) {
  // No scene has been written yet: SetUp makes only the folders.
  EXPECT_EQ(Run({"export"}), 1);
  WriteScene(R"({"objects": [{"name": "Game", "components": [{"type": "GameController"}]}]})");
  EXPECT_EQ(Run({"export"}), 1);
  EXPECT_NE(err.str().find("no RemoteParameters"), std::string::npos);
  EXPECT_EQ(Run({"import", WriteInput(R"({"raceStartDelay": 5})").string()}), 1);
  WriteScene(R"({"objects": [{"components": [{"type": "RemoteParameters", "raceStartDelay": "x"}]}]})");
  EXPECT_EQ(Run({"export"}), 1) << "a scene value of the wrong type is not exported as if it were valid";
}

TEST_F(ParamsTool, ExportFindsTheEntryInAChildObjectAndWritesAFile) {
  // The entry sits under "children", so a search of the top-level objects alone would miss it.
  WriteScene(R"({"objects": [{"name": "Root", "children": [
                   {"name": "Tuning", "components": [{"type": "RemoteParameters", "gameLostDelay": 2}]}]}]})");
  const fs::path file = _root / "out.json";
  ASSERT_EQ(Run({"export", file.string()}), 0) << err.str();
  const Json exported = Json::parse(Read(file));
  EXPECT_EQ(exported.size(), 9u);
  EXPECT_EQ(exported["gameLostDelay"], 2.0);
}

TEST_F(ParamsTool, TheGamesRaceSceneExportsTheNineKeysAndTakesAnImport) {
  const fs::path shipped = engine::DefaultContentRoot() / game::kParamsSceneFile;
  ASSERT_TRUE(fs::exists(shipped));
  // The import works on a copy in the test's folder, so the game's own scene file is only read.
  WriteScene(Read(shipped));
  ASSERT_EQ(Run({"export"}), 0) << err.str();
  EXPECT_EQ(Json::parse(out.str()).size(), 9u);

  ASSERT_EQ(Run({"import", WriteInput(R"({"raceStartDelay": 5})").string()}), 0) << err.str();
  // The last argument makes the parser skip comments, which scene files may contain. Comparing
  // parsed documents ignores layout and comments; the walkthrough covers those byte for byte.
  Json before = Json::parse(Read(shipped), nullptr, true, true);
  Json after = Json::parse(SceneText(), nullptr, true, true);
  // Removes raceStartDelay from the scene and returns it, or null if it was absent, so that the
  // rest of both documents can be compared whole. It visits top-level objects only: an entry moved
  // into a child would give null and fail the check against 5.
  auto takeDelay = [](Json& scene) {
    Json delay;
    for (Json& object : scene["objects"]) {
      if (!object.contains("components")) continue;
      for (Json& component : object["components"])
        if (component["type"] == "RemoteParameters") {
          delay = component.value("raceStartDelay", Json());
          component.erase("raceStartDelay");
        }
    }
    return delay;
  };
  takeDelay(before);
  EXPECT_EQ(takeDelay(after), 5);
  EXPECT_EQ(before, after) << "nothing but raceStartDelay changed";
}

}  // namespace
