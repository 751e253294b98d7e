#pragma once
// ObjectSpawnerEditorTool: an authoring tool that lays copies of `Template`
// out in a pattern (line, square, circle, disc, spiral or cube) under a parent
// named after the pattern ("Circle Pattern") placed at `patternCenter` below
// the tool. `dragrace layout SCENE` writes the copies into the scene file
// (PatternJson); with the debug overlay up, the tool's window shows the
// pattern and makes the copies live (CreatePattern) to look at.
//
// Point k of a circle of n lies `radiusCircle` along up turned about forward
// by arcAngleCircle / (n - 1) x k degrees. A disc is rings of circles,
// `numberOfCircles` of them, each ring smaller by radiusDisc / numberOfCircles
// with proportionally fewer points. A spiral starts straight up at
// `startRadius` and turns towards +x, its radius growing by `growFactor` a
// point, its angle by `delta` radians a point, or, with
// `constantDistanceBetweenNodes`, by whatever keeps neighbours `delta` apart.
// Lines, squares and cubes are evenly spaced grids centred on the pattern's
// origin (a line starts there); square and cube points are "Point_i_j",
// a cube's layers "Layer k".
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/data/prefab_ref.h"
#include "engine/data/reflector.h"

namespace game {

enum class Pattern { Line = 0, Square = 1, Circle = 2, Disc = 3, Spiral = 4, Cube = 5 };

struct PatternPoint {
  std::string group;  // "" or the sub-parent it goes under ("Ring 1", "Layer 0")
  std::string name;
  glm::vec3 position{0.0f};  // local to the pattern's parent
};

class ObjectSpawnerEditorTool final : public engine::Component {
 public:
  // --- Content
  Pattern builderPattern = Pattern::Line;
  glm::vec3 patternCenter{0.0f};  // local to the tool
  float spawnScaleFactor = 1.0f;  // scale of every copy
  engine::PrefabRef Template;
  int numberOfBallsLine = 10;
  glm::vec3 lineDirection{1.0f, 0.0f, 0.0f};
  float lineDistance = 10.0f;
  int numberOfBallsCircle = 10;
  float radiusCircle = 10.0f, arcAngleCircle = 360.0f;
  int numberOfBallsOfOuterCircle = 10;
  float radiusDisc = 10.0f, arcAngleDisc = 360.0f;
  int numberOfCircles = 0;
  float widthSquare = 10.0f, heightSquare = 10.0f;
  int numberOfWidthBallSquare = 10, numberOfHeightBallSquare = 10;
  int numberOfBallsSpiral = 10;
  float startRadius = 0.5f, growFactor = 0.1f, delta = 0.2f;
  bool constantDistanceBetweenNodes = false;
  float widthCube = 10.0f, heightCube = 10.0f, depthCube = 10.0f;
  int numberOfWidthBallCube = 10, numberOfHeightBallCube = 10, numberOfDepthBallCube = 10;

  // --- The pattern
  std::string PatternName() const;           // "Circle Pattern"
  std::vector<PatternPoint> Points() const;  // where the copies go
  nlohmann::json PatternJson() const;        // the parent and its copies as a scene object
  void CreatePattern();                      // makes them live under the tool

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void OnGUI() override;  // the tool's window in the debug overlay
};

// The points of a circle of `count`, `radius` and `arcDegrees`, named Point_k.
std::vector<PatternPoint> CirclePoints(int count, float radius, float arcDegrees,
                                       const std::string& group = {});

}  // namespace game

template <>
struct engine::EnumNames<game::Pattern> {
  static constexpr std::array names{
      std::pair{game::Pattern::Line, "Line"},     std::pair{game::Pattern::Square, "Square"},
      std::pair{game::Pattern::Circle, "Circle"}, std::pair{game::Pattern::Disc, "Disc"},
      std::pair{game::Pattern::Spiral, "Spiral"}, std::pair{game::Pattern::Cube, "Cube"}};
};
