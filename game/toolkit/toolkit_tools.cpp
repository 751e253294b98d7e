/*
 * Runs two command-line tools: one prints the global action names, the other loads a scene into a
 * World, lets its layout components place their pieces and copies the results back. The layout
 * tool holds the scene twice, as parsed JSON and as live objects, and NodeOf links the two by
 * object name. Patterns go in first, then boxes, then pools. The file is written once, after all
 * of them, so a scene that fails to parse or load is left as it was.
 */
#include "game/toolkit/toolkit_tools.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"
#include "game/core/global_action_controller.h"
#include "game/core/params_tool.h"
#include "game/toolkit/hollow_box.h"
#include "game/toolkit/object_spawner_tool.h"
#include "game/toolkit/pool_controller.h"

namespace game {
namespace {

using engine::Json;

constexpr std::string_view kActionsUsage = "usage: dragrace actions list";
constexpr std::string_view kLayoutUsage = "usage: dragrace layout SCENE";

// The scene file's object at a live object's path ("Root/Child"), or nullptr (inside a placed template).
Json* NodeOf(Json& scene, const engine::GameObject& go) {
  std::vector<const engine::GameObject*> chain;
  // Parents go in at the front, so the chain runs from the root down, the order in which the JSON
  // nests.
  for (const engine::Transform* t = &go.transform(); t; t = t->parent())
    chain.insert(chain.begin(), &t->gameObject());
  Json* level = scene.contains("objects") ? &scene["objects"] : nullptr;
  Json* node = nullptr;
  for (const engine::GameObject* step : chain) {
    if (!level || !level->is_array()) return nullptr;
    node = nullptr;
    // There is no early exit, so among siblings of the same name the last one wins. Entries with
    // "prefab" are passed over, and a path that leads through one ends in nullptr.
    for (Json& candidate : *level)
      if (candidate.value("name", std::string()) == step->name() && !candidate.contains("prefab"))
        node = &candidate;
    if (!node) return nullptr;
    // A null level is harmless for the last step; if the chain goes on, the next round returns
    // nullptr.
    level = node->contains("children") ? &(*node)["children"] : nullptr;
  }
  return node;
}

Json Vec(const glm::vec3& v) {
  return Json::array({v.x, v.y, v.z});
}

// A piece's transform written into the scene; a piece the layout made is added as a cube with a box collider.
void WritePiece(Json& scene, const engine::GameObject& piece) {
  Json* node = NodeOf(scene, piece);
  // No entry means the layout created the piece, so one is added under its parent's entry. A piece
  // without a parent, or whose parent is not in the file either, is not written.
  if (!node) {
    Json* parent =
        piece.transform().parent() ? NodeOf(scene, piece.transform().parent()->gameObject()) : nullptr;
    if (!parent) return;
    // Indexing a missing key creates a null value, which has to become an array before push_back.
    Json& children = (*parent)["children"];
    if (!children.is_array()) children = Json::array();
    children.push_back(
        {{"name", piece.name()},
         {"components", Json::array({{{"type", "MeshRenderer"}}, {{"type", "BoxCollider"}}})}});
    // Taken after push_back, because a growing array may move its elements.
    node = &children.back();
  }
  // Local values are written, since the entry sits inside its parent's "children". Old and newly
  // added pieces both pass through here.
  const engine::Transform& t = piece.transform();
  (*node)["position"] = Vec(t.localPosition());
  (*node)["rotation"] = Vec(t.localEulerAngles());
  (*node)["scale"] = Vec(t.localScale());
}

// A component's reference list written as paths from its object ("Wall 0").
Json PiecePaths(const std::vector<engine::Ref<engine::GameObject>>& pieces, const engine::GameObject& owner) {
  Json paths = Json::array();
  // Empty references are skipped, so the list can be shorter than `pieces`. With an owner path of
  // "Room/Box", the piece "Wall 0" becomes "Room/Box/Wall 0", which holds only for direct children
  // of the owner.
  for (const auto& piece : pieces)
    if (piece) paths.push_back(owner.Path() + "/" + piece->name());
  return paths;
}

// Gives the first component entry of that type, or nullptr; the pointer reaches into `node`, so
// edits through it change the scene.
Json* ComponentNode(Json& node, std::string_view type) {
  for (Json& c : node["components"])
    if (c.value("type", std::string()) == type) return &c;
  return nullptr;
}

}  // namespace

int RunActionsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1 || args[0] != "list") {
    err << kActionsUsage << "\n";
    return 2;
  }
  const auto& descriptions = GlobalActionController::Descriptions();
  for (const std::string& name : GlobalActionController::GetActionNames()) {
    out << name << (GlobalActionController::IsActionInt(name) ? " (int)" : "");
    // The description is optional: an int action with one prints as "Name (int)  text", one
    // without ends after the name.
    if (auto it = descriptions.find(name); it != descriptions.end()) out << "  " << it->second;
    out << "\n";
  }
  return 0;
}

int RunLayoutTool(const std::vector<std::string>& args, const std::filesystem::path& contentRoot,
                  std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << kLayoutUsage << "\n";
    return 2;
  }
  std::filesystem::path path = args[0];
  // The argument is tried as given, from the working directory, before it is looked up under the
  // content folder.
  if (!std::filesystem::exists(path)) path = contentRoot / args[0];
  // LoadScene takes a path relative to the content root. A result that begins with ".." lies
  // outside the root and is refused below.
  const std::filesystem::path relative =
      std::filesystem::relative(std::filesystem::absolute(path), std::filesystem::absolute(contentRoot));
  if (!std::filesystem::exists(path) || relative.empty() || *relative.begin() == "..") {
    err << "dragrace layout: \"" << args[0] << "\" is no scene inside the content folder "
        << contentRoot.string() << "\n";
    return 1;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The false turns parse exceptions off; bad input comes back as a discarded value instead.
  Json scene = Json::parse(text.str(), nullptr, false);
  if (scene.is_discarded()) {
    err << "dragrace layout: " << path.string() << " is not JSON\n";
    return 1;
  }

  engine::World world;
  world.log.SetEcho(false);
  engine::Content& content = world.SetService(std::make_unique<engine::Content>(world, contentRoot));
  try {
    content.LoadScene(relative.generic_string());
  } catch (const engine::ContentError& e) {
    err << "dragrace layout: " << e.what() << "\n";
    return 1;
  }
  int laidOut = 0;
  for (ObjectSpawnerEditorTool* tool : world.FindAll<ObjectSpawnerEditorTool>(true)) {
    Json* node = NodeOf(scene, tool->gameObject());
    if (!node) continue;
    Json& children = (*node)["children"];
    if (!children.is_array()) children = Json::array();
    // Drops the child an earlier run wrote under the pattern's name, so running the tool again
    // replaces the pattern instead of adding a second one.
    children.erase(
        std::remove_if(children.begin(), children.end(),
                       [&](const Json& c) { return c.value("name", std::string()) == tool->PatternName(); }),
        children.end());
    children.push_back(tool->PatternJson());
    ++laidOut;
  }
  for (HollowBox* box : world.FindAll<HollowBox>(true)) {
    Json* node = NodeOf(scene, box->gameObject());
    if (!node) continue;
    // `node` was found before the layout and stays valid as long as new pieces go under the box:
    // that grows the node's own "children", not the array that holds the node.
    box->Layout();
    for (const auto& piece : box->walls) WritePiece(scene, *piece);
    for (const auto* piece : {box->ground.get(), box->ceil.get()})
      if (piece) WritePiece(scene, *piece);
    // The component's references are rewritten as paths, so they also name pieces that were only
    // just added to the file.
    if (Json* c = ComponentNode(*node, "HollowBox")) {
      (*c)["walls"] = PiecePaths(box->walls, box->gameObject());
      if (box->ground) (*c)["ground"] = box->gameObject().Path() + "/" + box->ground->name();
      if (box->ceil) (*c)["ceil"] = box->gameObject().Path() + "/" + box->ceil->name();
    }
    ++laidOut;
  }
  for (PoolController* pool : world.FindAll<PoolController>(true)) {
    // NodeOf serves only as a test here. A pool without its own entry, or with other than four
    // walls, is neither laid out nor counted.
    if (!NodeOf(scene, pool->gameObject()) || pool->Walls.size() != 4) continue;
    pool->Layout();
    for (const auto* piece : {pool->Trigger.get(), pool->HoleMesh.get(), pool->Bottom.get(),
                              pool->BackSupport.get(), pool->RightSupport.get(), pool->LeftSupport.get()})
      if (piece) WritePiece(scene, *piece);
    for (const auto& wall : pool->Walls)
      if (wall) WritePiece(scene, *wall);
    ++laidOut;
  }
  if (!WriteToolFile(path, scene.dump(2) + "\n", err)) return 1;
  out << "laid out " << laidOut << (laidOut == 1 ? " object" : " objects") << " in " << path.string() << "\n";
  return 0;
}

}  // namespace game
