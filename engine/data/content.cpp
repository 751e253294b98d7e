/*
 * Turns content JSON into live objects and shared assets, and live objects back into JSON.
 * Building runs in two passes inside one world batch: first the objects and components are made
 * and their field blocks queued, then the fields are read, so a field may name an object that
 * stands later in the file. Parsed files and assets are cached by name in Content, and cached
 * documents are shared read-only. Problems are gathered as issues instead of stopping at the
 * first: loading a scene throws them together, while instantiating and cloning log them and keep
 * what was built.
 */
#include "engine/data/content.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "engine/core/files.h"
#include "engine/core/type_registry.h"
#include "engine/data/codecs.h"

namespace engine {

// A function-local static is built on the first call, so code that registers types during static
// initialization does not depend on the order of source files.
AssetTypeRegistry& AssetTypes() {
  static AssetTypeRegistry registry;
  return registry;
}

namespace {

// A key outside this list is reported as an issue, unless it starts with "//", which marks a note
// in the file. A new object property has to be added here as well as where it is read.
constexpr std::array<std::string_view, 11> kObjectKeys = {"name",     "tag",      "active",   "layer",
                                                          "position", "rotation", "scale",    "components",
                                                          "children", "prefab",   "overrides"};

// Where names in a file are resolved: the template root for a prefab, the scene otherwise.
struct Frame {
  std::string file;
  // When set, a plain path is searched below this object and "." is the object itself.
  GameObject* root = nullptr;        // nullptr: the scene
  std::size_t batchStart = 0;        // "#k" names the k-th object built from here (clones)
  std::shared_ptr<const Json> keep;  // keeps the parsed file alive while it is read
};

// A field block noted while building and read afterwards. `fields` points into a parsed file, and
// the frame's `keep` holds that file, so the pointer stays valid even if nobody else keeps the
// document.
struct PendingFields {
  ObjectId component;
  const Json* fields = nullptr;
  Frame frame;
};

// Serves one load, instantiation or copy. Call Build for each top object, then ReadAllFields once,
// all between BeginBatch and EndBatch, so that no component wakes before its fields are read.
class Builder {
 public:
  // `file`: the template being built, when it is one (a prefab that places itself is a cycle).
  Builder(World& world, Content& content, std::vector<ContentIssue>& issues, std::string file = {})
      : _world(world), _content(content), _issues(issues) {
    if (!file.empty()) _prefabChain.push_back(std::move(file));
  }

  GameObject* Build(const Json& j, GameObject* parent, const Frame& frame, bool isTemplateRoot);
  void ReadAllFields();
  // Parents come before their children, and objects from placed prefabs are included: the index
  // here is the k of "#k".
  std::vector<GameObject*> created;

 private:
  void Issue(const Frame& frame, const std::string& path, std::string field, std::string message) {
    _issues.push_back({frame.file, path, std::move(field), std::move(message)});
  }
  void ApplyObjectProperties(const Json& j, GameObject& go, const Frame& frame);
  void AddComponents(const Json& list, GameObject& go, const Frame& frame);
  void ApplyOverrides(const Json& overrides, GameObject& instance, const Frame& frame);
  GameObject* Resolve(std::string_view path, const Frame& frame) const;

  World& _world;
  Content& _content;
  std::vector<ContentIssue>& _issues;
  // Read in the order queued. A template's own blocks go in before the overrides of whoever places
  // it, so the override is read last and wins.
  std::vector<PendingFields> _pending;
  std::vector<std::string> _prefabChain;  // the templates being placed, outermost first
};

// Turns the text of a reference field into an object, or nullptr when nothing matches. It runs
// once building is over, so `created` is complete: with batchStart 0, "#2" is created[2] even for
// a field of object 0. A leading "/" searches the whole world, even from inside a prefab.
GameObject* Builder::Resolve(std::string_view path, const Frame& frame) const {
  if (path.starts_with('#')) {  // an object of this build, by order
    std::size_t k = 0;
    // sscanf needs a terminated string, which a string_view does not promise, hence the copy.
    if (std::sscanf(std::string(path.substr(1)).c_str(), "%zu", &k) != 1) return nullptr;
    return frame.batchStart + k < created.size() ? created[frame.batchStart + k] : nullptr;
  }
  if (path.starts_with('@')) {  // a live object outside the build, by id
    ObjectId id;
    if (std::sscanf(std::string(path.substr(1)).c_str(), "%u:%u", &id.index, &id.generation) != 2)
      return nullptr;
    // The cast gives nullptr when the id belongs to a component and not to an object.
    return dynamic_cast<GameObject*>(_world.Resolve(id));
  }
  if (path.starts_with('/')) return _world.Find(path.substr(1));
  if (frame.root) {
    if (path == ".") return frame.root;
    Transform* t = frame.root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  return _world.Find(path);
}

// Touches only the keys that are present; the rest keep their current values. That lets the same
// code fill a new object, adjust a placed prefab and apply an "object" override. The context gets
// no content or resolver, as the values here are plain texts, numbers and flags.
void Builder::ApplyObjectProperties(const Json& j, GameObject& go, const Frame& frame) {
  ReadContext ctx;
  ctx.file = frame.file;
  ctx.objectPath = go.Path();
  ctx.issues = &_issues;
  // Returns whether the key was there, so a setter is not called for an absent one. The scope adds
  // the key to the context while its value is read.
  auto read = [&](const char* key, auto& value) {
    if (!j.contains(key)) return false;
    Reflector::FieldScope scope(ctx, key);
    Codec<std::remove_cvref_t<decltype(value)>>::Read(j[key], value, ctx);
    return true;
  };
  std::string text;
  if (read("name", text)) go.SetName(text);
  if (read("tag", text)) go.SetTag(text);
  read("layer", go.layer);
  // Starts from the current position: the vector codec leaves `v` alone when it rejects a value,
  // so the setter then just writes the same position back.
  glm::vec3 v = go.transform().localPosition();
  if (read("position", v)) go.transform().SetLocalPosition(v);
  glm::quat q = go.transform().localRotation();
  if (read("rotation", q)) go.transform().SetLocalRotation(q);
  // A single number scales evenly: 2 becomes (2, 2, 2).
  if (j.contains("scale") && j["scale"].is_number()) {
    go.transform().SetLocalScale(glm::vec3(j["scale"].get<float>()));
  } else {
    v = go.transform().localScale();
    if (read("scale", v)) go.transform().SetLocalScale(v);
  }
  bool active = go.activeSelf();
  if (read("active", active)) go.SetActive(active);
}

// Creates the components now and leaves their fields for ReadAllFields. A bad entry is reported
// under its index, counted from 0, and skipped, so one pass reports the faults of the whole list.
void Builder::AddComponents(const Json& list, GameObject& go, const Frame& frame) {
  if (!list.is_array()) {
    Issue(frame, go.Path(), "components", "expected a list of components");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string field = "components[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      Issue(frame, go.Path(), field, "a component needs a \"type\" text");
      continue;
    }
    const std::string type = entry["type"].get<std::string>();
    Component* c = Types().Create(type, go);
    if (!c) {
      Issue(frame, go.Path(), field, "unknown component type \"" + type + "\"");
      continue;
    }
    _pending.push_back({c->id(), &entry, frame});
  }
}

// Takes path, then component type, then fields. In {"Body": {"object": {"active": false}}} the
// object Body is switched off at once, while a block under a component type is queued like any
// other field block.
void Builder::ApplyOverrides(const Json& overrides, GameObject& instance, const Frame& frame) {
  if (!overrides.is_object()) {
    Issue(frame, instance.Path(), "overrides", "expected an object of paths");
    return;
  }
  for (const auto& [path, byType] : overrides.items()) {
    if (path.starts_with("//")) continue;
    GameObject* target = path == "." ? &instance : nullptr;
    if (!target)
      if (Transform* t = instance.transform().Find(path)) target = &t->gameObject();
    if (!target) {
      Issue(frame, instance.Path(), "overrides." + path, "no object at this path inside the template");
      continue;
    }
    if (!byType.is_object()) {
      Issue(frame, instance.Path(), "overrides." + path, "expected an object of component types");
      continue;
    }
    for (const auto& [type, fields] : byType.items()) {
      if (type.starts_with("//")) continue;
      if (type == "object") {  // the object's own properties: name, active, position...
        ApplyObjectProperties(fields, *target, frame);
        continue;
      }
      Component* found = nullptr;
      // The first component of that type is taken; a second one of the same type on the object
      // cannot be reached by an override.
      for (Component* c : target->components())
        if (c->TypeName() == type) {
          found = c;
          break;
        }
      if (!found) {
        Issue(frame, target->Path(), "overrides." + path + "." + type, "no such component on this object");
        continue;
      }
      _pending.push_back({found->id(), &fields, frame});
    }
  }
}

// Handles two forms: a placed prefab, built from its own file and then adjusted, and a plain
// object. Returns nullptr when the node is not an object or its prefab cannot be placed; the
// caller carries on with the siblings, and the issue list tells what went wrong.
GameObject* Builder::Build(const Json& j, GameObject* parent, const Frame& frame, bool isTemplateRoot) {
  if (!j.is_object()) {
    Issue(frame, parent ? parent->Path() : "", "", "expected an object");
    return nullptr;
  }
  if (j.contains("prefab")) {
    if (!j["prefab"].is_string()) {
      Issue(frame, parent ? parent->Path() : "", "prefab", "expected a prefab file");
      return nullptr;
    }
    const std::string file = j["prefab"].get<std::string>();
    // If a.json places b.json and b.json places a.json, the chain holds both when a.json comes up
    // again, and the message ends in "a.json -> b.json -> a.json". Without this check the
    // recursion would not end.
    if (std::find(_prefabChain.begin(), _prefabChain.end(), file) != _prefabChain.end()) {
      std::string chain;
      for (const std::string& placed : _prefabChain) chain += placed + " -> ";
      Issue(frame, parent ? parent->Path() : "", "prefab", "the prefab contains itself: " + chain + file);
      return nullptr;
    }
    auto doc = _content.LoadJson(file, _issues);
    if (!doc) return nullptr;
    _prefabChain.push_back(file);
    // The template gets a frame of its own, so its issues name its file, but it keeps batchStart,
    // since its objects are numbered in the same `created` list.
    GameObject* instance = Build(*doc, parent, Frame{file, nullptr, frame.batchStart, doc}, true);
    // Taken off again once built, so the same prefab may be placed many times side by side; only
    // nesting inside itself is refused.
    _prefabChain.pop_back();
    if (!instance) return nullptr;
    // From here on the placing file speaks, with its own frame: its values replace the template's,
    // and its names resolve where the prefab is placed.
    ApplyObjectProperties(j, *instance, frame);
    // Comes before the added components and children, so overrides reach only what the template
    // itself made.
    if (j.contains("overrides")) ApplyOverrides(j["overrides"], *instance, frame);
    if (j.contains("components")) AddComponents(j["components"], *instance, frame);
    if (j.contains("children") && j["children"].is_array())
      for (const Json& child : j["children"]) Build(child, instance, frame, false);
    for (const auto& [key, value] : j.items())
      if (!key.starts_with("//") &&
          std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
        Issue(frame, instance->Path(), key, "no such object property");
    return instance;
  }

  GameObject& go = _world.CreateGameObject("GameObject", parent);
  // Added before the children are built, which gives the same numbering as Enumerate; "#k"
  // references in a copy depend on it.
  created.push_back(&go);
  Frame own = frame;
  // The children below are built with `own`, so names throughout the template resolve from its
  // root.
  if (isTemplateRoot) own.root = &go;
  ApplyObjectProperties(j, go, own);
  for (const auto& [key, value] : j.items())
    if (!key.starts_with("//") && std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
      Issue(own, go.Path(), key, "no such object property");
  if (j.contains("overrides")) Issue(own, go.Path(), "overrides", "only a placed prefab takes overrides");
  if (j.contains("components")) AddComponents(j["components"], go, own);
  if (j.contains("children")) {
    if (!j["children"].is_array())
      Issue(own, go.Path(), "children", "expected a list of objects");
    else
      for (const Json& child : j["children"]) Build(child, &go, own, false);
  }
  return &go;
}

void Builder::ReadAllFields() {
  for (PendingFields& p : _pending) {
    auto* c = dynamic_cast<Component*>(_world.Resolve(p.component));
    // The queue holds ids, not pointers, so a component that no longer exists is passed over.
    if (!c) continue;
    ReadContext ctx;
    ctx.file = p.frame.file;
    ctx.objectPath = c->gameObject().Path();
    ctx.field = std::string(c->TypeName());
    ctx.issues = &_issues;
    ctx.content = &_content;
    const Frame frame = p.frame;
    // The frame is captured by value, but `this` is not owned: the resolver must not be called
    // after the builder is gone.
    ctx.resolveObject = [this, frame](std::string_view path) { return Resolve(path, frame); };
    ReadFields(*c, *p.fields, ctx, {"type"});
  }
  _pending.clear();
}

}  // namespace

// Returns nothing and sets `why` when the text is malformed, nested too deep, or repeats a key
// within one object. Without the key check, a repeated key would silently lose one of its values.
std::optional<Json> ParseContentJson(std::string_view text, std::string& why) {
  // One set for each open object, the innermost last. {"a": {"a": 1}} passes because each "a" goes
  // into its own set; in {"a": 1, "a": 2} the second insert fails.
  std::vector<std::set<std::string, std::less<>>> keys;  // of every object being read
  std::string problem;
  const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    if (depth > kMaxContentNesting && problem.empty())
      problem = "nested deeper than " + std::to_string(kMaxContentNesting) + " levels";
    if (event == Event::object_start) keys.emplace_back();
    if (event == Event::object_end && !keys.empty()) keys.pop_back();
    if (event == Event::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
        problem.empty())
      problem = "the key \"" + parsed.get<std::string>() + "\" appears twice in one object";
    return problem.empty();  // past the first problem, keep nothing (no deep tree to build and free)
  };
  // Exceptions are off, so a syntax error comes back as a discarded value, and comments in the
  // text are skipped.
  Json parsed = Json::parse(text, check, false, true);
  // A root rejected by the callback comes back as null, not discarded, so a discarded result means
  // a syntax error, and that message takes precedence.
  if (parsed.is_discarded()) problem = "not valid JSON";
  if (!problem.empty()) {
    why = std::move(problem);
    return std::nullopt;
  }
  return parsed;
}

Content::Content(World& world, std::filesystem::path root) : _world(world), _root(std::move(root)) {}

// Shares the parsed documents without copying them. Files already loaded here keep their own
// document, and assets are not shared, since those are live objects.
void Content::ShareParsedFiles(const Content& other) {
  if (other._root != _root) return;  // the same names would mean other files
  for (const auto& [file, doc] : other._json) _json.emplace(file, doc);
}

// The cache key is the name as given. A failure is not cached, so the next call reads the file
// again and reports again.
std::shared_ptr<const Json> Content::LoadJson(std::string_view file, std::vector<ContentIssue>& issues) {
  if (auto it = _json.find(file); it != _json.end()) return it->second;
  const std::filesystem::path path =
      std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : _root / file;
  std::string text;
  if (const FileResult read = ReadFile(path, text); !read.ok) {
    issues.push_back({std::string(file), "", "", "cannot read the file: " + read.error});
    return nullptr;
  }
  std::string why;
  std::optional<Json> parsed = ParseContentJson(text, why);
  if (!parsed) {
    issues.push_back({std::string(file), "", "", why});
    return nullptr;
  }
  auto doc = std::make_shared<const Json>(std::move(*parsed));
  _json.emplace(std::string(file), doc);
  return doc;
}

// Gives one shared object per file name, so fields that name the same file see the same asset.
std::shared_ptr<Asset> Content::LoadAsset(std::string_view file, std::vector<ContentIssue>& issues) {
  if (auto it = _assets.find(file); it != _assets.end()) return it->second;
  auto doc = LoadJson(file, issues);
  if (!doc) return nullptr;
  if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
    issues.push_back({std::string(file), "", "type", "a data asset needs a \"type\" text"});
    return nullptr;
  }
  const std::string type = (*doc)["type"].get<std::string>();
  std::shared_ptr<Asset> asset = AssetTypes().Create(type);
  if (!asset) {
    issues.push_back({std::string(file), "", "type", "unknown asset type \"" + type + "\""});
    return nullptr;
  }
  asset->_file = std::string(file);
  // If A names B and B names A, the inner request for A finds this entry and gets the same object,
  // whose fields may not all be read yet. Without it the two would load each other forever.
  _assets.emplace(std::string(file), asset);  // before reading: assets may name each other
  // No object resolver is set: an asset belongs to no scene, so it has no place to look up object
  // names from.
  ReadContext ctx;
  ctx.file = std::string(file);
  ctx.issues = &issues;
  ctx.content = this;
  ReadFields(*asset, *doc, ctx, {"type"});
  return asset;
}

// Throws when the file cannot be read or parsed. What the template contains is checked later, when
// it is instantiated.
PrefabRef Content::Prefab(std::string_view file) {
  std::vector<ContentIssue> issues;
  auto doc = LoadJson(file, issues);
  if (!doc) throw ContentError(std::move(issues));
  return {std::string(file), doc};
}

// All or nothing: any issue, even an unknown key at the top of the file, makes the load throw with
// the full list. Otherwise it returns the top objects in file order.
std::vector<GameObject*> Content::LoadScene(std::string_view file) {
  std::vector<ContentIssue> issues;
  auto doc = LoadJson(file, issues);
  if (!doc) throw ContentError(std::move(issues));
  const Json* objects = doc->is_object() && doc->contains("objects") ? &(*doc)["objects"] : nullptr;
  if (!objects || !objects->is_array())
    throw ContentError({{std::string(file), "", "objects", "a scene needs a list of \"objects\""}});
  for (const auto& [key, value] : doc->items())
    if (key != "objects" && !key.starts_with("//"))
      issues.push_back({std::string(file), "", key, "no such scene key"});

  _world.BeginBatch();
  Builder builder(_world, *this, issues);
  std::vector<GameObject*> roots;
  for (const Json& j : *objects)
    if (GameObject* go = builder.Build(j, nullptr, Frame{std::string(file), nullptr, 0, doc}, false))
      roots.push_back(go);
  // Waits until the last top object is built, so objects may refer to each other in either
  // direction.
  builder.ReadAllFields();
  // Has to come before EndBatch, where the components of the batch wake. Destroying a root takes
  // its children with it.
  if (!issues.empty())
    for (GameObject* go : roots) _world.Destroy(*go);  // never runs half-wired
  _world.EndBatch();
  if (!issues.empty()) throw ContentError(std::move(issues));
  return roots;
}

// Softer than LoadScene: issues are logged and the object stays, with whatever could be read.
// Returns nullptr for an empty reference or when the root cannot be built.
GameObject* Content::Instantiate(const PrefabRef& prefab, GameObject* parent) {
  if (!prefab.data) {
    _world.log.Error("CONTENT", "instantiate: the prefab reference is empty");
    return nullptr;
  }
  std::vector<ContentIssue> issues;
  _world.BeginBatch();
  Builder builder(_world, *this, issues, prefab.file);
  GameObject* go = builder.Build(*prefab.data, parent, Frame{prefab.file, nullptr, 0, prefab.data}, true);
  builder.ReadAllFields();
  _world.EndBatch();
  for (const ContentIssue& issue : issues) _world.log.Error("CONTENT", issue.ToString());
  return go;
}

// The given pose replaces the position and rotation of the template's root; its scale stays. The
// inner call opens a batch within this one, so its end only lowers the depth from 2 to 1 and
// waking waits for the outer end.
GameObject* Content::Instantiate(const PrefabRef& prefab, const glm::vec3& position,
                                 const glm::quat& rotation, GameObject* parent) {
  GameObject* go = nullptr;
  // Placed before anything wakes, so an Awake sees the final pose.
  _world.BeginBatch();
  go = Instantiate(prefab, parent);
  if (go) {
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
  }
  _world.EndBatch();
  return go;
}

namespace {

// Numbers the tree parent first, then each child with its whole subtree: the root is 0, its first
// child 1, that child's child 2, the root's second child 3. Build must create objects in this same
// order.
void Enumerate(GameObject& go, std::map<const Object*, std::size_t>& ordinals) {
  const std::size_t k = ordinals.size();
  ordinals.emplace(&go, k);
  for (Transform* child : go.transform().children()) Enumerate(child->gameObject(), ordinals);
}

// Writes the tree out in full under the keys Build reads. Objects that came from a prefab are
// written as plain objects, so reading them back loads no template.
Json WriteObject(GameObject& go, WriteContext& ctx) {
  const Transform& t = go.transform();
  Json j = {{"name", go.name()},
            {"tag", go.tag()},
            {"layer", go.layer},
            {"active", go.activeSelf()},
            {"position", Codec<glm::vec3>::Write(t.localPosition(), ctx)},
            {"rotation", Codec<glm::quat>::Write(t.localRotation(), ctx)},
            {"scale", Codec<glm::vec3>::Write(t.localScale(), ctx)}};
  Json components = Json::array();
  for (Component* c : go.components()) {
    Json entry = WriteFields(*c, ctx);
    // Set after the fields are written, because AddComponents needs this key to choose the type.
    entry["type"] = std::string(c->TypeName());
    components.push_back(std::move(entry));
  }
  j["components"] = std::move(components);
  Json children = Json::array();
  for (Transform* child : t.children()) children.push_back(WriteObject(child->gameObject(), ctx));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

// Writes references as paths, unlike Clone; a reference to a component becomes the path of its
// object, and an empty one null.
Json Content::WriteComponent(Component& component) {
  WriteContext ctx;
  ctx.reference = [](const Object* o) -> Json {
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->Path();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().Path();
    return nullptr;
  };
  Json j = WriteFields(component, ctx);
  j["type"] = std::string(component.TypeName());
  return j;
}

// Copies by writing the original to JSON and building that. If the original is 0 and its wheel 1,
// a field naming the wheel is written "#1" and resolves to the copy's wheel. A reference to an
// object outside the tree is written "@index:generation" and still leads to that same object.
GameObject* Content::Clone(GameObject& original, GameObject* parent) {
  std::map<const Object*, std::size_t> ordinals;
  Enumerate(original, ordinals);
  WriteContext ctx;
  ctx.reference = [&ordinals](const Object* o) -> Json {
    const GameObject* go = dynamic_cast<const GameObject*>(o);
    if (!go)
      if (auto* c = dynamic_cast<const Component*>(o)) go = &c->gameObject();
    if (!go) return nullptr;
    if (auto it = ordinals.find(go); it != ordinals.end()) return "#" + std::to_string(it->second);
    return "@" + std::to_string(go->id().index) + ":" + std::to_string(go->id().generation);
  };
  // The document is finished before anything is created, so a copy placed under the original does
  // not end up copying itself.
  auto doc = std::make_shared<const Json>(WriteObject(original, ctx));
  std::vector<ContentIssue> issues;
  _world.BeginBatch();
  Builder builder(_world, *this, issues);
  GameObject* copy =
      builder.Build(*doc, parent, Frame{"(copy of " + original.Path() + ")", nullptr, 0, doc}, true);
  builder.ReadAllFields();
  _world.EndBatch();
  for (const ContentIssue& issue : issues) _world.log.Error("CONTENT", issue.ToString());
  return copy;
}

// LoadAsset writes its issues straight into the field's list. Comparing the count before and after
// adds the general message only when nothing more exact was reported.
std::shared_ptr<Asset> LoadAssetForField(ReadContext& ctx, const std::string& file) {
  if (!ctx.content) {
    ctx.Error("assets cannot be loaded here");
    return nullptr;
  }
  const std::size_t before = ctx.issues ? ctx.issues->size() : 0;
  std::vector<ContentIssue> own;
  auto asset = ctx.content->LoadAsset(file, ctx.issues ? *ctx.issues : own);
  if (!asset && ctx.issues && ctx.issues->size() == before) ctx.Error("cannot load asset \"" + file + "\"");
  return asset;
}

// Issues are collected apart and raised again through the context, so they point at the field that
// named the prefab. The file is only parsed here, not built.
std::shared_ptr<const Json> LoadPrefabForField(ReadContext& ctx, const std::string& file) {
  if (!ctx.content) {
    ctx.Error("prefabs cannot be loaded here");
    return nullptr;
  }
  std::vector<ContentIssue> own;
  auto doc = ctx.content->LoadJson(file, own);
  for (const ContentIssue& issue : own) ctx.Error("prefab \"" + file + "\": " + issue.message);
  return doc;
}

// Uses Linux's /proc/self/exe to find the program: for /opt/game/run it tries /opt/game/content.
// If that folder is missing, or the link cannot be read, it falls back to the directory fixed at
// build time. The error_code overloads keep a failed lookup from throwing.
std::filesystem::path DefaultContentRoot() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = exe.parent_path() / "content";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return DRAGRACE_SOURCE_CONTENT_DIR;
}

// Each World has one Content, made on first use with the default root. To use another root, call
// SetService before anything asks for it; replacing it later destroys the old one and leaves
// references to it dangling.
Content& ContentOf(World& world) {
  if (auto* content = world.FindService<Content>()) return *content;
  return world.SetService(std::make_unique<Content>(world, DefaultContentRoot()));
}

}  // namespace engine
