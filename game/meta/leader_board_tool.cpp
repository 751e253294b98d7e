/*
 * Turns the words of a command line into a rivals asset. The options land directly in a local
 * board's bounds, a count and a seed; GenerateRivals fills that board with named people and has it
 * draw their scores, and AssetJson lays the result out for the file. Both stages before the write
 * can end the run with a message on `err`, so bad usage or an illegal range leaves the target file
 * untouched.
 */
#include "game/meta/leader_board_tool.h"

#include <array>
#include <cstdint>
#include <string_view>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/reflector.h"
#include "game/core/params_tool.h"

namespace game {
namespace {

constexpr std::string_view kUsage =
    "usage: dragrace leaderboard generate FILE --count N --min A --max B [--seed S]";

// Made-up drivers; a longer list repeats them with a number.
constexpr std::array<std::string_view, 64> kRivalNames = {
    "Nitro Nina",    "Clutch Carter", "Redline Rosa",   "Turbo Tomas",     "Lugnut Lena",    "Piston Pete",
    "Gearbox Gia",   "Burnout Ben",   "Axle Ada",       "Drift Dmitri",    "Throttle Tess",  "Spark Sami",
    "Camber Cleo",   "Boost Bruno",   "Torque Tara",    "Flywheel Finn",   "Octane Olga",    "Manifold Max",
    "Crank Kiko",    "Diesel Dora",   "Rev Ravi",       "Slick Sven",      "Chrome Chloe",   "Jet Juno",
    "Wheelie Wes",   "Ignition Ivy",  "Shifter Shay",   "Bolt Bianca",     "Sprocket Sol",   "Fender Fay",
    "Grip Gustav",   "Spoiler Suki",  "Nos Nadia",      "Rally Rafe",      "Tailpipe Tam",   "Launch Luca",
    "Sprint Selma",  "Hotrod Hugo",   "Valve Vera",     "Coil Connor",     "Rotor Rhea",     "Brake Boris",
    "Pitstop Pia",   "Dyno Dex",      "Cam Cassia",     "Chassis Cal",     "Apex Amara",     "Overdrive Otto",
    "Quarter Quinn", "Flagman Fritz", "Tarmac Tilda",   "Asphalt Abe",     "Slipstream Sia", "Horsepower Hal",
    "Gasket Greta",  "Kickdown Kai",  "Roll Cage Rudy", "Starter Stella",  "Ballast Bram",   "Headlight Hana",
    "Merge Mateo",   "Pylon Priya",   "Skidpad Sid",    "Hill Climb Hedda"};

// Index 0 to 63 gives a bare name; each further pass through the list adds its number, so 64 is
// "Nitro Nina 2" and 128 is "Nitro Nina 3". No two indexes share a name.
std::string RivalName(std::size_t i) {
  std::string name(kRivalNames[i % kRivalNames.size()]);
  if (const std::size_t round = i / kRivalNames.size(); round > 0) name += " " + std::to_string(round + 1);
  return name;
}

// Uses ordered_json so the keys stay in the order written here, with "type" first; plain json
// would sort them by name.
nlohmann::ordered_json AssetJson(const LeaderBoardData& board) {
  nlohmann::ordered_json people = nlohmann::ordered_json::array();
  for (const Person& p : board.peopleList) people.push_back({{"name", p.name}, {"score", p.score}});
  return {{"type", "LeaderBoardData"},
          {"minimumScore", board.minimumScore},
          {"maximumScore", board.maximumScore},
          {"peopleList", std::move(people)}};
}

}  // namespace

// Scores must be distinct and stay below the maximum, so the width of the range caps the count:
// bounds 0 and 10 allow 10 rivals and refuse 11. The subtraction is widened to 64 bits because two
// far-apart bounds could overflow an int. A refusal leaves the list as it was.
std::string GenerateRivals(LeaderBoardData& board, int count, std::uint64_t seed) {
  // Refused before the list is made, so an absurd count costs nothing.
  if (count < 0 || board.minimumScore >= board.maximumScore ||
      std::int64_t{board.maximumScore} - board.minimumScore < count)
    return IllegalRangeMessage(board.minimumScore, board.maximumScore, count);
  // A board that already held people starts over instead of growing.
  board.peopleList.clear();
  // The score 0 is a placeholder until GenerateScores draws the real ones.
  for (int i = 0; i < count; ++i) board.peopleList.push_back({RivalName(static_cast<std::size_t>(i)), 0, i});
  engine::Random random(seed);
  return board.GenerateScores(random);
}

int RunLeaderBoardTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Make a rivals asset for the leaderboard", "dragrace leaderboard"};
  auto* generate = app.add_subcommand("generate", "Write FILE with N rivals scored from [A, B)");
  std::string file;
  int count = 0;
  LeaderBoardData board;
  std::uint64_t seed = 1;
  generate->add_option("FILE", file, "The asset to write")->required();
  generate->add_option("--count", count, "How many rivals")->required();
  generate->add_option("--min", board.minimumScore, "Lowest score")->required();
  generate->add_option("--max", board.maximumScore, "Scores stay below this")->required();
  generate->add_option("--seed", seed, "Seed of the draw");
  // Makes the bare command, without `generate`, a parse error and so exit code 2.
  app.require_subcommand(1);
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads a vector from the back
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so this handler has to come first; otherwise asking for
    // help would be reported as bad usage.
    out << app.help() << generate->help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "dragrace leaderboard: " << e.what() << "\n" << kUsage << "\n";
    return 2;
  }
  // An empty string means the scores were drawn; otherwise it holds the reason.
  if (const std::string refusal = GenerateRivals(board, count, seed); !refusal.empty()) {
    err << "dragrace leaderboard: " << refusal << "\n";
    return 2;
  }
  if (!WriteToolFile(file, AssetJson(board).dump(2) + "\n", err)) return 1;
  out << "wrote " << count << " rivals to " << file << "\n";
  return 0;
}

}  // namespace game
