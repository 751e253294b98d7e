// The save under a kill at every commit: a bot session that banks a run and
// buys upgrades is killed (SIGKILL, through the save's PREFS_KILL_AT_COMMIT
// seam) at its first commit, then at its second, and so on until it finishes.
// After each kill the save must open cleanly and hold no half of an action:
// the money and the upgrade levels agree (a purchase is all or nothing), the
// car rank's level and deposit agree with the upgrades bought, and a banked
// run's money is not also still waiting to be banked.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kStartMoney = 5000;
constexpr int kMaxCommits = 1000;  // far above a session's; stops a runaway loop
constexpr int kParallelKills = 4;

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Json ReadJson(const fs::path& p) {
  return Json::parse(ReadAll(p), nullptr, true, true);
}

// The wait status of a shell command run with `environment` (the shell execs it, so a kill shows as a
// signal).
int Shell(const std::string& command, const std::string& environment = "") {
  return std::system(
      ("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment + " exec " + command).c_str());
}

std::string Binary() {
  return Quoted(DRAGRACE_BINARY);
}

// The save as `prefs list` prints it: key -> value text.
std::map<std::string, std::string> ListSave(const fs::path& dataDir, int& exitCode) {
  const fs::path listing = dataDir / "list.txt";
  exitCode = WEXITSTATUS(
      Shell(Binary() + " --data-dir " + Quoted(dataDir) + " prefs list >" + Quoted(listing) + " 2>&1"));
  std::map<std::string, std::string> save;
  std::istringstream lines(ReadAll(listing));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != std::string::npos && b != std::string::npos) save[line.substr(0, a)] = line.substr(b + 1);
  }
  return save;
}

int IntOf(const std::map<std::string, std::string>& save, const std::string& key) {
  const auto it = save.find(key);
  return it == save.end() ? 0 : std::stoi(it->second);
}

struct Upgrade {
  std::string guid;
  std::vector<int> prices;  // prices[i]: level i -> i + 1
};

struct Economy {
  std::vector<Upgrade> upgrades;
  std::string rankGuid;
  std::vector<int> rankPrices;  // upgrades bought per car-rank level
};

Economy ReadEconomy() {
  const fs::path content = DRAGRACE_SOURCE_CONTENT_DIR;
  Economy economy;
  const Json params =
      ReadJson(content / "prefabs/progression/incremental_parameters.prefab.json")["components"][0];
  for (const char* name : {"gear", "extraction", "income"})
    economy.upgrades.push_back({params[name]["guid"], params[name]["prices"].get<std::vector<int>>()});
  const Json race = ReadJson(content / "scenes/Race.scene.json");
  for (const Json& object : race["objects"])
    if (object.value("name", "") == "Ranks") {
      const Json& car = object["components"][0]["ranks"][0];
      economy.rankGuid = car["guid"];
      economy.rankPrices = car["levelPrices"].get<std::vector<int>>();
    }
  return economy;
}

class SaveCrashConsistency : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("save_crash_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "start");
    ASSERT_EQ(Shell(Binary() + " --data-dir " + Quoted(root / "start") + " prefs set main_money int " +
                    std::to_string(kStartMoney) + " >/dev/null 2>&1"),
              0);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A copy of the starting save, played by the bot; killed at commit `killAt` when that is above 0.
  int Session(const fs::path& dataDir, int killAt) {
    fs::copy(root / "start", dataDir, fs::copy_options::recursive);
    const std::string kill = killAt > 0 ? "PREFS_KILL_AT_COMMIT=" + std::to_string(killAt) : "";
    return Shell(Binary() + " --headless --bot 1 --buy cheapest --runs 1 --seed 3 --data-dir " +
                     Quoted(dataDir) + " --report " + Quoted(dataDir / "report.jsonl") + " >" +
                     Quoted(dataDir / "output.txt") + " 2>&1",
                 kill);
  }

  fs::path root;
};

TEST_F(SaveCrashConsistency, AKillAtAnyCommitLeavesEveryActionWholeOrNotAtAll) {
  const Economy economy = ReadEconomy();
  ASSERT_EQ(economy.upgrades.size(), 3u);
  ASSERT_FALSE(economy.rankPrices.empty());

  // The uninterrupted session: what each run earned, so the money a save may hold is known.
  ASSERT_EQ(Session(root / "whole", 0), 0) << ReadAll(root / "whole" / "output.txt");
  std::vector<int> runMoney;
  std::istringstream reports(ReadAll(root / "whole" / "report.jsonl"));
  for (std::string line; std::getline(reports, line);) runMoney.push_back(Json::parse(line)["level_money"]);
  ASSERT_EQ(runMoney.size(), 1u);
  // banked[k]: the money after k runs are banked, before anything is spent.
  std::vector<int> banked{kStartMoney};
  for (int money : runMoney) banked.push_back(banked.back() + money);

  int kills = 0, purchasesSeen = 0;
  bool finished = false;
  for (int first = 1; !finished && first < kMaxCommits; first += kParallelKills) {
    std::vector<std::future<int>> sessions;
    for (int n = first; n < first + kParallelKills; ++n)
      sessions.push_back(
          std::async(std::launch::async, [this, n] { return Session(root / std::to_string(n), n); }));
    for (int i = 0; i < kParallelKills; ++i) {
      const int n = first + i;
      const int status = sessions[static_cast<std::size_t>(i)].get();
      const fs::path dir = root / std::to_string(n);
      if (finished || !WIFSIGNALED(status)) {  // the session made fewer commits than n
        finished = true;
        continue;
      }
      ASSERT_EQ(WTERMSIG(status), SIGKILL) << "commit " << n << ": " << ReadAll(dir / "output.txt");
      ++kills;
      int listed = 0;
      const auto save = ListSave(dir, listed);
      ASSERT_EQ(listed, 0) << "commit " << n << ": the save does not open: " << ReadAll(dir / "list.txt");
      for (const fs::directory_entry& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos)
            << "commit " << n << ": the save was found damaged";

      int spent = 0, bought = 0;
      for (const Upgrade& u : economy.upgrades) {
        const int level = IntOf(save, u.guid + "_level");
        bought += level;
        spent += std::accumulate(u.prices.begin(), u.prices.begin() + level, 0);
      }
      purchasesSeen = std::max(purchasesSeen, bought);
      const int money = IntOf(save, "main_money");
      const auto k = std::find(banked.begin(), banked.end(), money + spent);
      EXPECT_NE(k, banked.end()) << "commit " << n << ": money " << money << " and upgrades worth " << spent
                                 << " do not add up to any banked total";
      if (k != banked.end()) {
        const std::size_t nextRun = static_cast<std::size_t>(k - banked.begin());
        const int waiting = IntOf(save, "unbanked_money");
        const int nextRunMoney = nextRun < runMoney.size() ? runMoney[nextRun] : 0;
        EXPECT_LE(waiting, nextRunMoney) << "commit " << n << ": banked money is still waiting to be banked";
      }

      const int rankLevel = IntOf(save, economy.rankGuid + "_level");
      const int deposit = IntOf(save, economy.rankGuid + "_deposit_money");
      const int deposited =
          std::accumulate(economy.rankPrices.begin(), economy.rankPrices.begin() + rankLevel, 0) + deposit;
      EXPECT_EQ(deposited, bought) << "commit " << n << ": car rank " << rankLevel << " with deposit "
                                   << deposit << " after " << bought << " upgrades";
    }
  }
  EXPECT_TRUE(finished) << "the session never finished";
  EXPECT_GT(kills, 10);
  EXPECT_GT(purchasesSeen, 5) << "the kills never reached the purchases";
}

}  // namespace
