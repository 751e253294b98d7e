/*
 * Maps points to cells of a flat rectangle and marks the cells that were hit. World points are
 * brought into local space, turned into an index and then used on the cell array, with -1 standing
 * for a miss. The filled count is kept in step with the array so that isFilled needs no scan.
 */
#include "game/toolkit/grid2d.h"

#include "engine/data/reflector.h"

#include <algorithm>
#include <cmath>

namespace game {

void Grid2D::Reflect(engine::Reflector& r) {
  r.Field("bounds", bounds);
  r.Field("numberOfRow", numberOfRow);
  r.Field("numberOfColumn", numberOfColumn);
}

void Grid2D::Awake() {
  // Negative counts are taken as zero. A grid without cells counts as filled from the start, since
  // 0 equals 0.
  cells.assign(static_cast<std::size_t>(std::max(numberOfRow, 0) * std::max(numberOfColumn, 0)), false);
  numberOfFilledCells = 0;
}

int Grid2D::CalculateCellIndexLocal(const glm::vec3& p) const {
  const float w = bounds.x, d = bounds.y;
  if (numberOfRow <= 0 || numberOfColumn <= 0) return -1;
  // Local y is not tested, so a point at any height over the rectangle hits its cell.
  if (p.x < -w / 2 || p.x > w / 2 || p.z < -d / 2 || p.z > d / 2) return -1;
  // The positive edge would make a column or row one past the last: it belongs to the last.
  const int column =
      std::min(static_cast<int>(std::floor((p.x + w / 2) / (w / static_cast<float>(numberOfColumn)))),
               numberOfColumn - 1);
  const int row = std::min(
      static_cast<int>(std::floor((p.z + d / 2) / (d / static_cast<float>(numberOfRow)))), numberOfRow - 1);
  // With bounds 3 x 3 and 3 x 3 cells, local x 1.5 gives column 3, cut to 2, and z 0 gives row 1:
  // index 2 + 3 * 1 = 5.
  return column + numberOfColumn * row;
}

int Grid2D::CalculateCellIndexWorld(const glm::vec3& worldPosition) const {
  return CalculateCellIndexLocal(transform().InverseTransformPoint(worldPosition));
}

void Grid2D::TryToFill(const glm::vec3& worldPosition) {
  const int index = CalculateCellIndexWorld(worldPosition);
  // The array is sized in Awake but the index comes from the current row and column counts, so it
  // may lie past the end.
  if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) return;
  // Only an empty cell raises the count; touching it again must not.
  if (!cells[static_cast<std::size_t>(index)]) ++numberOfFilledCells;
  cells[static_cast<std::size_t>(index)] = true;
}

void Grid2D::Fill() {
  std::fill(cells.begin(), cells.end(), true);
  numberOfFilledCells = static_cast<int>(cells.size());
}

}  // namespace game
