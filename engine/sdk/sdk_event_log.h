#pragma once
// SdkEventLog: the events file the SDK layers share, one per World
// (SdkEventLogOf). The publisher and the social layer each append their
// events to it as one JSON object per line, every line naming its SDK, so a
// designer reads one file in the order things happened. Each line is flushed
// as it is written: a crash loses nothing already reported (at worst the line
// being written is torn).
//
// A file that cannot be opened or written logs one SDK line and is given up
// until SetFile names one again; the layers keep their events in memory and
// the game goes on. Without a file nothing is written. A file that reaches
// kMaxFileBytes is renamed to FILE.1 (replacing the previous one) and started afresh.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/world.h"

namespace engine {

class SdkEventLog {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;  // the file's size before it is rotated

  explicit SdkEventLog(World& world) : _world(world) {}

  void SetFile(std::filesystem::path path);  // appended to (made when missing); empty: nowhere
  const std::filesystem::path& file() const { return _path; }
  void Append(const nlohmann::ordered_json& line);

 private:
  void GiveUp(std::string_view what);
  bool Open();  // rotates the file first when it is full

  World& _world;
  std::filesystem::path _path;
  std::ofstream _file;        // opened on the first line after SetFile
  bool _failed = false;       // the file was given up until the next SetFile
  std::uintmax_t _bytes = 0;  // size of the open file
};

// The world's events file, made on first use (naming no file).
SdkEventLog& SdkEventLogOf(World& world);

}  // namespace engine
