// The game as it plays, held to a committed record: a fixed bot session
// (--bot 1 --buy cheapest --runs 30 --seed 3) must report every run exactly as
// the golden file does, byte for byte. Changes meant to leave the game as it
// plays (speed, memory, clean-ups) must pass it untouched; a change meant to
// change the runs regenerates the file with scripts/golden-report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GoldenReport, ABotSessionReportsEveryRunExactlyAsTheCommittedOne) {
  const fs::path golden = fs::path(DRAGRACE_GOLDEN_DIR) / "bot1_cheapest_runs30_seed3.jsonl";
  const fs::path dir = fs::temp_directory_path() / ("dragrace_golden_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path report = dir / "report.jsonl";
  const fs::path output = dir / "output.txt";
  const std::string command =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(DRAGRACE_BINARY) +
      "' --headless --bot 1 --buy cheapest --runs 30 --seed 3 --data-dir '" + dir.string() + "' --report '" +
      report.string() + "' >'" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string got = ReadAll(report), want = ReadAll(golden), log = ReadAll(output);
  std::error_code ec;
  fs::remove_all(dir, ec);
  ASSERT_EQ(status, 0) << log;
  ASSERT_FALSE(want.empty()) << "no golden file at " << golden;
  if (got == want) return;
  // The first line that differs says which run and what changed.
  std::istringstream gotLines(got), wantLines(want);
  std::string g, w;
  for (int line = 1;; ++line) {
    const bool moreGot = static_cast<bool>(std::getline(gotLines, g));
    const bool moreWant = static_cast<bool>(std::getline(wantLines, w));
    if (!moreGot && !moreWant) break;
    if (g != w || moreGot != moreWant)
      FAIL() << "run " << line << " differs (scripts/golden-report regenerates the file when that is meant)\n"
             << "  golden: " << (moreWant ? w : "(none)") << "\n  now:    " << (moreGot ? g : "(none)");
  }
  FAIL() << "the reports differ in line endings";
}

}  // namespace
