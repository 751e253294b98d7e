#pragma once
// ContentLint: what the scene and template files of a content folder say that
// they need not, or cannot. A file states only what differs from the code's
// defaults, so for every component of every object it lists
//   - keys whose value is the field's default (the file need not say it), and
//   - keys that name no field of the component (the loader refuses those).
// A value is compared the way the loader sees it: read into a fresh component
// and written back, so 0.5 and 0.50, or "#FFFFFF" and [1, 1, 1], are the same.
// Designer comments ("//" keys) and prefab overrides are left alone.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

struct LintFinding {
  enum class Kind { Default, Unknown };
  Kind kind = Kind::Default;
  std::string file;     // relative to the content folder
  std::string pointer;  // the key's JSON pointer in the file: "/objects/0/components/1/mesh"
  std::string object;   // the object's name ("" when it has none)
  std::string type;     // the component type
  std::string key;
};

// Every finding of the *.scene.json and *.prefab.json files under `root`, file by file in path order.
std::vector<LintFinding> LintContent(const std::filesystem::path& root);

// `content lint [--fail-on-defaults] [--json]`: prints the findings (one JSON object a line with --json)
// and a summary. Exit codes: 1 when a key names no field (or, with --fail-on-defaults, repeats a
// default), 0 otherwise, 2 bad usage.
int RunContentTool(const std::vector<std::string>& args, const std::filesystem::path& root, std::ostream& out,
                   std::ostream& err);

}  // namespace engine
