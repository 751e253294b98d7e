// The arcade demo level played end to end by the walker: it collects, pays
// both gates open and stops; the save holds exactly the gates' prices; a
// relaunch finds both gates open before it has paid anything.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kOrchardGate = "6f1c2a94-3d7e-4b58-9a01-c4e2b7d83f15";
constexpr const char* kQuarryGate = "b2d94e07-8a1f-4c36-95e2-71f0a3c6d248";

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Session {
  fs::path dataDir;
  Session() {
    dataDir = fs::temp_directory_path() / ("arcade-level-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
  }
  ~Session() { fs::remove_all(dataDir); }

  // Exit code of a headless run on the arcade scene; its output lands in `output`.
  int Play(const std::string& options, std::string& output) const {
    const fs::path log = dataDir / "run.log";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quoted(DRAGRACE_BINARY) +
                                " --headless --data-dir " + Quoted(dataDir) +
                                " --scene ArcadeIdle.scene.json " + options + " >" + Quoted(log) + " 2>&1";
    const int status = std::system(command.c_str());
    output = ReadAll(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Stored(const std::string& key) const {
    const fs::path out = dataDir / "get.txt";
    std::system((Quoted(DRAGRACE_BINARY) + " --data-dir " + Quoted(dataDir) + " prefs get " + key + " >" +
                 Quoted(out) + " 2>&1")
                    .c_str());
    std::string value = ReadAll(out);
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
    return value;
  }
};

TEST(ArcadeLevel, TheWalkerOpensBothGatesAndARelaunchFindsThemOpen) {
  Session s;
  std::string output;
  ASSERT_EQ(s.Play("--bot 1 --runs 2 --frames 30000", output), 0) << output;
  EXPECT_NE(output.find("arcade walker: 2 areas unlocked"), std::string::npos) << output;
  EXPECT_EQ(s.Stored(kOrchardGate), "10") << "the save holds what was paid: the orchard's price";
  EXPECT_EQ(s.Stored(kQuarryGate), "15");

  ASSERT_EQ(s.Play("--bot 1 --runs 2 --frames 10", output), 0) << output;
  EXPECT_NE(output.find("arcade walker: 2 areas unlocked"), std::string::npos)
      << "both gates open from the first frames, nothing paid this time\n"
      << output;
  EXPECT_EQ(s.Stored(kOrchardGate), "10");
}

}  // namespace
