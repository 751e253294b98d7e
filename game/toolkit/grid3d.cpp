/*
 * Tracks which slots of a growing pile are taken and turns slot numbers into world positions. The
 * index in the occupancy array is the slot's identity: coordinates and position are worked out
 * from it on demand, so moving the object moves later answers too. Every change of the array also
 * adjusts the filled count, and code that writes the array directly must do the same.
 */
#include "game/toolkit/grid3d.h"

#include "engine/data/reflector.h"

namespace game {

void Grid3D::Reflect(engine::Reflector& r) {
  r.Field("numberOfRow", numberOfRow);
  r.Field("numberOfColumn", numberOfColumn);
  r.Field("numberOfLayer", numberOfLayer);
  r.Field("rowGap", rowGap);
  r.Field("columGap", columGap);
  r.Field("layerGap", layerGap);
  r.Field("MaximumAvailablePosition", MaximumAvailablePosition);
}

std::optional<glm::vec3> Grid3D::RequestNextPosition() {
  for (std::size_t i = 0; i < _occuppiedCells.size(); ++i) {
    if (_occuppiedCells[i]) continue;
    _occuppiedCells[i] = true;
    ++totalNumberOfFilledCell;
    return CalculatePosition(CalculateCoordinates(static_cast<int>(i)));
  }
  const int allocated = totalNumberOfAllocatedCell();
  // Reached only when every allocated cell is full, so the cap limits new cells and never the
  // refilling of emptied ones.
  if (MaximumAvailablePosition > 0 && MaximumAvailablePosition < allocated) return std::nullopt;
  _occuppiedCells.push_back(true);
  ++totalNumberOfFilledCell;
  // The size taken before the push is the index of the new cell.
  return CalculatePosition(CalculateCoordinates(allocated));
}

int Grid3D::RequestLastFullIndex() const {
  for (int i = totalNumberOfAllocatedCell() - 1; i >= 0; --i)
    if (_occuppiedCells[static_cast<std::size_t>(i)]) return i;
  return -1;
}

void Grid3D::ClearLastPosition() {
  if (const int last = RequestLastFullIndex(); last >= 0) ClearCell(last);
}

glm::vec3 Grid3D::RequestLastPosition() const {
  const int last = RequestLastFullIndex();
  if (last < 0 || numberOfCells() <= 0) return glm::vec3(0.0f);
  return CalculatePosition(CalculateCoordinates(last));
}

void Grid3D::ClearCell(int index) {
  // Keeps the count right when a cell is cleared twice or the index is out of range.
  if (!IsCellFilled(index)) return;
  _occuppiedCells[static_cast<std::size_t>(index)] = false;
  --totalNumberOfFilledCell;
}

void Grid3D::ClearFilledPositions() {
  // Unlike ClearCell this drops the allocation too, so the next request starts again at cell 0
  // with the whole cap available.
  _occuppiedCells.clear();
  totalNumberOfFilledCell = 0;
}

// A grid without rows or layers has no cells to lay out: everything sits in the first.
glm::ivec3 Grid3D::CalculateCoordinates(int cellIndex) const {
  if (numberOfRow <= 0 || numberOfLayer <= 0) return glm::ivec3(0);
  const int l = numberOfLayer, r = numberOfRow;
  // With 3 rows and 3 layers, cell 14 gives x = 4 % 3 = 1, y = 14 / 9 = 1 and z = 14 % 3 = 2.
  return {(cellIndex / l) % r, cellIndex / (l * r), cellIndex % l};
}

glm::vec3 Grid3D::CalculatePosition(glm::ivec3 cell) const {
  // Cell (1, 1, 2) with gaps of 1 has its centre at local (1.5, 1.5, 2.5).
  const glm::vec3 local{columGap * (static_cast<float>(cell.x) + 0.5f),
                        rowGap * (static_cast<float>(cell.y) + 0.5f),
                        layerGap * (static_cast<float>(cell.z) + 0.5f)};
  return transform().TransformPoint(local);
}

}  // namespace game
