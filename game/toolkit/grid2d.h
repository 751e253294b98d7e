#pragma once
// Grid2D: a flat grid of cells over a rectangle centred on its object
// (`bounds`: width along local x, depth along local z) that records which
// cells something has touched, e.g. the painted share of a floor.
// A point exactly on the positive edge belongs to the last row or column.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class Grid2D final : public engine::Component {
 public:
  // --- Content
  glm::vec2 bounds{1.0f, 1.0f};  // m: width (local x), depth (local z)
  int numberOfRow = 3;           // along local z
  int numberOfColumn = 3;        // along local x

  // --- State
  std::vector<bool> cells;  // column + numberOfColumn x row
  int numberOfFilledCells = 0;
  bool isFilled() const { return numberOfFilledCells == static_cast<int>(cells.size()); }

  // --- Use
  void TryToFill(const glm::vec3& worldPosition);  // fills the cell under the point, if any
  void Fill();                                     // fills every cell
  int CalculateCellIndexWorld(const glm::vec3& worldPosition) const;  // -1 outside
  int CalculateCellIndexLocal(const glm::vec3& localPosition) const;  // -1 outside

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // every cell empty
};

}  // namespace game
