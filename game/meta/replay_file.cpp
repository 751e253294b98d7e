/*
 * Turns a Replay into JSON Lines text and back, and fingerprints a content folder. Write and Read
 * mirror each other: the save goes through SaveToJson and EntryFromJson, the frame lengths through
 * FrameTimesToText and FrameTimesFromText, and the input lines have the element order
 * InputFromJson expects, so a change on one side needs its match on the other. The parsing helpers
 * throw on bad data, and Read turns that into an error text with the line number.
 */
#include "game/meta/replay_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFormat = 2;
constexpr int kOldestFormat = 1;  // has no app focus lines, and otherwise reads the same

const char* KindName(ReplayInput::Kind kind) {
  switch (kind) {
    case ReplayInput::Kind::Down:
      return "down";
    case ReplayInput::Kind::Up:
      return "up";
    case ReplayInput::Kind::Buy:
      return "buy";
    case ReplayInput::Kind::Away:
      return "away";
    case ReplayInput::Kind::Back:
      return "back";
  }
  return "down";
}

// Each entry becomes [key, kind, value]. EntryFromJson picks the variant's type by the stored
// kind, not by how the JSON value looks.
Json SaveToJson(const std::vector<engine::Prefs::Entry>& save) {
  Json entries = Json::array();
  for (const engine::Prefs::Entry& e : save) {
    Json value;
    std::visit([&value](const auto& v) { value = v; }, e.value);
    entries.push_back(Json::array({e.key, engine::Prefs::KindName(e.kind()), value}));
  }
  return entries;
}

engine::Prefs::Entry EntryFromJson(const Json& j) {
  const std::string kind = j.at(1).get<std::string>();
  engine::Prefs::Entry e{j.at(0).get<std::string>(), 0};
  if (kind == "int")
    e.value = j.at(2).get<int>();
  else if (kind == "float")
    e.value = j.at(2).get<float>();
  else if (kind == "string")
    e.value = j.at(2).get<std::string>();
  else
    throw std::invalid_argument("unknown save kind \"" + kind + "\"");
  return e;
}

// A real clock's frames are whole milliseconds (engine::FrameStep); each is one
// character, '0' + ms, and a rare long one is written out as ~ms~.
constexpr int kShortestEscaped = '~' - '0';

int WholeMilliseconds(double seconds) {
  return static_cast<int>(std::lround(seconds * 1000.0));
}

// '~' is character 126 and '0' is 48, so 0 to 77 ms fit one character: 16 ms is '@' (64) and 77 ms
// is '}' (125). 78 ms would be the mark itself, so it is written ~78~.
std::string FrameTimesToText(const std::vector<double>& frameTimes) {
  std::string text;
  text.reserve(frameTimes.size());
  for (const double seconds : frameTimes) {
    const int ms = WholeMilliseconds(seconds);
    if (ms < kShortestEscaped)
      text += static_cast<char>('0' + ms);
    else
      text += "~" + std::to_string(ms) + "~";
  }
  return text;
}

std::vector<double> FrameTimesFromText(const std::string& text) {
  std::vector<double> frameTimes;
  frameTimes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    int ms = text[i] - '0';
    if (text[i] == '~') {
      const std::size_t end = text.find('~', i + 1);
      // Without a closing mark, end is npos and this takes the rest of the text; the test below
      // refuses that before the digits are used. The limit of 6 digits keeps std::stoi within an
      // int.
      const std::string digits = text.substr(i + 1, end - i - 1);
      if (end == std::string::npos || digits.empty() || digits.size() > 6 ||
          !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw std::invalid_argument("frame_ms: a long frame at " + std::to_string(i) + " is not ~ms~");
      ms = std::stoi(digits);
      // Lands on the closing mark, so the loop's ++i moves on to the next frame's first character.
      i = end;
    } else if (ms < 0 || ms >= kShortestEscaped) {
      throw std::invalid_argument("frame_ms: character " + std::to_string(i) + " is no frame length");
    }
    frameTimes.push_back(ms / 1000.0);
  }
  return frameTimes;
}

ReplayInput InputFromJson(const Json& j) {
  ReplayInput in;
  in.frame = j.at(0).get<int>();
  const std::string kind = j.at(1).get<std::string>();
  if (kind == "buy") {
    in.kind = ReplayInput::Kind::Buy;
    in.parameter = j.at(2).get<std::string>();
    in.level = j.at(3).get<int>();
  } else if (kind == "down" || kind == "up") {
    in.kind = kind == "down" ? ReplayInput::Kind::Down : ReplayInput::Kind::Up;
    in.finger = j.at(2).get<int>();
    in.position = {j.at(3).get<float>(), j.at(4).get<float>()};
    // Write adds the age only when it is above 0 ms, so a line of five elements is complete and
    // means 0. A negative age counts as 0.
    if (j.size() > 5) in.secondsAgo = std::max(0, j.at(5).get<int>()) / 1000.0;
  } else if (kind == "away" || kind == "back") {
    in.kind = kind == "away" ? ReplayInput::Kind::Away : ReplayInput::Kind::Back;
  } else {
    throw std::invalid_argument("unknown input \"" + kind + "\"");
  }
  return in;
}

}  // namespace

double Replay::FrameTime(int frame) const {
  // Frames count from 1, so frame 1 reads frameTimes[0]. For frame 0 this index wraps to a huge
  // number, but the test below looks at the frame first. Past the recorded times the answer is 1 /
  // fps, or 1/60 s when fps is 0.
  const auto index = static_cast<std::size_t>(frame - 1);
  if (frame >= 1 && index < frameTimes.size()) return frameTimes[index];
  return 1.0 / (fps > 0.0 ? fps : 60.0);
}

bool Replay::Write(const std::filesystem::path& file) const {
  Json header{{"replay", kFormat},
              {"version", version},
              {"content", contentHash},
              {"seed", seed},
              {"fps", fps},
              {"time_scale", timeScale},
              {"window", {window.x, window.y}},
              {"scene", scene},
              {"bot", bot ? Json(*bot) : Json()},
              {"buy", buy},
              {"run", run},
              {"end_frame", endFrame},
              {"distance_ft", distanceFt},
              {"save", SaveToJson(save)}};
  if (fps == 0.0) header["frame_ms"] = FrameTimesToText(frameTimes);
  std::ostringstream text;
  text << header.dump() << "\n";
  for (const ReplayInput& in : inputs) {
    Json line = Json::array({in.frame, KindName(in.kind)});
    if (in.kind == ReplayInput::Kind::Buy) {
      line.push_back(in.parameter);
      line.push_back(in.level);
    } else if (in.kind == ReplayInput::Kind::Down || in.kind == ReplayInput::Kind::Up) {
      line.push_back(in.finger);
      line.push_back(in.position.x);
      line.push_back(in.position.y);
      if (const int ageMs = WholeMilliseconds(in.secondsAgo); ageMs > 0) line.push_back(ageMs);
    }
    text << line.dump() << "\n";
  }
  // Written aside and renamed, so a kill mid-write never leaves half a replay under the real name.
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    // The inner block closes the stream before the rename, which Windows can refuse for an open
    // file. Buffered text may fail to reach the disk only at the flush, so success is judged
    // there, and on failure the file under the real name stays untouched.
    std::ofstream out(partial, std::ios::trunc | std::ios::binary);
    out << text.str();
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  return !ec;
}

std::optional<Replay> Replay::Read(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return std::nullopt;
  }
  Replay r;
  std::string line;
  int number = 0;
  try {
    while (std::getline(in, line)) {
      ++number;
      if (line.empty()) continue;
      const Json j = Json::parse(line);
      if (number > 1) {
        r.inputs.push_back(InputFromJson(j));
        continue;
      }
      if (const int format = j.is_object() ? j.value("replay", 0) : 0;
          format < kOldestFormat || format > kFormat) {
        error = "not a replay this version reads (its first line must be a replay header of format " +
                std::to_string(kOldestFormat) + " to " + std::to_string(kFormat) + ")";
        return std::nullopt;
      }
      r.version = j.at("version").get<std::string>();
      r.contentHash = j.at("content").get<std::string>();
      r.seed = j.at("seed").get<std::uint64_t>();
      r.fps = j.at("fps").get<double>();
      r.timeScale = j.at("time_scale").get<float>();
      r.window = {j.at("window").at(0).get<int>(), j.at("window").at(1).get<int>()};
      r.scene = j.at("scene").get<std::string>();
      if (!j.at("bot").is_null()) r.bot = j.at("bot").get<float>();
      r.buy = j.at("buy").get<std::string>();
      r.run = j.at("run").get<int>();
      r.endFrame = j.at("end_frame").get<int>();
      r.distanceFt = j.at("distance_ft").get<float>();
      for (const Json& e : j.at("save")) r.save.push_back(EntryFromJson(e));
      if (r.fps == 0.0) r.frameTimes = FrameTimesFromText(j.at("frame_ms").get<std::string>());
    }
  } catch (const std::exception& e) {
    error = "line " + std::to_string(number) + ": " + e.what();
    return std::nullopt;
  }
  // A file of blank lines gets past this test, but its run is still the default 0, which the range
  // test below refuses.
  if (number == 0) {
    error = "the file is empty";
    return std::nullopt;
  }
  if (!(r.fps == 0.0 || (r.fps >= 1.0 && r.fps <= 1000.0)) || r.window.x < 16 || r.window.y < 16 ||
      r.run < 1) {
    error = "the header's fps, window or run is out of range";
    return std::nullopt;
  }
  // Frame N's length is at index N - 1, so a run that ends in frame 300 needs 300 lengths. A
  // negative end frame becomes a huge unsigned number here and is refused as well.
  if (r.fps == 0.0 && r.frameTimes.size() < static_cast<std::size_t>(r.endFrame)) {
    error = "its frame times stop at frame " + std::to_string(r.frameTimes.size()) +
            ", before the run ends at " + std::to_string(r.endFrame);
    return std::nullopt;
  }
  return r;
}

bool Replay::RestoreSave(engine::Prefs& prefs) const {
  engine::Prefs::Batch batch(prefs);
  for (const engine::Prefs::Entry& e : save) {
    // get_if gives null for a type the variant does not hold, so the chain ends at the string. A
    // further value type would need its own branch, or std::get would throw.
    if (const int* i = std::get_if<int>(&e.value))
      prefs.SetInt(e.key, *i);
    else if (const float* f = std::get_if<float>(&e.value))
      prefs.SetFloat(e.key, *f);
    else
      prefs.SetString(e.key, std::get<std::string>(e.value));
  }
  return batch.Commit();
}

std::string ContentHash(const std::filesystem::path& contentDir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directories are walked in no set order; without the sort, equal folders could give different
  // hashes.
  std::sort(files.begin(), files.end());
  std::uint64_t hash = 14695981039346656037ull;
  // Xors each byte in, then multiplies, wrapping at 64 bits. The cast matters where char is
  // signed: byte 0xFF would widen to -1 and flip all 64 bits instead of the low 8.
  const auto mix = [&hash](const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
      hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  };
  for (const std::filesystem::path& file : files) {
    // Relative and with forward slashes, so the hash depends neither on where the folder lies nor
    // on the platform's separator.
    const std::string name = file.lexically_relative(contentDir).generic_string();
    mix(name.data(), name.size() + 1);  // the terminator keeps a name and the next file's bytes apart
    std::ifstream in(file, std::ios::binary);
    char buffer[8192];
    // read() fails on a short last block, yet gcount() still tells how much came in: a 10000-byte
    // file is mixed as 8192 and then 1808 bytes.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
      mix(buffer, static_cast<std::size_t>(in.gcount()));
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace game
