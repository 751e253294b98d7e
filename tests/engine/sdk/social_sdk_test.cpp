// The social layer: nothing before it is started, then its events in memory
// and in the events file it shares with the publisher layer, in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/sdk_event_log.h"
#include "engine/sdk/social_sdk.h"

namespace {

namespace fs = std::filesystem;

TEST(SocialSdk, ItsEventsShareTheEventsFileWithThePublisherInTheOrderReported) {
  const fs::path file =
      fs::temp_directory_path() / ("dragrace-social-" + std::to_string(::getpid()) + ".jsonl");
  fs::remove(file);
  engine::World world;
  engine::SdkEventLogOf(world).SetFile(file);
  engine::SocialSdk& social = engine::SocialSdkOf(world);

  social.ActivateApp();  // not started: the network would drop it
  EXPECT_TRUE(social.events().empty());
  bool completed = false;
  social.Init([&] { completed = true; }, {});
  EXPECT_TRUE(completed) << "nothing to wait for";
  social.ActivateApp();
  engine::PublisherSdkOf(world).GameplayStarted();
  social.LogAppEvent("share", 2.0, {{"label", "best"}});

  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  fs::remove(file);
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          R"({"sdk":"social","event":"app_activated","time":0.0})",
          R"({"sdk":"publisher","event":"gameplay_started","time":0.0})",
          R"({"sdk":"social","event":"app_event","name":"share","value":2.0,"params":{"label":"best"},"time":0.0})"}));
  EXPECT_EQ(social.events().size(), 2u);
}

}  // namespace
