#include "game/services/balance_simulator.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/app/command_line.h"
#include "engine/core/app_settings.h"
#include "engine/core/random.h"
#include "engine/data/content.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_system.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/services/balance_plots.h"

namespace game {

const std::vector<std::string> kSimulationColumns = {
    "player", "skill", "run",    "level",    "distance_ft", "money",         "level_money",
    "gear",   "throw", "income", "car_at_s", "driver_at_s", "finished_at_s", "game_seconds"};

std::uint64_t CareerSeed(std::uint64_t seed, int player) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(player + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

constexpr const char* kScene = "scenes/Race.scene.json";
constexpr int kUpgrades = 3;  // gear, throw (the driver's extraction speed), income: the columns' order
constexpr int kBins = 2048;   // histogram bins per run and measure: the statistics' memory is fixed

float Skill(const SimulationSettings& s, int player) {
  engine::Random random(CareerSeed(s.seed, player) ^ 0x5EEDull);
  return random.Range(s.skillMin, s.skillMax);
}

// The content every career reads, parsed and loaded once in the simulation's own process before the
// workers start: they inherit it (and the sounds the scene synthesizes), so a career only builds its objects.
struct SharedContent {
  explicit SharedContent(const std::filesystem::path& contentDir) {
    world.log.SetEcho(false);
    content = &world.SetService(std::make_unique<engine::Content>(world, contentDir));
    content->LoadScene(kScene);  // throws ContentError: nothing would play
    world.Frame(1.0 / 60.0);     // the Starts: the music and sounds are made on first use
  }
  engine::World world;
  engine::Content* content = nullptr;
};

// One career: a fresh world and in-memory save, the autopilot through every run; a CSV row per run. The
// autopilot keeps its own pauses before a start and a restart, so that a career plays exactly the runs
// `dragrace --headless --bot SKILL --seed CareerSeed(...)` plays.
bool PlayCareer(const SimulationSettings& s, const SharedContent& shared, int player, std::ostream& csv) {
  engine::World world(CareerSeed(s.seed, player));
  world.log.SetEcho(false);  // thousands of worlds: their start-up lines would bury the result
  world.SetService(std::make_unique<engine::Content>(world, s.contentDir)).ShareParsedFiles(*shared.content);
  engine::ContentOf(world).LoadScene(kScene);
  // Nothing is drawn, so nothing is laid out for show either: touches lay the canvases out for themselves,
  // and no game rule reads a placed rectangle.
  engine::Renderer& renderer = engine::RendererOf(world);
  renderer.cullWithoutListeners = false;
  renderer.neverDrawn = true;
  world.RemoveSystem(engine::CanvasSystemOf(world));
  world.time.SetTimeScale(s.timeScale);
  const float skill = Skill(s, player);
  auto& pilot = world.CreateGameObject("Autopilot").AddComponent<Autopilot>();
  pilot.successRate = skill;
  pilot.maxRuns = s.runs;
  pilot.buy = s.buy;
  pilot.onReport = [&](const RunReport& run) {
    auto* upgrades = IncrementalParameterController::Instance(world);
    const auto level = [&](const IncrementalParameterController::Parameter& p) {
      return upgrades ? p.Level() : 0;
    };
    const auto at = [&run](const char* stage) {
      const auto it = run.stage_times.find(stage);
      return it == run.stage_times.end() ? 0.0f : it->second;
    };
    csv << player << ',' << skill << ',' << run.run << ',' << run.level_end + 1 << ',' << run.distance_ft
        << ',' << run.money << ',' << run.level_money << ',' << level(upgrades->gear) << ','
        << level(upgrades->extraction) << ',' << level(upgrades->income) << ',' << at("Car") << ','
        << at("Driver") << ',' << at("Finished") << ',' << run.game_seconds << '\n';
  };
  while (!engine::AppSettingsOf(world).quitRequested) world.Frame(1.0 / 60.0);
  if (engine::AppSettingsOf(world).exitCode == 0 && pilot.finishedRuns() == s.runs) return true;
  // The one line worth reading among a career's log: why it stopped.
  for (auto it = world.log.Entries().rbegin(); it != world.log.Entries().rend(); ++it)
    if (it->level == engine::LogLevel::Error) {
      std::cerr << "dragrace simulate: player " << player << ": " << it->tag << ": " << it->message << "\n";
      break;
    }
  return false;
}

// The next career to play, shared by the worker processes: each takes one when it is free, so the
// long careers spread over the workers and none sits idle at the end while another works through its
// share. A worker that fails moves it past the last career, which stops the others.
struct CareerQueue {
  std::atomic<int> next{0};
};
static_assert(std::atomic<int>::is_always_lock_free, "the queue is shared between processes");

// Careers from the queue until it is empty, rows to `file`, in the order played (rising players).
bool PlayCareers(const SimulationSettings& s, const SharedContent& shared, CareerQueue& queue,
                 const std::filesystem::path& file) {
  std::ofstream csv(file, std::ios::trunc);
  csv << std::setprecision(9);  // a float's every digit: the skill plays the career again with --bot
  for (int player; (player = queue.next.fetch_add(1)) < s.players;)
    if (!PlayCareer(s, shared, player, csv)) {
      queue.next = s.players;
      return false;
    }
  return static_cast<bool>(csv.flush());
}

// The workers' files into `csv` in the players' order, a career at a time: each file holds whole careers
// in rising order, so the result is the same however the careers fell to the workers.
void MergeCareers(const std::vector<std::filesystem::path>& parts, std::ostream& csv) {
  struct Part {
    std::ifstream in;
    std::string line;
    int player = 0;
    bool Advance() {
      if (!std::getline(in, line)) return false;
      player = std::atoi(line.c_str());
      return true;
    }
  };
  std::vector<std::unique_ptr<Part>> open;
  for (const auto& path : parts) {
    auto part = std::make_unique<Part>();
    part->in.open(path, std::ios::binary);
    if (part->Advance()) open.push_back(std::move(part));
  }
  while (!open.empty()) {
    const auto first = std::min_element(open.begin(), open.end(),
                                        [](const auto& a, const auto& b) { return a->player < b->player; });
    Part& part = **first;
    const int player = part.player;
    bool more = true;
    while (more && part.player == player) {
      csv << part.line << '\n';
      more = part.Advance();
    }
    if (!more) open.erase(first);
  }
}

// --- Statistics, from runs.csv in two passes -----------------------------

struct Row {
  int player = 0, run = 0, level = 0;
  float distance = 0, money = 0, gameSeconds = 0;
  std::array<int, kUpgrades> upgrades{};
};

bool ParseRow(const std::string& line, Row& row) {
  std::vector<double> v;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) v.push_back(std::atof(cell.c_str()));
  if (v.size() != kSimulationColumns.size()) return false;
  row.player = static_cast<int>(v[0]);
  row.run = static_cast<int>(v[2]);
  row.level = static_cast<int>(v[3]);
  row.distance = static_cast<float>(v[4]);
  row.money = static_cast<float>(v[5]);
  for (int u = 0; u < kUpgrades; ++u) row.upgrades[u] = static_cast<int>(v[7 + u]);
  row.gameSeconds = static_cast<float>(v[13]);
  return true;
}

template <typename F>
bool ForEachRow(const std::filesystem::path& csv, F&& f) {
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);  // header
  Row row;
  while (std::getline(in, line))
    if (ParseRow(line, row)) f(row);
  return !in.bad();
}

// Values in fixed bins over [0, max]: percentiles at a bin's precision, in fixed memory.
struct Histogram {
  float max = 1.0f;
  std::vector<std::uint32_t> bins = std::vector<std::uint32_t>(kBins, 0);
  std::uint32_t count = 0;
  void Add(float v) {
    const int i = std::clamp(static_cast<int>(v / max * (kBins - 1) + 0.5f), 0, kBins - 1);
    ++bins[i];
    ++count;
  }
  float Percentile(float q) const {
    const double want = q * count;
    double seen = 0;
    for (int i = 0; i < kBins; ++i)
      if ((seen += bins[i]) >= want && bins[i] > 0) return static_cast<float>(i) / (kBins - 1) * max;
    return max;
  }
};

struct PerRun {
  Histogram distance, money, level;
};

// Runs needed, per upgrade and level: the run after which a player first held it (runs + 1: never).
struct UpgradeRuns {
  int maxLevel = 0;
  std::vector<std::vector<std::uint32_t>> byLevel;  // [level][run]
};

struct Stats {
  std::vector<PerRun> runs;
  std::array<UpgradeRuns, kUpgrades> upgrades;
  std::vector<std::uint32_t>
      firstPurchase;                // [run]: players whose first purchase came after it; [runs + 1]: never
  double firstPurchaseSeconds = 0;  // summed over the players who bought
  int players = 0;
};

Stats Gather(const std::filesystem::path& csv, int runs) {
  Stats st;
  st.runs.resize(runs + 1);
  float maxDistance = 1, maxMoney = 1, maxLevel = 1;
  ForEachRow(csv, [&](const Row& r) {
    maxDistance = std::max(maxDistance, r.distance);
    maxMoney = std::max(maxMoney, r.money);
    maxLevel = std::max(maxLevel, static_cast<float>(r.level));
    for (int u = 0; u < kUpgrades; ++u)
      st.upgrades[u].maxLevel = std::max(st.upgrades[u].maxLevel, r.upgrades[u]);
  });
  for (PerRun& p : st.runs) p.distance.max = maxDistance, p.money.max = maxMoney, p.level.max = maxLevel;
  for (UpgradeRuns& u : st.upgrades)
    u.byLevel.assign(u.maxLevel + 1, std::vector<std::uint32_t>(runs + 2, 0));
  st.firstPurchase.assign(runs + 2, 0);
  int player = -1;
  std::array<int, kUpgrades> held{};
  bool bought = false;
  double seconds = 0;
  const auto endCareer = [&] {
    if (player >= 0 && !bought) ++st.firstPurchase[runs + 1];
  };
  ForEachRow(csv, [&](const Row& r) {
    if (r.player != player) {
      endCareer();
      player = r.player, held = {}, bought = false, seconds = 0;
      ++st.players;
    }
    seconds += r.gameSeconds;
    if (r.run >= 1 && r.run <= runs) {
      st.runs[r.run].distance.Add(r.distance);
      st.runs[r.run].money.Add(r.money);
      st.runs[r.run].level.Add(static_cast<float>(r.level));
    }
    for (int u = 0; u < kUpgrades; ++u)
      for (; held[u] < r.upgrades[u]; ++held[u])
        ++st.upgrades[u].byLevel[held[u] + 1][std::clamp(r.run, 0, runs)];
    if (!bought && r.upgrades != std::array<int, kUpgrades>{}) {
      bought = true;
      ++st.firstPurchase[std::clamp(r.run, 0, runs)];
      st.firstPurchaseSeconds += seconds;
    }
  });
  endCareer();
  return st;
}

// The q-percentile run of a [run] count list over `players`; runs + 1 when that many never got there.
int PercentileRun(const std::vector<std::uint32_t>& byRun, int players, float q) {
  double seen = 0;
  for (std::size_t run = 0; run < byRun.size(); ++run)
    if ((seen += byRun[run]) >= q * players && seen > 0) return static_cast<int>(run);
  return static_cast<int>(byRun.size());
}

const std::array<const char*, kUpgrades> kUpgradeNames = {"gear", "throw", "income"};
const std::array<glm::vec3, kUpgrades> kUpgradeColors = {
    glm::vec3{0.1f, 0.35f, 0.8f}, glm::vec3{0.85f, 0.3f, 0.1f}, glm::vec3{0.15f, 0.6f, 0.25f}};

// Median line and 10-90 % band of one measure over the runs.
Chart RunChart(const Stats& st, Histogram PerRun::*measure, const std::string& title, const std::string& y) {
  Chart c;
  c.title = title;
  c.xLabel = "run";
  c.yLabel = y;
  Chart::Band band{"10-90 % of players", {}, {}, {}};
  Chart::Line median{"median", {}};
  for (std::size_t run = 1; run < st.runs.size(); ++run) {
    const Histogram& h = st.runs[run].*measure;
    if (h.count == 0) continue;
    band.x.push_back(static_cast<float>(run));
    band.low.push_back(h.Percentile(0.1f));
    band.high.push_back(h.Percentile(0.9f));
    median.points.push_back({static_cast<float>(run), h.Percentile(0.5f)});
  }
  c.bands.push_back(band);
  c.lines.push_back(median);
  return c;
}

bool WritePlots(const Stats& st, int runs, const std::filesystem::path& out, std::ostream& err) {
  std::vector<std::pair<std::string, Chart>> charts;
  charts.emplace_back("distance.png",
                      RunChart(st, &PerRun::distance, "Distance thrown per run", "distance (ft)"));
  charts.emplace_back("money.png", RunChart(st, &PerRun::money, "Money banked after each run", "money"));
  charts.emplace_back("level.png", RunChart(st, &PerRun::level, "Level reached per run", "level"));
  Chart upgrades;
  upgrades.title = "Runs needed to own each upgrade level (median)";
  upgrades.xLabel = "upgrade level";
  upgrades.yLabel = "run";
  for (int u = 0; u < kUpgrades; ++u) {
    Chart::Line line{kUpgradeNames[u], {}, kUpgradeColors[u]};
    for (int level = 1; level <= st.upgrades[u].maxLevel; ++level) {
      const int run = PercentileRun(st.upgrades[u].byLevel[level], st.players, 0.5f);
      if (run > runs) break;  // most players never got there
      line.points.push_back({static_cast<float>(level), static_cast<float>(run)});
    }
    upgrades.lines.push_back(line);
  }
  charts.emplace_back("upgrades.png", upgrades);
  Chart first;
  int lastRun = 1;
  for (int run = 1; run <= runs; ++run)
    if (st.firstPurchase[run] > 0) lastRun = run;
  first.title =
      "First purchase: after which run (" + std::to_string(st.firstPurchase[runs + 1]) + " never bought)";
  first.xLabel = "run";
  first.yLabel = "players";
  for (int run = 1; run <= std::min(std::max(lastRun, 5), runs); ++run)
    first.bars.push_back({static_cast<float>(run), static_cast<float>(st.firstPurchase[run])});
  charts.emplace_back("first_purchase.png", first);
  for (const auto& [name, chart] : charts)
    if (!chart.WritePng(out / name)) {
      err << "dragrace simulate: cannot write " << (out / name).string() << "\n";
      return false;
    }
  return true;
}

void WriteSummary(const SimulationSettings& s, const Stats& st, double wallSeconds, double cpuSeconds,
                  std::ostream& md) {
  md << std::fixed << std::setprecision(0);
  md << "# Balance simulation\n\n"
     << s.players << " careers of " << s.runs << " runs, skill " << std::setprecision(2) << s.skillMin
     << " .. " << s.skillMax << ", time scale " << s.timeScale << ", buying "
     << engine::EnumNames<BuyPolicy>::names[static_cast<int>(s.buy)].second << ", seed " << s.seed << ".  \n"
     << std::setprecision(1) << "Played in " << wallSeconds << " s of wall time (" << cpuSeconds
     << " s of CPU).\n\n";
  md << std::setprecision(0)
     << "| run | distance ft: 10 % | median | 90 % | money: median | level: median |\n"
     << "|---:|---:|---:|---:|---:|---:|\n";
  for (int run : {1, 2, 3, 5, 10, 20, 30, 50, 100, 200}) {
    if (run > s.runs || st.runs[run].distance.count == 0) continue;
    const PerRun& p = st.runs[run];
    md << "| " << run << " | " << p.distance.Percentile(0.1f) << " | " << p.distance.Percentile(0.5f) << " | "
       << p.distance.Percentile(0.9f) << " | " << p.money.Percentile(0.5f) << " | "
       << p.level.Percentile(0.5f) << " |\n";
  }
  const int bought = st.players - static_cast<int>(st.firstPurchase[s.runs + 1]);
  int withinTwo = 0;
  for (int run = 0; run <= std::min(2, s.runs); ++run) withinTwo += static_cast<int>(st.firstPurchase[run]);
  md << "\nFirst purchase: median after run " << PercentileRun(st.firstPurchase, st.players, 0.5f) << "; "
     << withinTwo << " of " << st.players << " players bought within two runs, " << (st.players - bought)
     << " never";
  if (bought > 0)
    md << "; " << std::setprecision(1) << st.firstPurchaseSeconds / bought / 60.0
       << " game minutes on average";
  md << ".\n\n| upgrade | median run to own level 1 | 2 | 3 | 5 | 10 |\n|---|---:|---:|---:|---:|---:|\n";
  for (int u = 0; u < kUpgrades; ++u) {
    md << "| " << kUpgradeNames[u];
    for (int level : {1, 2, 3, 5, 10}) {
      if (level > st.upgrades[u].maxLevel) {
        md << " | never";
        continue;
      }
      const int run = PercentileRun(st.upgrades[u].byLevel[level], st.players, 0.5f);
      md << " | " << (run > s.runs ? std::string("never") : std::to_string(run));
    }
    md << " |\n";
  }
  md << "\nFiles: runs.csv (one row per run; `*_at_s` are game seconds from the run's start to that stage), "
        "distance.png, money.png, level.png, upgrades.png, first_purchase.png.\n";
}

double CpuSeconds() {
  double total = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage u{};
    getrusage(who, &u);
    total += u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  }
  return total;
}

}  // namespace

bool RunSimulation(const SimulationSettings& s, std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  const double cpuBefore = CpuSeconds();
  if (const std::string problem = PlotLibraryProblem(); !problem.empty()) {  // before the long part
    err << "dragrace simulate: cannot draw the plots: " << problem << "\n";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(s.out, ec);
  const int workers =
      std::clamp(s.workers > 0 ? s.workers : static_cast<int>(std::thread::hardware_concurrency()), 1,
                 std::max(1, s.players));
  // Each worker is a process of its own: the worlds share nothing, and a crash in one is reported, not
  // spread.
  std::unique_ptr<SharedContent> shared;
  try {
    shared = std::make_unique<SharedContent>(s.contentDir);
  } catch (const std::exception& e) {
    err << "dragrace simulate: the race scene does not load: " << e.what() << "\n";
    return false;
  }
  // The queue lives in memory the forked workers share.
  void* mapped =
      mmap(nullptr, sizeof(CareerQueue), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    err << "dragrace simulate: cannot share the career queue between worker processes\n";
    return false;
  }
  CareerQueue& queue = *new (mapped) CareerQueue;
  std::vector<pid_t> children;
  std::vector<std::filesystem::path> parts;
  bool allStarted = true, ok = true;
  out.flush();
  err.flush();
  for (int w = 0; w < workers; ++w) {
    parts.push_back(s.out / (".runs-" + std::to_string(w) + ".csv"));
    const pid_t pid = fork();
    if (pid == 0) _exit(PlayCareers(s, *shared, queue, parts.back()) ? 0 : 1);
    if (pid < 0) {
      queue.next = s.players;  // the workers already started stop after their career
      allStarted = false;
      err << "dragrace simulate: cannot start a worker process\n";
      break;
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  munmap(mapped, sizeof(CareerQueue));
  const std::filesystem::path csvFile = s.out / "runs.csv";
  {
    std::ofstream csv(csvFile, std::ios::trunc | std::ios::binary);
    for (std::size_t i = 0; i < kSimulationColumns.size(); ++i)
      csv << (i ? "," : "") << kSimulationColumns[i];
    csv << "\n";
    MergeCareers(parts, csv);
    for (const auto& part : parts) std::filesystem::remove(part, ec);
    if (!csv.flush()) {
      err << "dragrace simulate: cannot write " << csvFile.string() << "\n";
      return false;
    }
  }
  if (!allStarted) return false;
  if (!ok) {
    err << "dragrace simulate: a career could not be played to the end (broken content, or the autopilot "
           "gave up)\n";
    return false;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const double cpu = CpuSeconds() - cpuBefore;
  const Stats st = Gather(csvFile, s.runs);
  const bool plotted = WritePlots(st, s.runs, s.out, err);
  ReleasePlotFonts();
  if (!plotted) return false;
  std::ofstream md(s.out / "summary.md", std::ios::trunc);
  WriteSummary(s, st, wall, cpu, md);
  if (!md.flush()) {
    err << "dragrace simulate: cannot write " << (s.out / "summary.md").string() << "\n";
    return false;
  }
  out << "simulated " << s.players << " careers of " << s.runs << " runs in " << std::fixed
      << std::setprecision(1) << wall << " s (" << cpu << " s CPU, " << workers << " processes); wrote "
      << s.out.string() << "\n";
  return true;
}

int RunSimulateTool(const std::vector<std::string>& words, const std::filesystem::path& contentDir,
                    std::ostream& out, std::ostream& err) {
  constexpr const char* kUsage =
      "usage: dragrace simulate --runs N --players P --skill A..B --buy "
      "none|cheapest|greedy-distance|balanced "
      "[--seed S] [--workers W] --out DIR";
  CLI::App app{"Play many careers with the autopilot and plot the economy", "dragrace simulate"};
  SimulationSettings s;
  s.contentDir = contentDir;
  std::string skill = "0.5..1", buy = "cheapest", outDir;
  app.add_option("--runs", s.runs, "Runs per career")->required()->check(CLI::Range(1, 100000));
  app.add_option("--players", s.players, "Careers")->required()->check(CLI::Range(1, 10000000));
  app.add_option("--skill", skill, "The bot's success rate, drawn per player from A..B (0 .. 1)");
  app.add_option("--buy", buy, "What each player buys between runs")
      ->check(CLI::IsMember({"none", "cheapest", "greedy-distance", "balanced"}));
  app.add_option("--seed", s.seed, "Seed of the players' draws and worlds");
  app.add_option("--time-scale", s.timeScale,
                 "The game's time scale, 0.1 .. 3 (default 1: the game's own clock)")
      ->check(engine::FiniteRange(0.1, 3.0));
  app.add_option("--workers", s.workers, "Worker processes (default: one per core)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--out", outDir, "The folder for runs.csv, summary.md and the plots")->required();
  try {
    std::vector<std::string> reversed(words.rbegin(), words.rend());  // CLI11 reads a vector from the back
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "dragrace simulate: " << e.what() << "\n" << kUsage << "\n";
    return 2;
  }
  const std::size_t dots = skill.find("..");
  char* end = nullptr;
  bool skillOk = dots != std::string::npos;
  if (skillOk) {
    const std::string a = skill.substr(0, dots), b = skill.substr(dots + 2);
    s.skillMin = std::strtof(a.c_str(), &end);
    skillOk = !a.empty() && *end == '\0';
    s.skillMax = std::strtof(b.c_str(), &end);
    skillOk = skillOk && !b.empty() && *end == '\0' && s.skillMin >= 0.0f && s.skillMin <= s.skillMax &&
              s.skillMax <= 1.0f;
  }
  if (!skillOk) {
    err << "dragrace simulate: --skill: \"" << skill << "\" is not a range A..B with 0 <= A <= B <= 1\n"
        << kUsage << "\n";
    return 2;
  }
  s.buy = BuyPolicyNamed(buy);
  s.out = outDir;
  return RunSimulation(s, out, err) ? 0 : 1;
}

}  // namespace game
