/*
 * Turns the settings of the chosen pattern into a list of named points and puts a copy of the
 * template at each. Points does the geometry, and both PatternJson and CreatePattern walk its
 * list, one writing scene data and the other making live objects, so the two place copies alike.
 * Points that share a group name go under one sub-parent, made when its first point comes up.
 * Point positions are local to the pattern's parent, which alone carries `patternCenter`.
 */
#include "game/toolkit/object_spawner_tool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>
#include <glm/gtc/quaternion.hpp>

#include <nlohmann/json.hpp>

#include "engine/core/rounding.h"
#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"
#include "game/toolkit/color_scope.h"

namespace game {
namespace {

// Evenly from -size/2 to size/2 (one point sits in the middle).
float Spread(int index, int count, float size) {
  // Five points over a size of 10 land on -5, -2.5, 0, 2.5 and 5. The count check also keeps the
  // divisor above 0.
  return count > 1 ? -size / 2 + size * static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
}

}  // namespace

void ObjectSpawnerEditorTool::Reflect(engine::Reflector& r) {
  r.Field("builderPattern", builderPattern);
  r.Field("patternCenter", patternCenter);
  r.Field("spawnScaleFactor", spawnScaleFactor);
  r.Field("Template", Template);
  r.Field("numberOfBallsLine", numberOfBallsLine);
  r.Field("lineDirection", lineDirection);
  r.Field("lineDistance", lineDistance);
  r.Field("numberOfBallsCircle", numberOfBallsCircle);
  r.Field("radiusCircle", radiusCircle);
  r.Field("arcAngleCircle", arcAngleCircle);
  r.Field("numberOfBallsOfOuterCircle", numberOfBallsOfOuterCircle);
  r.Field("radiusDisc", radiusDisc);
  r.Field("arcAngleDisc", arcAngleDisc);
  r.Field("numberOfCircles", numberOfCircles);
  r.Field("widthSquare", widthSquare);
  r.Field("heightSquare", heightSquare);
  r.Field("numberOfWidthBallSquare", numberOfWidthBallSquare);
  r.Field("numberOfHeightBallSquare", numberOfHeightBallSquare);
  r.Field("numberOfBallsSpiral", numberOfBallsSpiral);
  r.Field("startRadius", startRadius);
  r.Field("growFactor", growFactor);
  r.Field("delta", delta);
  r.Field("constantDistanceBetweenNodes", constantDistanceBetweenNodes);
  r.Field("widthCube", widthCube);
  r.Field("heightCube", heightCube);
  r.Field("depthCube", depthCube);
  r.Field("numberOfWidthBallCube", numberOfWidthBallCube);
  r.Field("numberOfHeightBallCube", numberOfHeightBallCube);
  r.Field("numberOfDepthBallCube", numberOfDepthBallCube);
}

// The enum value is the index into the name table, so the table must stay in the order of the
// enum's numbers. CreatePattern also finds its earlier result by this name.
std::string ObjectSpawnerEditorTool::PatternName() const {
  return std::string(engine::EnumNames<Pattern>::names[static_cast<std::size_t>(builderPattern)].second) +
         " Pattern";
}

std::vector<PatternPoint> CirclePoints(int count, float radius, float arcDegrees, const std::string& group) {
  std::vector<PatternPoint> points;
  // Both ends of the arc get a point: 4 points over 90 degrees sit at 0, 30, 60 and 90. A single
  // point stays straight up.
  const float step = count > 1 ? arcDegrees / static_cast<float>(count - 1) : 0.0f;
  for (int k = 0; k < count; ++k) {
    // A positive turn about +z carries up towards -x, the opposite way round from the spiral.
    const glm::quat turn =
        glm::angleAxis(glm::radians(step * static_cast<float>(k)), glm::vec3(0.0f, 0.0f, 1.0f));
    points.push_back({group, "Point_" + std::to_string(k), turn * glm::vec3(0.0f, radius, 0.0f)});
  }
  return points;
}

std::vector<PatternPoint> ObjectSpawnerEditorTool::Points() const {
  std::vector<PatternPoint> points;
  switch (builderPattern) {
    case Pattern::Line: {
      // A zero vector cannot be normalized; it stays zero and puts the whole line on the origin.
      const glm::vec3 dir =
          glm::length(lineDirection) > 0.0f ? glm::normalize(lineDirection) : glm::vec3(0.0f);
      // Adding half the distance shifts the centred spread so that it starts at the origin: 3
      // points over 10 lie at 0, 5 and 10. A single point lies at 5.
      for (int k = 0; k < numberOfBallsLine; ++k)
        points.push_back({"", "Point_" + std::to_string(k),
                          dir * (lineDistance / 2 + Spread(k, numberOfBallsLine, lineDistance))});
      break;
    }
    case Pattern::Square:
      for (int i = 0; i < numberOfWidthBallSquare; ++i)
        for (int j = 0; j < numberOfHeightBallSquare; ++j)
          points.push_back({"",
                            "Point_" + std::to_string(i) + "_" + std::to_string(j),
                            {Spread(i, numberOfWidthBallSquare, widthSquare),
                             Spread(j, numberOfHeightBallSquare, heightSquare), 0.0f}});
      break;
    case Pattern::Circle:
      points = CirclePoints(numberOfBallsCircle, radiusCircle, arcAngleCircle);
      break;
    case Pattern::Disc: {
      // Both values are divisors below, so a disc without rings or radius yields no points.
      if (numberOfCircles <= 0 || radiusDisc <= 0.0f) break;
      const float ringStep = radiusDisc / static_cast<float>(numberOfCircles);
      // The points dropped per ring, which is the outer count divided by the number of rings. For
      // 10 points, radius 10 and 4 rings, 2.5 rounds to the even 2, giving rings of 10, 8, 6 and 4
      // points at radii 10, 7.5, 5 and 2.5.
      const int ballStep = static_cast<int>(
          engine::RoundHalfToEven(ringStep / radiusDisc * static_cast<float>(numberOfBallsOfOuterCircle)));
      for (int i = 0; i < numberOfCircles; ++i)
        for (PatternPoint& p : CirclePoints(numberOfBallsOfOuterCircle - i * ballStep,
                                            radiusDisc - ringStep * static_cast<float>(i), arcAngleDisc,
                                            "Ring " + std::to_string(i)))
          points.push_back(std::move(p));
      break;
    }
    case Pattern::Spiral: {
      float radius = startRadius, angle = 0.0f;
      for (int i = 0; i < numberOfBallsSpiral; ++i) {
        // A chord of length `delta` on a circle of radius r spans 2 asin(delta / 2r). At radius
        // 0.6 and delta 0.2 that is about 0.335 radians. The cap at 1 keeps asin defined when
        // `delta` exceeds the diameter, and the turn is then half a circle. The first point adds
        // nothing and stays straight up.
        if (constantDistanceBetweenNodes)
          angle += i > 0 && radius > 0.0f ? 2.0f * std::asin(std::min(delta / (2.0f * radius), 1.0f)) : 0.0f;
        else
          angle = delta * static_cast<float>(i);
        points.push_back(
            {"", "Point_" + std::to_string(i), {radius * std::sin(angle), radius * std::cos(angle), 0.0f}});
        radius += growFactor;
      }
      break;
    }
    // Depth is the outermost loop, so each layer is complete before the next begins.
    case Pattern::Cube:
      for (int k = 0; k < numberOfDepthBallCube; ++k)
        for (int i = 0; i < numberOfWidthBallCube; ++i)
          for (int j = 0; j < numberOfHeightBallCube; ++j)
            points.push_back(
                {"Layer " + std::to_string(k),
                 "Point_" + std::to_string(i) + "_" + std::to_string(j),
                 {Spread(i, numberOfWidthBallCube, widthCube), Spread(j, numberOfHeightBallCube, heightCube),
                  Spread(k, numberOfDepthBallCube, depthCube)}});
      break;
  }
  return points;
}

nlohmann::json ObjectSpawnerEditorTool::PatternJson() const {
  using nlohmann::json;
  json parent = {{"name", PatternName()}, {"position", {patternCenter.x, patternCenter.y, patternCenter.z}}};
  json& children = parent["children"] = json::array();
  // A placement's scale replaces the template's own: the factor applies to that.
  float templateScale = 1.0f;
  if (const nlohmann::json* root = Template.data.get();
      root && root->contains("scale") && (*root)["scale"].is_number())
    templateScale = (*root)["scale"].get<float>();
  for (const PatternPoint& p : Points()) {
    json copy = {{"prefab", Template.file},
                 {"name", p.name},
                 {"position", {p.position.x, p.position.y, p.position.z}}};
    // A template scale of 2 with a factor of 0.5 writes 1. With a factor of 1 the key is left out
    // and the template's own scale stands.
    if (spawnScaleFactor != 1.0f) copy["scale"] = spawnScaleFactor * templateScale;
    json* under = &children;
    if (!p.group.empty()) {
      auto group =
          std::find_if(children.begin(), children.end(), [&](const json& c) { return c["name"] == p.group; });
      if (group == children.end()) {
        children.push_back({{"name", p.group}, {"children", json::array()}});
        group = children.end() - 1;
      }
      // Taken after the push_back above, which may move the array's elements, and not kept past
      // this iteration for the same reason.
      under = &(*group)["children"];
    }
    under->push_back(std::move(copy));
  }
  return parent;
}

void ObjectSpawnerEditorTool::CreatePattern() {
  engine::World& w = world();
  // Laying out again replaces the earlier result, but only one of the same pattern: a "Line
  // Pattern" stays when a circle is made.
  if (engine::Transform* old = transform().Find(PatternName())) w.Destroy(old->gameObject());
  engine::GameObject& parent = w.CreateGameObject(PatternName(), &gameObject());
  parent.transform().SetLocalPosition(patternCenter);
  engine::Content& content = engine::ContentOf(w);
  for (const PatternPoint& p : Points()) {
    engine::GameObject* under = &parent;
    if (!p.group.empty()) {
      engine::Transform* group = parent.transform().Find(p.group);
      under = group ? &group->gameObject() : &w.CreateGameObject(p.group, &parent);
    }
    engine::GameObject* copy = content.Instantiate(Template, under);
    // Without a copy the layout ends here, and the parent and whatever was already made under it
    // remain.
    if (!copy) return;
    copy->SetName(p.name);
    copy->transform().SetLocalPosition(p.position);
    // Multiplies the scale the copy came with, so the template's proportions are kept.
    copy->transform().SetLocalScale(copy->transform().localScale() * spawnScaleFactor);
  }
}

void ObjectSpawnerEditorTool::OnGUI() {
  ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);  // an aid, not in the way of the scene
  ImGui::Begin("Object spawner");
  {
    // The inner block ends the lifetime of `accent` before the rest of the window is drawn.
    const ColorScope accent(engine::Color{1.0f, 0.8f, 0.2f, 1.0f});
    ImGui::TextUnformatted((gameObject().Path() + ": " + PatternName()).c_str());
  }
  // The points are worked out anew on each draw, so the count follows the current settings.
  ImGui::Text("%d copies of %s", static_cast<int>(Points().size()), Template.file.c_str());
  if (ImGui::Button("Lay out here")) CreatePattern();
  ImGui::TextUnformatted("dragrace layout SCENE writes them into the scene file");
  ImGui::End();
}

}  // namespace game
