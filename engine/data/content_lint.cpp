/*
 * Finds needless and unknown component keys by experiment. LintContent collects and parses the
 * files, then hands them one after another to a single Linter, which walks the object tree down to
 * the component entries. For an entry, a component is created in a scratch world and written back
 * untouched, which gives the defaults; then each key is read alone into a fresh component, and
 * what that writes is compared with them. Findings gather in the Linter until the walk is over,
 * and RunContentTool prints them and turns their counts into an exit code.
 */
#include "engine/data/content_lint.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/data/codecs.h"
#include "engine/data/content.h"

namespace engine {
namespace {

class Linter {
 public:
  explicit Linter(const std::filesystem::path& root) : _content(_world, root) {
    _world.log.SetEcho(false);
    _world.BeginBatch();  // the scratch components never wake
  }

  void File(const std::string& file, const Json& doc) {
    _file = file;
    // A scene holds a list of roots, while a template is itself the root object, so its pointers
    // start at "/components" or "/children".
    if (doc.contains("objects") && doc["objects"].is_array()) {
      const Json& objects = doc["objects"];
      for (std::size_t i = 0; i < objects.size(); ++i) Object(objects[i], "/objects/" + std::to_string(i));
    } else {
      Object(doc, "");
    }
  }

  std::vector<LintFinding> findings;

 private:
  void Object(const Json& object, const std::string& pointer) {
    if (!object.is_object()) return;
    const std::string name = object.value("name", std::string());
    if (object.contains("components") && object["components"].is_array()) {
      const Json& components = object["components"];
      for (std::size_t i = 0; i < components.size(); ++i)
        Component(components[i], name, pointer + "/components/" + std::to_string(i));
    }
    if (object.contains("children") && object["children"].is_array()) {
      const Json& children = object["children"];
      for (std::size_t i = 0; i < children.size(); ++i)
        Object(children[i], pointer + "/children/" + std::to_string(i));
    }
  }

  void Component(const Json& entry, const std::string& object, const std::string& pointer) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) return;
    const std::string type = entry["type"].get<std::string>();
    const Json defaults = Written(type, nullptr);
    if (defaults.is_null()) return;  // an unknown type: the loader names it
    for (const auto& [key, value] : entry.items()) {
      if (key == "type" || key.starts_with("//")) continue;
      // Starts as Unknown and is changed below once the key turns out to be a field that repeats
      // its default.
      LintFinding finding{LintFinding::Kind::Unknown, _file, pointer + "/" + Escaped(key), object, type, key};
      if (!defaults.contains(key)) {
        findings.push_back(std::move(finding));
        continue;
      }
      // Keys are tried one at a time, so a key that cannot be read here does not spoil the result
      // for its neighbours. If mass defaults to 1, {"mass": 1} writes back the same value and is
      // reported, while {"mass": 2} is not.
      const Json one = {{key, value}};
      const Json read = Written(type, &one);
      // Written gives null when the value did not read cleanly; such a key has nothing to compare
      // and is not reported.
      if (read.is_object() && read.contains(key) && read[key] == defaults[key]) {
        finding.kind = LintFinding::Kind::Default;
        findings.push_back(std::move(finding));
      }
    }
  }

  // A fresh component of `type` with `fields` read into it, written back; null when the type is
  // unknown or the fields do not read cleanly (a reference into the scene, a file that is missing).
  Json Written(const std::string& type, const Json* fields) {
    GameObject& go = _world.CreateGameObject("lint");
    Json out;
    if (engine::Component* c = Types().Create(type, go)) {
      std::vector<ContentIssue> issues;
      ReadContext ctx;
      ctx.issues = &issues;
      ctx.content = &_content;
      if (fields) ReadFields(*c, *fields, ctx, {"type"});
      WriteContext write;
      if (issues.empty()) out = WriteFields(*c, write);
    }
    _world.Destroy(go);
    return out;
  }

  static std::string Escaped(const std::string& key) {  // JSON pointer escaping
    std::string out;
    // Going character by character keeps the "~" of an escape from being escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char ch : key) out += ch == '~' ? "~0" : ch == '/' ? "~1" : std::string(1, ch);
    return out;
  }

  // Must stay above _content, which keeps a reference to it and so has to be built after it and
  // destroyed before it.
  World _world;
  Content _content;
  std::string _file;
};

}  // namespace

std::vector<LintFinding> LintContent(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // Opening and advancing the iterator report failure through ec, which ends the walk with the
  // files found so far.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != decltype(it)();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file() && (name.ends_with(".scene.json") || name.ends_with(".prefab.json")))
      files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the findings come out in the same order on every
  // run.
  std::sort(files.begin(), files.end());
  Linter linter(root);
  for (const std::filesystem::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    const std::optional<Json> doc = ParseContentJson(text.str(), why);
    if (doc) linter.File(std::filesystem::relative(path, root).generic_string(), *doc);
  }
  return std::move(linter.findings);
}

int RunContentTool(const std::vector<std::string>& args, const std::filesystem::path& root, std::ostream& out,
                   std::ostream& err) {
  bool failOnDefaults = false, json = false;
  // Options start after the command word, which is checked only after this loop, so a bad option
  // is reported before a wrong command.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--fail-on-defaults") {
      failOnDefaults = true;
    } else if (args[i] == "--json") {
      json = true;
    } else {
      err << "content lint: unknown option " << args[i] << "\n";
      return 2;
    }
  }
  if (args.empty() || args[0] != "lint") {
    err << "usage: content lint [--fail-on-defaults] [--json]\n";
    return 2;
  }
  int defaults = 0, unknown = 0;
  for (const LintFinding& f : LintContent(root)) {
    const bool isDefault = f.kind == LintFinding::Kind::Default;
    (isDefault ? defaults : unknown)++;
    // The summary is left out in this mode too, so that every output line parses as one JSON
    // object.
    if (json) {
      out << Json{{"kind", isDefault ? "default" : "unknown"}, {"file", f.file}, {"pointer", f.pointer}}
                 .dump()
          << "\n";
      continue;
    }
    const std::string where = f.object.empty() ? "" : " of \"" + f.object + "\"";
    out << f.file << ": " << f.type << where << ": \"" << f.key << "\" "
        << (isDefault ? "repeats the code's default" : "names no field") << " (" << f.pointer << ")\n";
  }
  if (!json) out << defaults << " keys repeat a default, " << unknown << " name no field\n";
  // With 3 defaults and 0 unknown keys this gives 0, or 1 under --fail-on-defaults; a single
  // unknown key gives 1 either way.
  return unknown > 0 || (failOnDefaults && defaults > 0) ? 1 : 0;
}

}  // namespace engine
