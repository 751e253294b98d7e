/*
 * Moves parameter values between the scene file and a separate JSON object. Both commands go
 * through LoadScene, which checks the scene with the JSON parser, maps its text to byte spans with
 * SpanParser and finds the component's entry. Export reads that entry into a RemoteParameterValues
 * and writes the full set out. Import reads the given file into the same type, then splices the
 * new values into the scene text at the recorded spans. The spans hold only for the exact text
 * they were parsed from, which is why SceneDoc keeps both together.
 */
#include "game/core/params_tool.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/files.h"
#include "engine/data/codecs.h"
#include "engine/data/content.h"
#include "game/core/remote_parameters.h"

namespace game {
namespace {

using engine::Json;

constexpr std::string_view kUsage = "usage: dragrace params export [FILE] | import FILE";
constexpr std::string_view kComponentType = "RemoteParameters";

// A JSON file of at most a few MB; nothing, with the problem named on err, otherwise.
std::optional<Json> ReadJson(const std::filesystem::path& path, const std::string& name, std::ostream& err) {
  std::string text, why;
  if (const engine::FileResult read = engine::ReadFile(path, text); !read.ok) {
    err << "cannot read " << name << ": " << read.error << "\n";
    return std::nullopt;
  }
  std::optional<Json> parsed = engine::ParseContentJson(text, why);
  if (!parsed) err << name << ": " << why << "\n";
  return parsed;
}

// --- Where values sit in a JSON text --------------------------------------
// The import edits the scene as text, so the designer's layout, comments and
// key order survive; this maps the text to byte ranges. It reads only text
// that the JSON parser has already accepted.

struct Node {
  enum class Kind { Object, Array, Scalar };
  Kind kind = Kind::Scalar;
  std::size_t begin = 0;               // first byte of the value
  std::size_t end = 0;                 // one past its last byte
  std::vector<std::string> keys;       // objects: member names, decoded
  std::vector<std::size_t> keyBegins;  // objects: where each member's name starts
  std::vector<Node> children;          // objects: member values; arrays: items

  // Relies on keys, keyBegins and children growing in step, so that one index serves all three.
  // Arrays and scalars have no keys and give nullptr.
  const Node* Member(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return &children[i];
    return nullptr;
  }
};

// A recursive descent that records positions and leaves values undecoded. _pos only moves forward,
// so an instance parses its text once, and each Value call leaves _pos just past what it read. In
// {"a": 1} the key begins at 1, the number spans 6 to 7 and the object 0 to 8.
class SpanParser {
 public:
  explicit SpanParser(std::string_view text) : _text(text) {}
  Node Parse() { return Value(); }

 private:
  bool At(char c) const { return _pos < _text.size() && _text[_pos] == c; }
  bool AtText(std::string_view s) const { return _text.substr(_pos, s.size()) == s; }

  void Skip() {  // whitespace and comments
    while (_pos < _text.size()) {
      if (std::string_view(" \t\r\n").find(_text[_pos]) != std::string_view::npos) {
        ++_pos;
      } else if (AtText("//")) {
        const std::size_t eol = _text.find('\n', _pos);
        _pos = eol == std::string_view::npos ? _text.size() : eol + 1;
      } else if (AtText("/*")) {
        const std::size_t close = _text.find("*/", _pos + 2);
        _pos = close == std::string_view::npos ? _text.size() : close + 2;
      } else {
        return;
      }
    }
  }

  void SkipString() {  // from the opening quote to one past the closing one
    ++_pos;
    while (_pos < _text.size() && _text[_pos] != '"') _pos += _text[_pos] == '\\' ? 2 : 1;
    _pos = std::min(_pos + 1, _text.size());
  }

  Node Value() {
    Skip();
    Node node;
    // Taken after Skip, so a replaced value leaves the whitespace and comments in front of it
    // alone.
    node.begin = _pos;
    if (At('{') || At('[')) {
      const bool isObject = At('{');
      node.kind = isObject ? Node::Kind::Object : Node::Kind::Array;
      const char close = isObject ? '}' : ']';
      ++_pos;
      for (Skip(); _pos < _text.size() && !At(close); Skip()) {
        if (isObject) {
          const std::size_t keyBegin = _pos;
          SkipString();
          node.keyBegins.push_back(keyBegin);
          // Decoding through the JSON parser lets a key written with escapes match its plain
          // spelling in Member.
          node.keys.push_back(Json::parse(_text.substr(keyBegin, _pos - keyBegin)).get<std::string>());
          Skip();
          ++_pos;  // the colon
        }
        node.children.push_back(Value());
        Skip();
        if (At(',')) ++_pos;
      }
      ++_pos;  // the closing bracket
    } else if (At('"')) {
      SkipString();
    } else {
      while (_pos < _text.size() &&
             std::string_view(",}] \t\r\n/").find(_text[_pos]) == std::string_view::npos)
        ++_pos;
    }
    node.end = std::min(_pos, _text.size());
    return node;
  }

  std::string_view _text;
  std::size_t _pos = 0;
};

Json Decode(std::string_view text, const Node& node) {
  // The last two arguments turn exceptions off and allow comments. Text that fails to parse gives
  // a discarded value, which compares unequal to the component name in FindEntry.
  return Json::parse(text.substr(node.begin, node.end - node.begin), nullptr, false, true);
}

// The first RemoteParameters entry, depth first through objects and their children (the creation order).
const Node* FindEntry(std::string_view text, const Node& object) {
  if (object.kind != Node::Kind::Object) return nullptr;
  if (const Node* components = object.Member("components");
      components && components->kind == Node::Kind::Array)
    for (const Node& component : components->children)
      if (const Node* type = component.kind == Node::Kind::Object ? component.Member("type") : nullptr;
          type && Decode(text, *type) == kComponentType)
        return &component;
  if (const Node* children = object.Member("children"); children && children->kind == Node::Kind::Array)
    for (const Node& child : children->children)
      if (const Node* found = FindEntry(text, child)) return found;
  return nullptr;
}

// The scene file, its layout and its RemoteParameters entry.
struct SceneDoc {
  std::string text;
  Node root;
  // Points into the tree under `root`, so that tree must not change while the entry is in use. In
  // a copied SceneDoc it would still point into the source's tree.
  const Node* entry = nullptr;
};

bool LoadScene(const std::filesystem::path& path, SceneDoc& doc, std::ostream& err) {
  // A key twice in the scene would leave the edit in one copy and the game reading the other.
  if (!ReadJson(path, kParamsSceneFile, err)) return false;
  // ReadJson hands back only the parsed value, while the spans must refer to the raw bytes, so the
  // text is read again.
  engine::ReadFile(path, doc.text);
  doc.root = SpanParser(doc.text).Parse();
  if (const Node* objects = doc.root.Member("objects"); objects && objects->kind == Node::Kind::Array)
    for (const Node& object : objects->children)
      if ((doc.entry = FindEntry(doc.text, object))) break;
  if (!doc.entry) {
    err << kParamsSceneFile << ": no " << kComponentType << " component in the scene\n";
    return false;
  }
  return true;
}

// Reads `fields` into `values`; false, with every problem named on err, when something is refused.
bool ReadValues(const Json& fields, const std::string& file, RemoteParameterValues& values, std::ostream& err,
                std::initializer_list<std::string_view> alsoKnown = {}) {
  std::vector<engine::ContentIssue> issues;
  engine::ReadContext ctx;
  ctx.file = file;
  ctx.issues = &issues;
  // `alsoKnown` names keys that may stand among the fields without being parameters; Export passes
  // "type" because it reads the scene's whole component entry.
  engine::ReadFields(values, fields, ctx, alsoKnown);
  for (engine::ContentIssue& issue : issues) {
    if (issue.message == "no such field") issue.message = "unknown parameter";
    err << issue.ToString() << "\n";
  }
  return issues.empty();
}

// The shortest text that reads back as the same single-precision value (0.1, not 0.10000000149011612).
Json Tidy(const Json& value) {
  if (!value.is_number_float()) return value;
  std::array<char, 32> text{};
  // The shortest float text has about 15 characters at most, so the buffer cannot run out. For
  // 0.1f it is "0.1"; read back as a double, that is the value which dump prints as 0.1 again.
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value.get<float>());
  double shortest = 0.0;
  std::from_chars(text.data(), written.ptr, shortest);
  return shortest;
}

Json WriteValues(RemoteParameterValues& values) {
  engine::WriteContext ctx;
  Json out = engine::WriteFields(values, ctx);
  for (auto& [key, value] : out.items()) value = Tidy(value);
  return out;
}

std::string KnownKeys() {
  RemoteParameterValues defaults;
  // Writing a default set yields the names, so the list follows the reflected fields and needs no
  // upkeep of its own.
  const Json keys = WriteValues(defaults);
  std::string names;
  for (const auto& [key, value] : keys.items()) names += (names.empty() ? "" : ", ") + key;
  return names;
}

int Export(const std::filesystem::path& contentRoot, const std::optional<std::string>& file,
           std::ostream& out, std::ostream& err) {
  SceneDoc doc;
  if (!LoadScene(contentRoot / kParamsSceneFile, doc, err)) return 1;
  RemoteParameterValues values;
  if (!ReadValues(Decode(doc.text, *doc.entry), kParamsSceneFile, values, err, {"type"})) return 1;
  const std::string text = WriteValues(values).dump(2) + "\n";
  if (!file || *file == "-") {
    // Flushed before the stream is tested, since a failed write may show only when the buffer goes
    // out. No message follows on this path, so `out` carries nothing but the JSON.
    out << text << std::flush;
    if (out) return 0;
    err << "cannot write the parameters to standard output\n";
    return 1;
  }
  if (!WriteToolFile(*file, text, err)) return 1;
  out << "exported the parameters of " << kParamsSceneFile << " to " << *file << "\n";
  return 0;
}

// Replaces the bytes from begin up to, not including, end. With begin equal to end it is a pure
// insertion.
struct Edit {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string text;
};

// The text between the last two members of an entry (",\n      "), so an added key lines up with the rest.
std::string MemberSeparator(const std::string& text, const Node& entry) {
  const std::size_t n = entry.children.size();
  if (n < 2) return ", ";
  // Runs from the end of the second-last value to the opening quote of the last key, so it holds
  // the comma, the line break and the indent. A slash in it means a comment, which must not be
  // copied along with each added key; then, as with a single member, a plain ", " serves.
  const std::size_t from = entry.children[n - 2].end;
  const std::string between = text.substr(from, entry.keyBegins[n - 1] - from);
  return between.find('/') == std::string::npos ? between : ", ";
}

int Import(const std::filesystem::path& contentRoot, const std::string& file, std::ostream& out,
           std::ostream& err) {
  const std::optional<Json> given = ReadJson(file, file, err);
  if (!given) return 2;
  const Json& fields = *given;
  if (!fields.is_object()) {
    err << file << ": expected a JSON object of parameters\n";
    return 2;
  }
  // The input is checked in full before the scene is opened, so a refused file returns 2 with the
  // scene unread. Trouble with the scene itself returns 1.
  RemoteParameterValues values;
  if (!ReadValues(fields, file, values, err)) {
    err << "nothing was imported; the parameters are: " << KnownKeys() << "\n";
    return 2;
  }

  const std::filesystem::path scenePath = contentRoot / kParamsSceneFile;
  SceneDoc doc;
  if (!LoadScene(scenePath, doc, err)) return 1;
  const Json canonical = WriteValues(values);
  std::vector<Edit> edits;
  // Inserts right behind the last value, ahead of any comment that follows it. back() has an
  // element to return, because FindEntry matches only entries with a "type" member.
  Edit added{doc.entry->children.back().end, doc.entry->children.back().end, ""};
  std::string names;
  for (const auto& [key, value] : fields.items()) {
    if (key.starts_with("//")) continue;  // a designer's comment, not a parameter
    names += (names.empty() ? "" : ", ") + key;
    // Written from the values as read and tidied, not from the file's own digits, so
    // 0.10000000149011612 enters the scene as 0.1. at() finds the key because ReadValues has
    // already refused unknown names.
    const std::string valueText = canonical.at(key).dump();
    if (const Node* existing = doc.entry->Member(key))
      edits.push_back({existing->begin, existing->end, valueText});
    else
      added.text += MemberSeparator(doc.text, *doc.entry) + Json(key).dump() + ": " + valueText;
  }
  // All new keys share one edit because they go to the same position; as separate edits with equal
  // begins, the sort could leave them in any order.
  if (!added.text.empty()) edits.push_back(std::move(added));
  if (edits.empty()) {
    out << "nothing to import from " << file << "\n";
    return 0;
  }
  // Applied from the back of the text to the front, so that no edit shifts the bytes a later one
  // names. With a value at 90 to 93 and an insertion at 93, the insertion goes first and 90 to 93
  // still covers the old value.
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
  std::string text = doc.text;
  for (const Edit& edit : edits) text.replace(edit.begin, edit.end - edit.begin, edit.text);
  // Comments must be allowed in this check, since the edited text keeps those of the scene.
  assert(!Json::parse(text, nullptr, false, true).is_discarded() && "params import produced invalid JSON");

  if (!WriteToolFile(scenePath, text, err)) return 1;
  out << "imported " << names << " into " << kParamsSceneFile << "\n";
  return 0;
}

}  // namespace

bool WriteToolFile(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
  const engine::FileResult written = engine::WriteFile(path, text);
  if (!written.ok) err << "cannot write " << path.string() << ": " << written.error << "\n";
  return written.ok;
}

int RunParamsTool(const std::vector<std::string>& args, const std::filesystem::path& contentRoot,
                  std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "export" && args.size() <= 2)
    return Export(contentRoot, args.size() == 2 ? std::optional<std::string>(args[1]) : std::nullopt, out,
                  err);
  if (!args.empty() && args[0] == "import" && args.size() == 2) return Import(contentRoot, args[1], out, err);
  // Surplus words end up here too: `export a b` runs nothing and returns 2.
  err << kUsage << "\n";
  return 2;
}

}  // namespace game
