// The publisher layer: events kept in memory in order, appended to the events
// file as JSON Lines once the app names one, and a file that cannot be written
// costing one log line, never the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/sdk_event_log.h"

namespace {

namespace fs = std::filesystem;
using engine::PublisherEventKind;

// A fresh folder per test, removed afterwards.
class EventsFolder {
 public:
  EventsFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    _path = fs::temp_directory_path() / (std::string("publisher_sdk_") + test->name());
    fs::remove_all(_path);
    fs::create_directories(_path);
  }
  ~EventsFolder() { fs::remove_all(_path); }
  fs::path file() const { return _path / "events.jsonl"; }
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(PublisherSdk, WalkthroughEventsAreKeptInOrderAndWrittenOnePerLine) {
  EventsFolder folder;
  engine::World world;
  // The app names the events file; the layer is made on first use.
  engine::PublisherSdk& sdk = engine::PublisherSdkOf(world);
  sdk.SetLogFile(folder.file());
  EXPECT_EQ(&engine::PublisherSdkOf(world), &sdk) << "one layer per world";

  // A run: its start, a tutorial step, the crash, the failed level.
  sdk.GameplayStarted();
  sdk.LevelStarted(4);
  world.Frame(0.25);
  sdk.TutorialStepStarted("gear_tutorial");
  sdk.TutorialStepCompleted();
  sdk.DesignEvent("car_crashed_3_7", 0.0f);
  sdk.LevelFailed();
  sdk.LevelCompleted();

  // Memory holds every event with its arguments and the game time it came at.
  const auto& events = sdk.events();
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[1].kind, PublisherEventKind::LevelStarted);
  EXPECT_EQ(events[1].value, 4.0);
  EXPECT_EQ(events[1].time, 0.0);
  EXPECT_EQ(events[2].name, "gear_tutorial");
  EXPECT_EQ(events[4].kind, PublisherEventKind::Design);
  EXPECT_EQ(events[4].name, "car_crashed_3_7");
  EXPECT_EQ(events[4].value, 0.0);
  EXPECT_EQ(events[4].time, 0.25);

  // The file holds the same, one JSON object a line, every line naming its SDK.
  const std::vector<std::string> lines = Lines(folder.file());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], R"({"sdk":"publisher","event":"gameplay_started","time":0.0})");
  EXPECT_EQ(lines[1], R"({"sdk":"publisher","event":"level_started","value":4.0,"time":0.0})");
  EXPECT_EQ(lines[2],
            R"({"sdk":"publisher","event":"tutorial_step_started","name":"gear_tutorial","time":0.25})");
  EXPECT_EQ(lines[3], R"({"sdk":"publisher","event":"tutorial_step_completed","time":0.25})");
  EXPECT_EQ(lines[4],
            R"({"sdk":"publisher","event":"design","name":"car_crashed_3_7","value":0.0,"time":0.25})");
  EXPECT_EQ(lines[5], R"({"sdk":"publisher","event":"level_failed","time":0.25})");
  EXPECT_EQ(lines[6], R"({"sdk":"publisher","event":"level_completed","time":0.25})");
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

TEST(PublisherSdk, AppendsToWhatTheFileAlreadyHolds) {
  EventsFolder folder;
  {
    std::ofstream earlier(folder.file());
    earlier << R"({"sdk":"social","event":"app_activated"})" << '\n';
  }
  engine::World world;
  engine::PublisherSdk& sdk = engine::PublisherSdkOf(world);
  sdk.SetLogFile(folder.file());
  sdk.DesignEvent("Gear_upgrade", 2.0f);
  const std::vector<std::string> lines = Lines(folder.file());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"sdk":"social","event":"app_activated"})");
  EXPECT_EQ(nlohmann::json::parse(lines[1]).at("name"), "Gear_upgrade");
}

TEST(PublisherSdk, NeitherMemoryNorTheFileGrowsWithoutBound) {
  EventsFolder folder;
  engine::World world;
  engine::PublisherSdk& sdk = engine::PublisherSdkOf(world);
  sdk.SetLogFile(folder.file());
  const std::string name(200, 'x');  // about 250 bytes a line: the file fills in about 4,200 events
  for (int i = 0; i < 10000; ++i) sdk.DesignEvent(name, static_cast<float>(i));
  EXPECT_GE(sdk.events().size(), engine::PublisherSdk::kKeptEvents);
  EXPECT_LE(sdk.events().size(), 2 * engine::PublisherSdk::kKeptEvents);
  EXPECT_EQ(sdk.events().back().value, 9999.0) << "the newest are kept";
  const fs::path older = folder.file().string() + ".1";
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(fs::file_size(folder.file()), engine::SdkEventLog::kMaxFileBytes + 300);
  EXPECT_LE(fs::file_size(older), engine::SdkEventLog::kMaxFileBytes + 300);
  EXPECT_EQ(nlohmann::json::parse(Lines(folder.file()).back()).at("value"), 9999.0);
}

TEST(PublisherSdk, AFileThatCannotBeWrittenCostsOneLogLineAndLosesNoEvent) {
  EventsFolder folder;
  engine::World world;
  world.log.SetEcho(false);
  engine::PublisherSdk& sdk = engine::PublisherSdkOf(world);
  sdk.SetLogFile(folder.path() / "missing" / "events.jsonl");  // a folder that does not exist
  sdk.GameplayStarted();
  sdk.DesignEvent("car_crashed_0_1", 0.0f);
  EXPECT_EQ(world.log.ErrorCount(), 1);
  EXPECT_TRUE(world.log.Contains("events.jsonl"));
  EXPECT_EQ(sdk.events().size(), 2u);

  // Naming a file that works again resumes writing with the next event.
  sdk.SetLogFile(folder.file());
  sdk.LevelFailed();
  EXPECT_EQ(Lines(folder.file()).size(), 1u);
  EXPECT_EQ(world.log.ErrorCount(), 1);
}

}  // namespace
