// The content lint: keys that repeat the code's default (compared as the loader
// reads them) and keys that name no field, with the file and the key's place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/type_registry.h"
#include "engine/data/codecs.h"
#include "engine/data/content_lint.h"

namespace {

using engine::LintFinding;

// Runs the content lint over small files in a temporary folder and checks what it reports. A probe
// component, registered by name so that files can refer to it, supplies the defaults to compare
// with. One test reads the findings directly; the other goes through the command-line entry point
// and checks exit codes and printed text.
struct LintProbe : engine::Component {
  float speed = 0.5f;
  engine::Color tint;
  std::string label = "Cube";
  void Reflect(engine::Reflector& r) override {
    r.Field("speed", speed);
    r.Field("tint", tint);
    r.Field("label", label);
  }
};

class ContentLint : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Types().RegisterComponent<LintProbe>("LintProbe");
    // The test's name is part of the path, so the tests of this fixture do not share files.
    root = std::filesystem::temp_directory_path() /
           ("dragrace-lint-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "prefabs");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // lint reads it. It creates no folders: prefabs exists because SetUp made it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
  // Hands back the exit code and, if asked, the normal output; text sent to the error stream is
  // dropped.
  int Run(std::vector<std::string> args, std::string* out = nullptr) {
    std::ostringstream o, e;
    const int code = engine::RunContentTool(args, root, o, e);
    if (out) *out = o.str();
    return code;
  }
  std::filesystem::path root;
};

TEST_F(ContentLint, ReportsDefaultsAsTheLoaderReadsThemAndKeysThatNameNoField) {
  // 0.50 equals the default 0.5f and #FFFFFF the default tint, so both are findings; the key that
  // starts with // is not reported.
  Write("race.scene.json", R"({"objects": [{"name": "Car", "components": [
      {"type": "LintProbe", "//speed": "a designer's note", "speed": 0.50, "tint": "#FFFFFF", "label": "Wheel", "colour": 1}],
      "children": [{"name": "Wheel", "components": [{"type": "LintProbe", "label": "Cube", "speed": 0.25}]}]}]})");
  Write("prefabs/plain.prefab.json",
        R"({"name": "Plain", "components": [{"type": "LintProbe", "tint": [1, 0, 0]}]})");
  std::vector<std::string> seen;
  for (const LintFinding& f : engine::LintContent(root))
    seen.push_back(std::string(f.kind == LintFinding::Kind::Default ? "default " : "unknown ") + f.file +
                   " " + f.pointer + " " + f.object + " " + f.type + "." + f.key);
  // The order counts too: colour is written last in its component but reported ahead of the two
  // defaults. The prefab gives no finding, as its red tint differs from the default.
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "unknown race.scene.json /objects/0/components/0/colour Car LintProbe.colour",
                "default race.scene.json /objects/0/components/0/speed Car LintProbe.speed",
                "default race.scene.json /objects/0/components/0/tint Car LintProbe.tint",
                "default race.scene.json /objects/0/children/0/components/0/label Wheel LintProbe.label",
            }));
}

TEST_F(ContentLint, FailsOnKeysThatNameNoFieldAndOnDefaultsOnlyWhenAsked) {
  Write("a.prefab.json", R"({"name": "A", "components": [{"type": "LintProbe", "label": "Cube"}]})");
  std::string out;
  EXPECT_EQ(Run({"lint"}, &out), 0);
  EXPECT_NE(out.find("a.prefab.json: LintProbe of \"A\": \"label\" repeats the code's default"),
            std::string::npos)
      << out;
  EXPECT_EQ(Run({"lint", "--fail-on-defaults"}), 1);
  EXPECT_EQ(Run({"lint", "--json"}, &out), 0);
  EXPECT_EQ(out, "{\"file\":\"a.prefab.json\",\"kind\":\"default\",\"pointer\":\"/components/0/label\"}\n");
  Write("b.prefab.json", R"({"name": "B", "components": [{"type": "LintProbe", "lable": "Wheel"}]})");
  EXPECT_EQ(Run({"lint"}), 1);
  // Exit code 2 marks a command or option the tool does not know, apart from the 1 for findings.
  EXPECT_EQ(Run({"tidy"}), 2);
  EXPECT_EQ(Run({"lint", "--strict"}), 2);
}

}  // namespace
