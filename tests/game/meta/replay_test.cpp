// Replays through the program's own command line: every run the game plays is
// kept, and --replay plays it back to the same report line, byte for byte;
// replays of another version, other content or a newer format are refused,
// and one of the format before plays the same; a playback never
// touches the player's save; and --record turns a replay into frames of that same run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/game_runner.h"
#include "engine/data/content.h"
#include "game/drag_race_game.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using test_support::ScratchDir;

// Runs the whole program in-process through engine::RunProgram, as if started from a command line.
// A test first records auto-play runs into a scratch directory, then plays a kept replay file back
// in a second call and compares the two reports as lists of lines. What the recording hands to the
// playback travels through files, since each call builds a new game object. The argv pointers
// point into words, which is held by value and so outlives the run.
int Play(std::vector<std::string> words) {
  game::DragRaceGame dragRace;
  std::vector<const char*> argv{"dragrace"};
  for (const std::string& w : words) argv.push_back(w.c_str());
  return engine::RunProgram(static_cast<int>(argv.size()), argv.data(), dragRace);
}

// Line ends are dropped, and a file that cannot be opened gives an empty list, so callers that
// need content check the count first.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Binary mode keeps the bytes untranslated. A file that cannot be opened reads as an empty string,
// which would compare equal to another such read.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

fs::path RunReplay(const fs::path& dataDir, int run) {
  char name[32];
  // Run numbers are padded to six digits, so run 1 is run-000001.jsonl.
  std::snprintf(name, sizeof name, "run-%06d.jsonl", run);
  return dataDir / "replays" / name;
}

// Plays `runs` auto-play runs into `dir`; their report lines.
std::vector<std::string> Record(const ScratchDir& dir, int seed, const std::string& rate, int runs) {
  // The report lies beside the data directory, not in it. A failed exit code is noted with EXPECT,
  // because ASSERT cannot be used in a function that returns a value.
  const fs::path report = dir.path / "recorded.jsonl";
  EXPECT_EQ(
      Play({"--headless", "--data-dir", (dir.path / "data").string(), "--seed", std::to_string(seed), "--bot",
            rate, "--runs", std::to_string(runs), "--buy", "cheapest", "--report", report.string()}),
      0);
  return Lines(report);
}

std::vector<std::string> Replay(const ScratchDir& dir, const fs::path& replay,
                                std::vector<std::string> extra = {}) {
  const fs::path report = dir.path / "replayed.jsonl";
  // Playbacks in one scratch directory share this report path. Removing the old report makes a
  // playback that writes nothing return no lines, instead of passing on the lines of the one
  // before.
  fs::remove(report);
  std::vector<std::string> words{"--headless", "--replay", replay.string(), "--report", report.string()};
  words.insert(words.end(), extra.begin(), extra.end());
  EXPECT_EQ(Play(words), 0);
  return Lines(report);
}

TEST(Replay, PlaysEachOfFiftySeedsBackToTheSameReportLine) {
  for (int seed = 1; seed <= 50; ++seed) {
    // A new directory for each seed starts from a fresh save and restarts the run numbers, which
    // is why the replay is run 1 each time.
    ScratchDir dir{"replay-test"};
    const std::string rate =
        seed % 2 ? "0.9" : "0.4";  // good and bad drivers: launches, shifts and backfires
    const std::vector<std::string> recorded = Record(dir, seed, rate, 1);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(Replay(dir, RunReplay(dir.path / "data", 1)), recorded) << "seed " << seed;
  }
}

// Leaving out --headless is what puts the recording on the real clock. The playback is headless,
// so equal reports show that the frame times come from the replay and not from the machine playing
// it.
TEST(Replay, PlaysARunOnAWindowsRealClockBackToTheSameReportLine) {
  ScratchDir dir{"replay-test"};
  const fs::path report = dir.path / "recorded.jsonl";
  // A window: its frames last what the machine made of them, not a fixed 1/60 s.
  ASSERT_EQ(Play({"--data-dir", (dir.path / "data").string(), "--seed", "4", "--bot", "0.7", "--runs", "1",
                  "--buy", "cheapest", "--report", report.string()}),
            0);
  const fs::path replay = RunReplay(dir.path / "data", 1);
  ASSERT_NE(Bytes(replay).find("\"frame_ms\":"), std::string::npos) << "recorded on the real clock";
  EXPECT_EQ(Replay(dir, replay), Lines(report));
}

TEST(Replay, PlaysALaterRunOfASessionWithItsPurchasesAndKeepsTheBestAndTheLastTwenty) {
  ScratchDir dir{"replay-test"};
  const std::vector<std::string> recorded = Record(dir, 7, "0.8", 22);
  ASSERT_EQ(recorded.size(), 22u);
  const fs::path replays = dir.path / "data" / "replays";
  // Of 22 runs the newest twenty are 3 to 22, so run 2 is the last one dropped and run 3 the
  // oldest one kept.
  EXPECT_FALSE(fs::exists(RunReplay(dir.path / "data", 2))) << "only the newest twenty runs are kept";
  EXPECT_TRUE(fs::exists(RunReplay(dir.path / "data", 3)));
  EXPECT_TRUE(fs::exists(replays / "best.jsonl"));
  EXPECT_LT(fs::file_size(RunReplay(dir.path / "data", 22)), 22u * 4096u);
  // Run 22 begins with what the 21 runs before it earned and bought. This playback is not pointed
  // at that save, so the replay must bring the starting state itself, and it reports one line, not
  // 22.
  EXPECT_EQ(Replay(dir, RunReplay(dir.path / "data", 22)), std::vector<std::string>{recorded.back()});
}

TEST(Replay, RefusesAnotherVersionOrOtherContentOrAFileThatIsNoReplayButPlaysTheFormatBefore) {
  ScratchDir dir{"replay-test"};
  Record(dir, 3, "1", 1);
  const fs::path good = RunReplay(dir.path / "data", 1);
  const std::string text = Bytes(good);
  // Returns the path so that a case can write its file in place. The temporary stream closes at
  // the end of its statement, so the bytes are on disk before the program reads them.
  const auto write = [&dir](const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path / name, std::ios::binary) << bytes;
    return (dir.path / name).string();
  };
  const auto withFormat = [&text](const std::string& format) {
    std::string changed = text;
    // The 10 is the length of the text searched for, "replay":2 with its quotes. If the recorder's
    // format number changes, find fails and replace throws, so this text must change along with
    // it.
    changed.replace(changed.find("\"replay\":2"), 10, "\"replay\":" + format);
    return changed;
  };
  std::string otherContent = text;
  // Adding 11 skips the key, the colon and the opening quote, leaving the index on the first
  // character of the hash. Changing that one character leaves the file well formed, so the content
  // check is what refuses it.
  const std::size_t hash = otherContent.find("\"content\":\"") + 11;
  otherContent[hash] = otherContent[hash] == '0' ? '1' : '0';
  std::string clockless = text;  // a real clock's replay without its frame times
  const std::string fps = "\"fps\":60.0";
  clockless.replace(clockless.find(fps), fps.size(), "\"fps\":0.0");
  struct Case {
    std::vector<std::string> words;
    std::string says;
  };
  // Each case spoils one thing and expects its own words on stderr, so a file refused for the
  // wrong reason fails too. The first uses the good file and changes only the version the program
  // claims.
  const std::vector<Case> cases = {
      {{"--replay", good.string(), "--app-version", "99.0"}, "recorded by version"},
      {{"--replay", write("content.jsonl", otherContent)}, "recorded with other content"},
      {{"--replay", write("garbage.jsonl", "{\"replay\":1,\"version\":")}, "is not a replay we can read"},
      {{"--replay", write("other.jsonl", "{\"hello\":1}\n")}, "not a replay"},
      {{"--replay", write("clockless.jsonl", clockless)}, "frame_ms"},
      {{"--replay", write("empty.jsonl", "")}, "empty"},
      {{"--replay", write("newer.jsonl", withFormat("3"))}, "format 1 to 2"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"--headless", "--report", (dir.path / "refused.jsonl").string()};
    words.insert(words.end(), c.words.begin(), c.words.end());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Play(words), 2) << c.says;
    // This also ends the capture, which must happen before the next case starts another.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(dir.path / "refused.jsonl")) << "nothing was played";
  }
  // Written before the app's focus changes were kept, a replay plays the same.
  EXPECT_EQ(Replay(dir, write("older.jsonl", withFormat("1"))), Replay(dir, good));
}

TEST(Replay, LeavesThePlayersSaveByteForByteAsItWas) {
  ScratchDir dir{"replay-test"};
  Record(dir, 5, "0.8", 3);
  const fs::path save = dir.path / "data" / "prefs.sqlite3";
  const std::string before = Bytes(save);
  ASSERT_FALSE(before.empty());
  // The playback is deliberately given the player's own data directory; without it, an unchanged
  // save would prove nothing.
  Replay(dir, RunReplay(dir.path / "data", 3), {"--data-dir", (dir.path / "data").string()});
  EXPECT_EQ(Bytes(save), before);
  EXPECT_EQ(fs::file_size(RunReplay(dir.path / "data", 3)), Bytes(RunReplay(dir.path / "data", 3)).size());
  // Three runs were recorded, so a playback that kept a replay would have written run 4.
  EXPECT_FALSE(fs::exists(RunReplay(dir.path / "data", 4))) << "a playback records no replay of its own";
}

TEST(Replay, RecordsAReplayIntoFramesOnItsOwnClockToTheSameRun) {
  ScratchDir dir{"replay-test"};
  // A coarse clock and a small window keep the recording short.
  const fs::path recorded = dir.path / "recorded.jsonl";
  ASSERT_EQ(
      Play({"--headless", "--data-dir", (dir.path / "data").string(), "--fps", "10", "--window", "64x112",
            "--seed", "3", "--bot", "1", "--runs", "1", "--buy", "cheapest", "--report", recorded.string()}),
      0);
  const std::vector<std::string> replayed =
      Replay(dir, RunReplay(dir.path / "data", 1), {"--record", (dir.path / "frames").string()});
  EXPECT_EQ(replayed, Lines(recorded)) << "the recorder ran on the replay's clock";
  // A default-constructed directory_iterator is the end marker, so the distance is the number of
  // entries in the folder.
  const auto pictures = std::distance(fs::directory_iterator(dir.path / "frames"), fs::directory_iterator{});
  // At 10 frames a second, 160 pictures are sixteen seconds of play.
  EXPECT_GE(pictures, 160) << "every frame of the run, not the recorder's default two dozen";
}

}  // namespace
