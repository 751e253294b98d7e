#pragma once
// Content: the World's access to the content folder — scenes
// (`*.scene.json`), object templates (`*.prefab.json`) and data assets
// (`*.asset.json`), each parsed once and cached by its path relative to the
// folder.
//
// An object in a scene or prefab file:
//   {"name": "Car", "tag": "Player", "active": true, "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//    "components": [{"type": "VehicleController", "maxSpeed": 120}],
//    "children": [ ...objects... ]}
// A placed template: {"prefab": "prefabs/wall.prefab.json", "name": ..., "position": ...,
//    "overrides": {"Bricks/Top": {"Rigidbody": {"mass": 2}}}, "components": [...], "children": [...]}
// A scene file: {"objects": [ ...objects... ]}. Keys starting with "//" are comments.
//
// References name objects by path: in a template, from its root ("." is the
// root itself); in a scene, from the scene's roots; a leading "/" always means
// the scene. Every object of a load is created and every field read before any
// Awake runs (one batch).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/data/asset.h"
#include "engine/data/content_error.h"
#include "engine/data/prefab_ref.h"
#include "engine/data/reflector.h"

namespace engine {

class Content {
 public:
  Content(World& world, std::filesystem::path root);
  const std::filesystem::path& root() const { return _root; }

  // --- Files (cached; problems go to `issues`, the result is then nullptr)
  std::shared_ptr<const Json> LoadJson(std::string_view file, std::vector<ContentIssue>& issues);
  std::shared_ptr<Asset> LoadAsset(std::string_view file, std::vector<ContentIssue>& issues);
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view file);  // throws ContentError
  PrefabRef Prefab(std::string_view file);              // throws ContentError
  // Takes over the files another world's content (of the same folder) has parsed, so that many worlds
  // built one after another read and parse each file once. Parsed files never change; assets are not shared.
  void ShareParsedFiles(const Content& other);

  // --- Building objects
  // Builds every object of a scene file; throws ContentError (and builds nothing) when it is broken.
  std::vector<GameObject*> LoadScene(std::string_view file);
  // Builds a template under `parent`; problems are logged (CONTENT) and what could be built is returned.
  GameObject* Instantiate(const PrefabRef& prefab, GameObject* parent = nullptr);
  GameObject* Instantiate(const PrefabRef& prefab, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);
  // A copy of a live object and its subtree; references inside the copy point into the copy.
  GameObject* Clone(GameObject& original, GameObject* parent = nullptr);

  // --- Writing back
  static Json WriteComponent(Component& component);  // type and every field, for export and tools

 private:
  World& _world;
  std::filesystem::path _root;
  std::map<std::string, std::shared_ptr<const Json>, std::less<>> _json;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> _assets;
};

// Content files nest at most this deep (objects and lists), which bounds the loader's recursion.
inline constexpr int kMaxContentNesting = 256;

// Parses a content text (comments allowed). Nothing, with the reason in `why`, when it is not JSON, when
// one object repeats a key (only one copy would count, silently) or when it nests too deep.
std::optional<Json> ParseContentJson(std::string_view text, std::string& why);

// The world's content service; made on first use for the default content folder.
Content& ContentOf(World& world);
// The content folder next to the binary, else the source tree's.
std::filesystem::path DefaultContentRoot();

template <class T>
std::shared_ptr<T> Content::LoadAsset(std::string_view file) {
  std::vector<ContentIssue> issues;
  auto asset = std::dynamic_pointer_cast<T>(LoadAsset(file, issues));
  if (!asset && issues.empty())
    issues.push_back({std::string(file), "", "", "asset is not of the expected type"});
  if (!issues.empty()) throw ContentError(std::move(issues));
  return asset;
}

}  // namespace engine
